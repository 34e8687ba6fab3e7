/*
 * Shows and hides a trigger spot with a scale tween and turns the player's entry into a callback,
 * either at once or after the player's position has held from one frame to the next. Awake leaves
 * the object inactive, and Spawn activates it and grows it from nothing. The standStill handle is
 * the state the methods share: entering sets it, and leaving, hiding or completing the wait clears
 * it.
 */
#include "game/fishing/FishingZoneBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerTriggerZone.h"
#include "game/fishing/FishingHelpers.h"

namespace Brightwell::HarborFalcon::Fishing {

void FishingZoneBehavior::Awake() { GetGameObject()->SetActive(false); }

bool FishingZoneBehavior::IsPlayer(const engine::Collider* other) {
    return other && other->GetGameObject()->CompareTag(PlayerTriggerZone::PLAYER_TAG);
}

void FishingZoneBehavior::Spawn() {
    GetGameObject()->SetActive(true);
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    KillTween(scaleCase);
    scaleCase = TweenExtensions::DOScale(GetTransform(), 1.0f, SCALE_TIME)->SetEasing(Ease::Type::SineOut);
}

void FishingZoneBehavior::Hide() {
    KillTween(scaleCase);
    if (standStill) {
        StopRoutine(standStill);
        standStill = {};
    }
    engine::Ref<engine::GameObject> self(GetGameObject());
    scaleCase = TweenExtensions::DOScale(GetTransform(), 0.0f, SCALE_TIME)->SetEasing(Ease::Type::SineIn);
    // Deactivation waits for the end of the shrink, because an inactive object would not show it.
    scaleCase->OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
    });
}

void FishingZoneBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    if (!waitForPlayerToStop) {
        if (onPlayerEnteredFishingZone) onPlayerEnteredFishingZone();
        return;
    }
    // Entering again restarts the wait, so at most one StandStill runs.
    if (standStill) StopRoutine(standStill);
    standStill = StartRoutine(StandStill());
}

void FishingZoneBehavior::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other) || !standStill) return;
    StopRoutine(standStill);
    standStill = {};
}

engine::Routine FishingZoneBehavior::StandStill() {
    engine::Vector3 last = PlayerBehavior::Position();
    while (true) {
        co_await engine::Wait::NextFrame();
        const engine::Vector3 now = PlayerBehavior::Position();
        if (PlayerBehavior::IsSamePosition(now, last)) break;
        last = now;
    }
    // Cleared before the callback, so that a Hide called from it does not stop the routine that is
    // still running it.
    standStill = {};
    if (onPlayerEnteredFishingZone) onPlayerEnteredFishingZone();
}

}  // namespace Brightwell::HarborFalcon::Fishing
