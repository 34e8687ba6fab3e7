/*
 * Drives the noise gain and the offset of one virtual camera with tweens. Initialise points the
 * run-time state at the camera; until then shakes and slides run but reach no camera. Shake chains
 * its three steps through one tween slot, while SetExtraOffset moves the extra offset that Update
 * adds to the base offset. The callbacks built here look the state up through a weak pointer, so
 * they do nothing once a case has dropped it.
 */
#include "framework/camera/VirtualCameraCase.h"

#include <utility>

#include "framework/tween/Tween.h"

namespace Brightwell {

namespace {
// The tween accessors return references, so a case without state needs a lasting empty pointer to
// refer to.
const std::shared_ptr<TweenCase> kNoTween;
}

VirtualCameraCase::VirtualCameraCase() : state_(std::make_shared<State>()) {}

VirtualCameraCase::VirtualCameraCase(CameraType type, engine::VirtualCamera* camera, bool smartOffset)
    : cameraType_(type), virtualCamera_(camera), smartOffset_(smartOffset), state_(std::make_shared<State>()) {}

// The new state refers to no camera yet, so the copy needs its own Initialise before a shake or an
// offset can show.
VirtualCameraCase::VirtualCameraCase(const VirtualCameraCase& other)
    : cameraType_(other.cameraType_),
      virtualCamera_(other.virtualCamera_),
      smartOffset_(other.smartOffset_),
      state_(std::make_shared<State>()) {}

VirtualCameraCase& VirtualCameraCase::operator=(const VirtualCameraCase& other) {
    if (this == &other) return *this;
    cameraType_ = other.cameraType_;
    virtualCamera_ = other.virtualCamera_;
    smartOffset_ = other.smartOffset_;
    // Tweens of the old state are not killed. Their steps find no state to lock, but an onComplete
    // given to SetExtraOffset does not depend on it.
    state_ = std::make_shared<State>();
    return *this;
}

bool VirtualCameraCase::Initialise() {
    // Moving from a case takes its state away, which is why methods that write create one when it
    // is null.
    if (!state_) state_ = std::make_shared<State>();
    // The engine's virtual camera carries its noise and its offset itself.
    state_->noise = virtualCamera_.Get();
    state_->offsetTarget = virtualCamera_.Get();
    return virtualCamera_.Get() != nullptr;
}

bool VirtualCameraCase::IsInitialised() const { return state_ && state_->noise.Get(); }

void VirtualCameraCase::Update() {
    if (!smartOffset_ || !state_) return;
    if (engine::VirtualCamera* camera = state_->offsetTarget.Get())
        camera->SetOffset(state_->cameraOffset + state_->extraCameraOffset);
}

// Leaves the pointer set; both callers overwrite it with the new tween.
void VirtualCameraCase::KillRunning(std::shared_ptr<TweenCase>& tweenCase) {
    if (tweenCase && !tweenCase->isCompleted) tweenCase->Kill();
}

void VirtualCameraCase::Shake(float fadeInTime, float fadeOutTime, float duration, float gain) {
    if (!state_) state_ = std::make_shared<State>();
    KillRunning(state_->shakeTweenCase);

    // A strong pointer would form a cycle: the state holds the tween, the tween its callback, and
    // the callback the state.
    const std::weak_ptr<State> weak = state_;
    auto setGain = [weak](float value) {
        if (auto s = weak.lock())
            if (engine::VirtualCamera* camera = s->noise.Get()) camera->SetNoiseAmplitudeGain(value);
    };
    auto fadeOut = [weak, setGain, gain, fadeOutTime] {
        if (auto s = weak.lock()) s->shakeTweenCase = Tween::DoFloat(gain, 0.0f, fadeOutTime, setGain);
    };
    // Each step puts its successor in the same slot, so a new Shake stops whichever one is
    // running. With fade in 0.2, duration 1, fade out 0.3 and gain 2, the gain reaches 2 at 0.2 s,
    // starts falling at 1.2 s and is 0 at 1.5 s.
    auto hold = [weak, fadeOut, duration] {
        auto s = weak.lock();
        if (!s) return;
        // A hold that is not positive fades out at once and returns no case: keep the fade-out.
        if (auto holdCase = Tween::DelayedCall(duration, fadeOut)) s->shakeTweenCase = std::move(holdCase);
    };
    state_->shakeTweenCase = Tween::DoFloat(0.0f, gain, fadeInTime, setGain)->OnComplete(std::move(hold));
}

void VirtualCameraCase::SetExtraOffset(engine::Vector3 offset, float time, Ease::Type ease, TweenCallback onComplete) {
    if (!state_) state_ = std::make_shared<State>();
    KillRunning(state_->cameraOffsetTweenCase);

    const std::weak_ptr<State> weak = state_;
    const engine::Vector3 start = state_->extraCameraOffset;
    // The tween runs linearly and the ease is applied here, clamped, so that an overshooting
    // ease cannot push the camera past its goal.
    auto step = [weak, start, offset, ease](float value) {
        // From x = 2 to x = 6, an eased value of 0.5 gives 2 + 4 * 0.5 = 4; 1.1 counts as 1 and
        // gives 6.
        if (auto s = weak.lock())
            s->extraCameraOffset = start + (offset - start) * engine::Mathf::Clamp01(Ease::Interpolate(value, ease));
    };
    state_->cameraOffsetTweenCase =
        Tween::DoFloat(0.0f, 1.0f, time, std::move(step))->OnComplete(std::move(onComplete));
}

engine::VirtualCamera* VirtualCameraCase::Noise() const { return state_ ? state_->noise.Get() : nullptr; }
engine::VirtualCamera* VirtualCameraCase::MainCameraOffset() const {
    return state_ ? state_->offsetTarget.Get() : nullptr;
}

engine::Vector3 VirtualCameraCase::CameraOffset() const { return state_ ? state_->cameraOffset : engine::Vector3{}; }
void VirtualCameraCase::SetCameraOffset(engine::Vector3 offset) {
    if (!state_) state_ = std::make_shared<State>();
    state_->cameraOffset = offset;
}

engine::Vector3 VirtualCameraCase::ExtraCameraOffset() const {
    return state_ ? state_->extraCameraOffset : engine::Vector3{};
}
// A running slide overwrites this at its next step, because it works from the start it captured.
void VirtualCameraCase::SetExtraCameraOffset(engine::Vector3 offset) {
    if (!state_) state_ = std::make_shared<State>();
    state_->extraCameraOffset = offset;
}

const std::shared_ptr<TweenCase>& VirtualCameraCase::ShakeTweenCase() const {
    return state_ ? state_->shakeTweenCase : kNoTween;
}
const std::shared_ptr<TweenCase>& VirtualCameraCase::CameraOffsetTweenCase() const {
    return state_ ? state_->cameraOffsetTweenCase : kNoTween;
}

}  // namespace Brightwell
