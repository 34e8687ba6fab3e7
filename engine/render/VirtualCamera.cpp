/*
 * Works out the view each virtual camera offers and picks the one that wins. Enabled cameras sit
 * in one process-wide list; ActiveCameras narrows it to a world and sorts it by activation number,
 * and HighestPriority relies on that order to settle ties. UpdateState moves the transform and
 * stores the resulting view, which State hands back without advancing anything.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Every enabled virtual camera of every world; entries leave on disable and, for objects torn
// down without one, on destruction, so no pointer here outlives its camera.
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
uint64_t g_nextActivation = 1;

// Smooth, repeatable shake: three sines per axis at unrelated rates.
float Wave(double t, float phase) {
    // The weights add up to 1, so the result stays within -1 to 1 and the constants below set the
    // largest swing per axis at a gain of 1.
    return static_cast<float>(0.5 * std::sin(t * 2.1 * 2.0 * kPi + phase) +
                              0.3 * std::sin(t * 3.7 * 2.0 * kPi + 2.0 * phase) +
                              0.2 * std::sin(t * 6.3 * 2.0 * kPi + 3.0 * phase));
}

constexpr float kNoiseMetres = 0.1f;
constexpr float kNoiseDegrees = 1.0f;

}  // namespace

// Unclamped, so t outside 0 to 1 overshoots: fields of view of 60 and 40 at t = 1.1 give 38.
CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::SlerpUnclamped(a.rotation, b.rotation, t),
            Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t)};
}

VirtualCamera::~VirtualCamera() { Unregister(); }

void VirtualCamera::OnEnable() {
    // Taken even when already registered, so the latest enable wins ties while the list keeps a
    // single entry.
    activationOrder_ = g_nextActivation++;
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void VirtualCamera::OnDisable() { Unregister(); }

void VirtualCamera::Unregister() {
    if (!registered_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
    Transform* t = GetTransform();
    if (!t) return state_;
    Vector3 position = t->Position();
    if (const Transform* follow = follow_.Get()) {
        position = follow->Position() + followOffset_;
        t->SetPosition(position);
    }
    Quaternion rotation = t->Rotation();
    if (const Transform* target = lookAt_.Get()) {
        const Vector3 towards = target->Position() - position;
        // Closer than 0.1 mm there is no usable direction, so the current rotation stays.
        if (towards.SqrMagnitude() > 1e-8f) {
            rotation = Quaternion::LookRotation(towards);
            t->SetRotation(rotation);
        }
    }

    // Accumulated step by step, so a changed frequency gain alters the speed from here on without
    // a jump in phase.
    noiseTime_ += static_cast<double>(std::max(deltaTime, 0.0f)) * noiseFrequencyGain_;
    Vector3 shake;
    Vector3 tilt;
    if (noiseAmplitudeGain_ != 0.0f) {
        const float a = noiseAmplitudeGain_;
        shake = Vector3(Wave(noiseTime_, 0.0f), Wave(noiseTime_, 1.3f), Wave(noiseTime_, 2.9f)) * (a * kNoiseMetres);
        tilt = Vector3(Wave(noiseTime_, 4.1f), Wave(noiseTime_, 5.7f), Wave(noiseTime_, 0.7f)) * (a * kNoiseDegrees);
    }
    // Goes into the state only: written to the transform, offset and shake would pile up each
    // frame on a camera without a follow target.
    state_.position = position + rotation * (offset_ + shake);
    state_.rotation = rotation * Quaternion::Euler(tilt);
    state_.fieldOfView = fieldOfView_;
    hasState_ = true;
    return state_;
}

CameraState VirtualCamera::State() const {
    if (hasState_) return state_;
    const Transform* t = GetTransform();
    CameraState s;
    if (t) {
        s.position = t->Position();
        s.rotation = t->Rotation();
    }
    s.fieldOfView = fieldOfView_;
    return s;
}

std::vector<VirtualCamera*> VirtualCamera::ActiveCameras(const World* world) {
    std::vector<VirtualCamera*> out;
    for (VirtualCamera* c : Registry())
        if (c->GetWorld() == world && c->IsActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const VirtualCamera* a, const VirtualCamera* b) { return a->activationOrder_ < b->activationOrder_; });
    return out;
}

VirtualCamera* VirtualCamera::HighestPriority(const World* world) { return HighestPriority(ActiveCameras(world)); }

VirtualCamera* VirtualCamera::HighestPriority(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    // With >= a later entry takes a tie: priorities 10, 20, 20 pick the third.
    for (VirtualCamera* c : cameras)
        if (!best || c->priority_ >= best->priority_) best = c;
    return best;
}

}  // namespace engine
