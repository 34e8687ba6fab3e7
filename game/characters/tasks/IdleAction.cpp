/*
 * Drives an idle worker's animator from the player's distance and a random timer. OnStart plays
 * one animation, starts the timer and listens to OnIdleEnded. The timer fires once, and the next
 * one starts when OnIdleEnded is raised. OnUpdate watches for the worker being hired and for the
 * player crossing the distance limit. StopListening cuts both callbacks, which capture this.
 */
#include "game/characters/tasks/IdleAction.h"

#include "engine/core/Random.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon::Tasks {

bool IdleAction::PlayerIsClose() const {
    const WorkerBehavior* w = Worker();
    if (!w) return false;
    engine::Vector3 d = w->GetTransform()->Position() - PlayerBehavior::Position();
    // Height is ignored. Squared lengths are compared, so the default distance of 15 accepts up to
    // 225.
    d.y = 0;
    return d.SqrMagnitude() <= PLAYER_CLOSE_DISTANCE * PLAYER_CLOSE_DISTANCE;
}

void IdleAction::SetShouldWave(bool wave) {
    if (const WorkerBehavior* w = Worker(); w && w->GetAnimator()) w->GetAnimator()->SetBool(SHOULD_WAVE_BOOL, wave);
}

// With the player far away the draw gives 0 to 4, waves included; with the player near it gives 3
// or 4.
void IdleAction::PlayInstantAnimation() {
    // Near the player only the waves; the upper bound of an integer draw is left out.
    const std::int32_t r = engine::Random::Range(isClose ? FIRST_WAVE : 0, static_cast<int>(INSTANT_ANIMATIONS.size()));
    lastInstantAnimation = r;
    if (const WorkerBehavior* w = Worker(); w && w->GetAnimator())
        w->GetAnimator()->SetTrigger(INSTANT_ANIMATIONS[static_cast<size_t>(r)]);
}

void IdleAction::KillTimer() {
    if (timer && timer->isActive) timer->Kill();
    timer = nullptr;
}

void IdleAction::RestartTimer() {
    // Without this, an OnIdleEnded raised during a countdown would leave two timers running.
    KillTimer();
    timer = Tween::DelayedCall(engine::Random::Range(TIMER_MIN, TIMER_MAX), [this] { PlayInstantAnimation(); });
}

void IdleAction::StopListening() {
    KillTimer();
    // The handle belongs to the worker subscribed to, which may differ from the one cached at a
    // later start.
    if (WorkerBehavior* w = listenedWorker.Get(); w && idleEndedHandle) w->OnIdleEnded.Remove(idleEndedHandle);
    idleEndedHandle = 0;
    listenedWorker = nullptr;
}

void IdleAction::OnStart(engine::BehaviorContext& ctx) {
    StopListening();
    WorkerBehavior* w = CacheWorker(ctx);
    // No timer or subscription is set up here; OnUpdate then succeeds for a working worker and
    // keeps running for other states.
    if (!w || w->State() != WorkerState::Idle) return;
    isClose = PlayerIsClose();
    SetShouldWave(isClose);
    PlayInstantAnimation();
    if (engine::Animator* anim = w->GetAnimator()) anim->SetTrigger(WAITING_IDLE_TRIGGER);
    listenedWorker = w;
    idleEndedHandle = w->OnIdleEnded.Add([this] { RestartTimer(); });
    isClose = PlayerIsClose();
    SetShouldWave(isClose);
    RestartTimer();
}

engine::TaskStatus IdleAction::OnUpdate(engine::BehaviorContext&) {
    const WorkerBehavior* w = Worker();
    if (!w) return engine::TaskStatus::Failure;
    if (w->State() == WorkerState::Working) {
        StopListening();
        return engine::TaskStatus::Success;
    }
    const bool close = PlayerIsClose();
    // Acting only on the crossing keeps the wave from being triggered again on every tick the
    // player stays near.
    if (close && !isClose) {
        isClose = true;
        SetShouldWave(true);
        PlayInstantAnimation();
    } else if (!close && isClose) {
        isClose = false;
        SetShouldWave(false);
    }
    return engine::TaskStatus::Running;
}

}  // namespace Brightwell::HarborFalcon::Tasks
