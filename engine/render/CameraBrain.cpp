/*
 * Drives the real camera from the virtual ones. Each step updates every active virtual camera,
 * picks the leader, starts or advances a blend if needed, and applies the resulting view. The last
 * applied view is kept, because it is where the next blend starts.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::OnEnable() {
    // With no active camera the next leader counts as a change, and with no output that change
    // cannot blend.
    active_ = nullptr;
    hasOutput_ = false;
    blending_ = false;
}

void CameraBrain::LateUpdate() {
    UpdateBrain(ignoreTimeScale_ ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

float CameraBrain::BlendWeight() const { return blending_ ? blend_.Weight(blendElapsed_) : 1.0f; }

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    if (const CameraBlenderSettings* settings = customBlends_.Get()) {
        const GameObject* a = from ? from->GetGameObject() : nullptr;
        const GameObject* b = to ? to->GetGameObject() : nullptr;
        if (const CameraBlendDefinition* found = settings->Find(a ? a->Name() : "", b ? b->Name() : "")) return *found;
    }
    return defaultBlend_;
}

void CameraBrain::UpdateBrain(float deltaTime) {
    World* world = GetWorld();
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    // Every virtual camera keeps following its targets, so a blend to one starts where it is now.
    // Following moves only the cameras' own transforms, so the same list also settles which
    // one leads.
    const std::vector<VirtualCamera*> cameras = VirtualCamera::ActiveCameras(world);
    for (VirtualCamera* c : cameras) c->UpdateState(deltaTime);
    VirtualCamera* best = VirtualCamera::HighestPriority(cameras);
    // With nobody leading, the camera holds its last view, and a running blend keeps its elapsed
    // time until a leader returns.
    if (!best) return;
    if (best != active_.Get()) {
        const CameraBlendDefinition blend = BlendBetween(active_.Get(), best);
        blending_ = hasOutput_ && !blend.IsCut();
        if (blending_) {
            blend_ = blend;
            blendFrom_ = output_;
            // The frame that switches adds no time: with steps of 0.1 s the blend is weighed at 0,
            // then 0.1, then 0.2.
            blendElapsed_ = 0.0f;
        }
        active_ = best;
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }

    // Read afresh on every step, so a blend heads for where the new camera is now, not where it
    // was when the blend began.
    const CameraState target = best->State();
    // Ending the blend before applying lands exactly on the target even when a step overshoots,
    // such as 2.1 s into a blend of 2 s.
    if (blending_ && blendElapsed_ >= blend_.time) blending_ = false;
    Apply(blending_ ? CameraState::Lerp(blendFrom_, target, blend_.Weight(blendElapsed_)) : target);
}

void CameraBrain::Apply(const CameraState& state) {
    output_ = state;
    hasOutput_ = true;
    if (Transform* t = GetTransform()) t->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
}

}  // namespace engine
