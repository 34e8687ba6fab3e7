#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraBrain.h"
#include "framework/camera/CameraType.h"
#include "framework/camera/VirtualCameraCase.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Brightwell {

// On the main camera of the game scene: registers the authored virtual cameras by role and
// shows one role at a time by giving its camera the high priority and every other the low one
// (the brain then blends to it). Also points every virtual camera at the player.
//
// Start-up runs in Awake (fields and references are set by then in loaded scenes). The brain
// stays off from start-up until SetMainTarget, so the first picture is at the player instead
// of a blend from wherever the cameras were authored.
//
// All operations are static and act on the one controller of the scene; with none they log
// and do nothing. The static state ends with the controller.
class CameraController final : public engine::Component {
public:
    static constexpr int ACTIVE_CAMERA_PRIORITY = 100;
    static constexpr int UNACTIVE_CAMERA_PRIORITY = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the camera of `type`; nothing changes when it is already the one shown. An
    // unregistered type is logged and changes nothing.
    static void EnableCamera(CameraType type);
    // The case registered for `type`; null (and an error) when there is none.
    static VirtualCameraCase* GetCamera(CameraType type);
    // Every virtual camera follows and looks at `target`, and the camera jumps there without a
    // blend. Turns the brain on (it is off from start-up until this call).
    static void SetMainTarget(engine::Transform* target);
    // Gives `blend` to every custom-blend entry from the `from` camera's object name to the
    // `to` camera's.
    static void SetCustomBlend(CameraType from, CameraType to, const engine::CameraBlendDefinition& blend);

    static CameraController* Instance();
    static engine::Camera* MainCamera();
    static engine::Transform* MainTarget();
    static engine::CameraBlenderSettings* BlendSettings();
    // The case shown now; null before the first EnableCamera.
    static VirtualCameraCase* ActiveVirtualCamera();

    // Forgets the controller and every static value; tests call it between cases.
    static void ResetState();

    // Authored values, for code that builds the rig itself (before Awake runs).
    engine::CameraBrain* GetCameraBrain() const { return cameraBrain_.Get(); }
    void SetCameraBrain(engine::CameraBrain* brain) { cameraBrain_ = brain; }
    CameraType FirstCamera() const { return firstCamera_; }
    void SetFirstCamera(CameraType type) { firstCamera_ = type; }
    std::vector<VirtualCameraCase>& VirtualCameras() { return virtualCameras_; }
    const std::vector<VirtualCameraCase>& VirtualCameras() const { return virtualCameras_; }

    template <class V>
    void Fields(V& v) {
        v("cameraBrain", cameraBrain_);
        v("firstCamera", firstCamera_);
        v("virtualCameras", virtualCameras_);
    }

private:
    engine::Ref<engine::CameraBrain> cameraBrain_;
    CameraType firstCamera_ = CameraType::Main;
    std::vector<VirtualCameraCase> virtualCameras_;
};

// Registers the rig's component type for scene files.
void RegisterCameraComponents();

}  // namespace Brightwell
