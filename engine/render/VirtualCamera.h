#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

// Where a camera is, where it looks and how wide it sees.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// A camera position the real camera can take: the CameraBrain on the main camera shows the
// active virtual camera of the highest priority and blends between them when that changes.
//
// With a follow target the virtual camera sits at the target's position plus followOffset (in
// world space); with a look-at target it turns to face it; without either it keeps its own
// transform. Its transform is moved to that pose each frame. `offset` then displaces the view in
// the camera's own axes (x right, y up, z forward), and the noise shakes it: at an amplitude gain
// of 1 by about a tenth of a metre and a degree, at a frequency gain of 1 a couple of times a
// second. Offset and noise do not move the transform.
class VirtualCamera final : public Component {
public:
    ~VirtualCamera() override;

    void OnEnable() override;
    void OnDisable() override;

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Transform* Follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    Vector3 FollowOffset() const { return followOffset_; }
    void SetFollowOffset(Vector3 offset) { followOffset_ = offset; }
    Vector3 Offset() const { return offset_; }
    void SetOffset(Vector3 offset) { offset_ = offset; }
    float NoiseAmplitudeGain() const { return noiseAmplitudeGain_; }
    void SetNoiseAmplitudeGain(float gain) { noiseAmplitudeGain_ = gain; }
    float NoiseFrequencyGain() const { return noiseFrequencyGain_; }
    void SetNoiseFrequencyGain(float gain) { noiseFrequencyGain_ = gain; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

    // Moves the transform to the follow and look-at pose, advances the noise by `deltaTime`
    // seconds and returns the view with offset and noise. Called by the brain every frame.
    CameraState UpdateState(float deltaTime);
    // The view of the last UpdateState (before the first: the transform's pose).
    CameraState State() const;

    // Enabled virtual cameras on active objects of `world`, in the order they were enabled.
    static std::vector<VirtualCamera*> ActiveCameras(const World* world);
    // The highest priority among ActiveCameras; a tie goes to the one enabled last.
    static VirtualCamera* HighestPriority(const World* world);
    // The same among `cameras` in activation order (as ActiveCameras lists them).
    static VirtualCamera* HighestPriority(const std::vector<VirtualCamera*>& cameras);
    // Grows each time a virtual camera is enabled; the tie-break of HighestPriority.
    uint64_t ActivationOrder() const { return activationOrder_; }

    template <class V>
    void Fields(V& v) {
        v("priority", priority_);
        v("follow", follow_);
        v("lookAt", lookAt_);
        v("followOffset", followOffset_);
        v("offset", offset_);
        v("noiseAmplitudeGain", noiseAmplitudeGain_);
        v("noiseFrequencyGain", noiseFrequencyGain_);
        v("fieldOfView", fieldOfView_);
    }

private:
    void Unregister();

    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vector3 followOffset_{0, 10, -10};
    Vector3 offset_;
    float noiseAmplitudeGain_ = 0.0f;
    float noiseFrequencyGain_ = 1.0f;
    float fieldOfView_ = 60.0f;

    uint64_t activationOrder_ = 0;
    bool registered_ = false;
    bool hasState_ = false;
    double noiseTime_ = 0.0;
    CameraState state_;
};

}  // namespace engine
