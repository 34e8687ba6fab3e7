/*
 * Holds the settings and progress of a single animation and hands it to the runner, which owns the
 * loops and drives NextState. The setters return the case itself so that calls can be chained, and
 * StartTween adds it to the loop named by its type. Completing or killing a case only marks or
 * queues it; the runner acts on that in a pass.
 */
#include "framework/tween/TweenCase.h"

#include "engine/core/Log.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

TweenCase::TweenCase() : easeFunction(Ease::GetFunction(Ease::Type::Linear)) {}

std::shared_ptr<TweenCase> TweenCase::StartTween() {
    std::shared_ptr<TweenCase> self = Self();
    if (!self) {
        engine::Log::Error("[Tween]: A tween case has to be made with std::make_shared to be started!");
        return nullptr;
    }
    // A case runs once: starting it again would give it a second slot it could never leave.
    if (isActive || isKilling) return self;
    Tween::AddTween(self, tweenType);
    return self;
}

std::shared_ptr<TweenCase> TweenCase::SetEasing(Ease::Type type) {
    easeFunction = Ease::GetFunction(type);
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::EnableCustomEasing(const engine::AnimationCurve& curve) {
    easingCurve = curve;
    const float length = curve.LastKeyTime();
    // The function owns its copy, so it stays valid whatever happens to easingCurve later.
    easeFunction =
        std::make_shared<const Ease::EaseFunction>([curve, length](float p) { return curve.Evaluate(length * p); });
    return Self();
}

// Restarts the wait from zero, even on a running case, and leaves the progress made so far
// untouched.
std::shared_ptr<TweenCase> TweenCase::SetDelay(float seconds) {
    delay = seconds;
    currentDelay = 0;
    return Self();
}

// Progress is stored as a fraction, so a change midway affects the rest alone: at state 0.5, a new
// time of 4 leaves 2 seconds to run.
std::shared_ptr<TweenCase> TweenCase::SetTime(float seconds) {
    duration = seconds;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::SetUnscaledMode(bool unscaled) {
    isUnscaled = unscaled;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::SetType(TweenType type) {
    tweenType = type;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::OnComplete(TweenCallback callback) {
    if (!callback) return Self();
    if (!onCompleteCallback) {
        onCompleteCallback = std::move(callback);
    } else {
        // Callbacks run in the order they were added; a third one wraps the pair made by the first
        // two.
        onCompleteCallback = [first = std::move(onCompleteCallback), second = std::move(callback)] {
            first();
            second();
        };
    }
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::Pause() {
    isPaused = true;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::Resume() {
    isPaused = false;
    return Self();
}

// Clears the pause because the runner skips paused cases and would not reach the completion step.
std::shared_ptr<TweenCase> TweenCase::Complete() {
    isPaused = false;
    state = 1;
    isCompleted = true;
    return Self();
}

// isKilling is not cleared again here, so the case is queued once and StartTween refuses it from
// then on. The completion callback is not called.
std::shared_ptr<TweenCase> TweenCase::Kill() {
    if (!isKilling) {
        isActive = false;
        Tween::QueueKill(*this);
        isKilling = true;
    }
    return Self();
}

void TweenCase::NextState(float deltaTime) {
    // A zero (or broken) duration completes at once instead of dividing by zero.
    if (!(duration > 0)) {
        state = 1;
        isCompleted = true;
        return;
    }
    // A step of 0.1 with a duration of 0.5 adds 0.2. Overshoot is cut to 1, so the final value is
    // exact.
    state += deltaTime / duration;
    if (state < 0) {
        state = 0;
    } else if (state >= 1) {
        state = 1;
        isCompleted = true;
    }
}

}  // namespace Brightwell
