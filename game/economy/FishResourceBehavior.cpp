#include "game/economy/FishResourceBehavior.h"

#include "engine/core/Random.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr float kChance = 0.9f;  // a draw above this plays
}

bool FishResourceBehavior::IsReversed() const {
    const engine::Transform* t = top.Get();
    const engine::Transform* b = bottom.Get();
    return t && b && t->Position().y > b->Position().y;
}

void FishResourceBehavior::PlayClip(const char* name) {
    if (engine::ClipPlayer* clips = animation.Get()) clips->Play(name);
}

void FishResourceBehavior::OnStored() {
    ResourceBehavior::OnStored();
    PlayClip("Slap");
}

bool FishResourceBehavior::TryFlex() {
    if (engine::Random::Value() <= kChance) return false;
    PlayClip(IsReversed() ? "flex reversed" : "flex");
    return true;
}

bool FishResourceBehavior::TryJump() {
    // A flex this frame is the fish's answer; it asks again next frame for its jump.
    if (TryFlex()) return false;
    if (engine::Random::Value() <= kChance) return false;
    PlayClip(IsReversed() ? "Fish_Jump_Reversed" : "Fish_Jump");
    return true;
}

}  // namespace Brightwell::HarborFalcon
