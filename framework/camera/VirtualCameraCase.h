#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CameraType.h"
#include "framework/tween/Ease.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// One authored virtual camera of the rig with its role. Besides the authored fields it keeps
// the camera's offsets and its running shake and offset tweens.
//
// The tweens' callbacks outlive nothing: they hold the run-time state weakly, so a case that
// is destroyed (with its scene) or moved in its list leaves its callbacks harmless. Copying a
// case copies the authored fields only; the copy starts with its own fresh state.
class VirtualCameraCase {
public:
    VirtualCameraCase();
    VirtualCameraCase(CameraType type, engine::VirtualCamera* camera, bool smartOffset = false);
    VirtualCameraCase(const VirtualCameraCase& other);
    VirtualCameraCase& operator=(const VirtualCameraCase& other);
    VirtualCameraCase(VirtualCameraCase&&) noexcept = default;
    VirtualCameraCase& operator=(VirtualCameraCase&&) noexcept = default;
    ~VirtualCameraCase() = default;

    // Finds the shake (noise gain) and the offset of the virtual camera; the rig calls it once
    // at start-up. False without a virtual camera.
    bool Initialise();
    // Each frame while this case is the active one: with smartOffset, the camera's offset
    // becomes CameraOffset + ExtraCameraOffset.
    void Update();

    // Fades the noise gain in from 0 to `gain`, holds it for `duration` seconds and fades it
    // out to 0. A shake still running is stopped first, so the new one starts from 0.
    void Shake(float fadeInTime, float fadeOutTime, float duration, float gain);
    // Slides ExtraCameraOffset from where it is to `offset` over `time` seconds by `ease`;
    // overshooting eases are clamped, so the offset never passes its goal. A slide still
    // running is stopped first. `onComplete` runs when the slide ends (not when stopped).
    void SetExtraOffset(engine::Vector3 offset, float time, Ease::Type ease, TweenCallback onComplete = {});

    CameraType GetCameraType() const { return cameraType_; }
    engine::VirtualCamera* GetVirtualCamera() const { return virtualCamera_.Get(); }
    bool SmartOffset() const { return smartOffset_; }
    bool IsInitialised() const;

    // The camera whose noise gain is the shake strength and whose offset displaces the view
    // (found by Initialise; null before it or once the camera is gone).
    engine::VirtualCamera* Noise() const;
    engine::VirtualCamera* MainCameraOffset() const;

    engine::Vector3 CameraOffset() const;
    void SetCameraOffset(engine::Vector3 offset);
    engine::Vector3 ExtraCameraOffset() const;
    void SetExtraCameraOffset(engine::Vector3 offset);

    // The running step of the shake (fade in, hold or fade out) and the running slide.
    const std::shared_ptr<TweenCase>& ShakeTweenCase() const;
    const std::shared_ptr<TweenCase>& CameraOffsetTweenCase() const;

    template <class V>
    void Fields(V& v) {
        v("cameraType", cameraType_);
        v("virtualCamera", virtualCamera_);
        v("smartOffset", smartOffset_);
    }

private:
    // What the tweens change; shared with their callbacks through weak pointers.
    struct State {
        engine::Ref<engine::VirtualCamera> noise;
        engine::Ref<engine::VirtualCamera> offsetTarget;
        engine::Vector3 cameraOffset;
        engine::Vector3 extraCameraOffset;
        std::shared_ptr<TweenCase> shakeTweenCase;
        std::shared_ptr<TweenCase> cameraOffsetTweenCase;
    };

    static void KillRunning(std::shared_ptr<TweenCase>& tweenCase);

    CameraType cameraType_ = CameraType::Main;
    engine::Ref<engine::VirtualCamera> virtualCamera_;
    bool smartOffset_ = false;

    std::shared_ptr<State> state_;
};

}  // namespace Brightwell
