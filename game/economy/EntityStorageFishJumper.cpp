/*
 * Walks the filled slots of a visible stack every frame and gives each item that is due a chance
 * to flex.
 */
#include "game/economy/EntityStorageFishJumper.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/economy/EntityStorageBehavior.h"

namespace Brightwell::HarborFalcon {

void EntityStorageFishJumper::Update() {
    EntityStorageBehavior* stack = storage.Get();
    if (!stack || !stack->IsVisible()) return;
    const float now = static_cast<float>(engine::Time::TimeAsDouble());
    const auto& slots = stack->Slots();
    const size_t n = std::min(static_cast<size_t>(std::max(stack->Count(), 0)), slots.size());
    for (size_t i = 0; i < n; ++i) {
        ResourceBehavior* item = slots[i]->Item();
        if (!item || now < item->NextTimeJump()) continue;
        // A refused try leaves the time as it was, so the item is asked again next frame; a flex
        // rests it for two seconds plus a random draw.
        if (item->TryFlex()) item->SetNextTimeJump(now + 2 + engine::Random::Value());
    }
}

}  // namespace Brightwell::HarborFalcon
