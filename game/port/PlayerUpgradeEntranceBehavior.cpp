/*
 * Times how long the player stands still on a pad. Entering starts a routine that compares
 * positions frame by frame, and leaving stops it. When the time is reached, the routine raises
 * OnEntered and then shows the window, if one is registered. standRoutine tells whether a watch is
 * running.
 */
#include "game/port/PlayerUpgradeEntranceBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/core/Collaborator.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/IPlayerUpgradesWindow.h"
#include "game/port/PurchaseZoneServices.h"

namespace Brightwell::HarborFalcon {

namespace {

bool IsPlayer(engine::Collider* other) {
    engine::GameObject* g = other ? other->GetGameObject() : nullptr;
    return g && g->GetComponentInParent<PlayerBehavior>();
}

}  // namespace

void PlayerUpgradeEntranceBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other) || IsWatching()) return;
    standRoutine = StartRoutine(StandStillWatch());
}

void PlayerUpgradeEntranceBehavior::OnTriggerExit(engine::Collider* other) {
    if (IsPlayer(other)) StopWatch();
}

// An empty handle makes IsWatching false, so the next entry can start a new watch.
void PlayerUpgradeEntranceBehavior::OnDisable() { standRoutine = {}; }

void PlayerUpgradeEntranceBehavior::StopWatch() {
    if (IsWatching()) StopRoutine(standRoutine);
    standRoutine = {};
}

engine::Routine PlayerUpgradeEntranceBehavior::StandStillWatch() {
    engine::Vector3 remembered = PlayerBehavior::Position();
    float timer = 0.0f;
    for (;;) {
        co_await engine::Wait::NextFrame();
        // Tested before the frame is added: with frames of 0.1 seconds, two still frames reach 0.2
        // and the third opens the window.
        if (timer >= STAND_TIME) break;
        const engine::Vector3 now = PlayerBehavior::Position();
        if (PlayerBehavior::IsSamePosition(now, remembered)) {
            timer += engine::Time::DeltaTime();
        } else {
            // A move restarts the count from the new spot, so the stillness must be unbroken.
            timer = 0.0f;
            remembered = now;
        }
    }
    OnEntered();
    if (IPlayerUpgradesWindow* window = Collaborator<IPlayerUpgradesWindow>::Get()) window->Show();
}

void PlayerUpgradeEntranceBehavior::SetTutorial(UpgradeType type) {
    if (IPlayerUpgradesWindow* window = Collaborator<IPlayerUpgradesWindow>::Get()) window->SetTutorial(type);
}

}  // namespace Brightwell::HarborFalcon
