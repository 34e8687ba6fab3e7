/*
 * Takes the player through a fishing trip with static state that holds one rod, one put-away
 * callback and one stack tween. StartFishing creates the rod, throws and catches are passed on to
 * it, and StopFishing only begins the ending. OnRodHidden does the rest, either when the rod
 * reports that it is hidden or straight away if there is no rod. Input is switched back on here
 * but not switched off here.
 */
#include "game/fishing/PlayerFishing.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/fishing/FishingFloatBehavior.h"
#include "game/fishing/FishingHelpers.h"

namespace Brightwell::HarborFalcon::Fishing {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("PlayerFishing", &PlayerFishing::ResetState, engine::ProcessState::Services);

// Does nothing without a player, an animator or a parameter of that name, so callers need no
// checks of their own.
void Trigger(const char* name) {
    if (PlayerBehavior* player = PlayerBehavior::Instance())
        if (engine::Animator* a = player->PlayerAnimator())
            if (a->HasParameter(name)) a->SetTrigger(name);
}

void ScaleStack(float scale, Ease::Type ease, std::shared_ptr<TweenCase>& tween) {
    PlayerBehavior* player = PlayerBehavior::Instance();
    SimpleEntityStorageBehavior* stack = player ? PlayerBehavior::Storage() : nullptr;
    if (!stack) return;
    // Shrinking and growing share one tween handle; without the kill, a trip stopped early would
    // have two tweens pulling the same scale in opposite directions.
    KillTween(tween);
    tween = TweenExtensions::DOScale(stack->GetTransform(), scale, PlayerFishing::STACK_SCALE_TIME)->SetEasing(ease);
}
}  // namespace

void PlayerFishing::ResetState() {
    rod = engine::Ref<FishingRodBehavior>();
    putAway.Clear();
    stackCase.reset();
}

FishingRodBehavior* PlayerFishing::Rod() { return rod.Get(); }

FishingRodBehavior* PlayerFishing::StartFishing(const engine::TemplateRef& rodTemplate) {
    PlayerBehavior* player = PlayerBehavior::Instance();
    if (!player || !rodTemplate) return nullptr;
    // Only one rod is tracked, so one left from an earlier trip has to go before its reference is
    // overwritten.
    if (FishingRodBehavior* old = rod.Get()) DestroyObject(old->GetGameObject());
    player->CrossFadeLayers(PlayerBehavior::ON_FOOT_LAYER, PlayerBehavior::FISHING_LAYER, LAYER_IN_TIME);
    engine::GameObject* object = engine::Instantiate(rodTemplate, player->GetTransform());
    if (!object) return nullptr;
    object->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    object->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    Trigger("Fishing");
    ScaleStack(0.0f, Ease::Type::SineIn, stackCase);
    rod = engine::Ref<FishingRodBehavior>(object->GetComponent<FishingRodBehavior>());
    return rod.Get();
}

void PlayerFishing::ThrowFishingRod() {
    Trigger("Fishing");
    if (FishingRodBehavior* r = rod.Get()) r->Throw();
}

void PlayerFishing::CatchFish() {
    Trigger("Catch Fish");
    if (FishingRodBehavior* r = rod.Get()) r->Catch();
}

void PlayerFishing::StopFishing(SimpleCallback onPutAway) {
    // Stored before the rod is looked up, because without a rod OnRodHidden runs at once and uses
    // it.
    putAway = std::move(onPutAway);
    Trigger("Stop Fishing");
    FishingRodBehavior* r = rod.Get();
    if (!r) {
        OnRodHidden();
        return;
    }
    r->onRodHidden = [] { OnRodHidden(); };
    r->CatchAndHide();
}

void PlayerFishing::OnRodHidden() {
    if (FishingRodBehavior* r = rod.Get()) {
        r->onRodHidden.Clear();
        DestroyObject(r->GetGameObject());
    }
    rod = engine::Ref<FishingRodBehavior>();
    if (PlayerBehavior* player = PlayerBehavior::Instance()) {
        player->SetInputActive(true);
        player->CrossFadeLayers(PlayerBehavior::FISHING_LAYER, PlayerBehavior::ON_FOOT_LAYER, LAYER_OUT_TIME);
    }
    ScaleStack(1.0f, Ease::Type::SineOut, stackCase);
    // Moved out and cleared before the call, so a callback that begins and stops another trip can
    // store its own putAway without this method wiping it afterwards.
    SimpleCallback done = std::move(putAway);
    putAway.Clear();
    if (done) done();
}

}  // namespace Brightwell::HarborFalcon::Fishing
