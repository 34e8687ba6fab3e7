/*
 * Runs the scene's camera rig from one static state: Awake links each role to an index in the
 * controller's list, and the static operations go from role to index to case on every call.
 * Switching changes only priorities and the active index, and Update then steps just the active
 * case. The state must name the controller and hold its links before the tutorial camera and the
 * first EnableCamera look them up, which sets the order inside Awake.
 */
#include "framework/camera/CameraController.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/TutorialCamera.h"

namespace Brightwell {

namespace {

// The rig's static state. Everything is held weakly or by index, so nothing here can point
// at a destroyed camera or into a destroyed controller's list.
struct RigState {
    engine::Ref<CameraController> controller;
    std::map<CameraType, int> virtualCamerasLink;  // role -> index in virtualCameras
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> mainTarget;
    int activeIndex = -1;
};

RigState g_rig;

// Names the operation in the error, so the log tells which static call came without a controller.
CameraController* Controller(const char* operation) {
    CameraController* c = g_rig.controller.Get();
    if (!c) engine::Log::ErrorF("[Camera Controller]: {} was called without a camera controller!", operation);
    return c;
}

// Checks the index on every use, because the list can be changed through VirtualCameras(). The
// returned pointer goes into that vector, so it must not be kept across a change to the list.
VirtualCameraCase* CaseAt(CameraController* c, int index) {
    if (!c || index < 0 || index >= static_cast<int>(c->VirtualCameras().size())) return nullptr;
    return &c->VirtualCameras()[static_cast<size_t>(index)];
}

VirtualCameraCase* FindCase(CameraController* c, CameraType type) {
    auto it = g_rig.virtualCamerasLink.find(type);
    return it == g_rig.virtualCamerasLink.end() ? nullptr : CaseAt(c, it->second);
}

}  // namespace

void CameraController::Awake() {
    // Starts from nothing, so links and the active index of an earlier controller can't be applied
    // to this one's list.
    g_rig = RigState{};
    g_rig.controller = this;

    engine::CameraBrain* brain = cameraBrain_.Get();
    if (!brain || !brain->CustomBlends())
        engine::Log::Error(
            "[Camera Controller]: Camera blender settings are missing! Create one before using the Camera "
            "Controller!");

    g_rig.mainCamera = GetComponent<engine::Camera>();

    for (size_t i = 0; i < virtualCameras_.size(); ++i) {
        VirtualCameraCase& c = virtualCameras_[i];
        const std::string role = engine::EnumToString(c.GetCameraType());
        if (!c.Initialise()) {
            engine::Log::ErrorF("[Camera Controller]: The {} camera (entry {}) has no virtual camera!", role, i);
            continue;
        }
        // The first entry of a role wins, as emplace leaves an existing link alone. An ignored
        // entry can't be shown by role, but it still takes part in the loops that lower priorities
        // and set the follow target.
        if (!g_rig.virtualCamerasLink.emplace(c.GetCameraType(), static_cast<int>(i)).second) {
            engine::Log::ErrorF("[Camera Controller]: The {} camera is registered twice; entry {} is ignored!", role,
                                i);
            continue;
        }
        // The virtual cameras fly on their own through the world, whatever they were authored under.
        if (engine::Transform* t = c.GetVirtualCamera()->GetTransform(); t && t->Parent()) t->SetParent(nullptr, true);
    }

    if (brain) brain->SetEnabled(false);

    // Comes after the loop because it searches this controller for a Tutorial case that is already
    // initialised.
    TutorialCamera::Initialise();
    EnableCamera(firstCamera_);
}

void CameraController::Update() {
    // A controller replaced by a later Awake must stay idle: the active index now refers to the
    // other one's list.
    if (g_rig.controller.Get() != this) return;
    if (VirtualCameraCase* active = CaseAt(this, g_rig.activeIndex)) active->Update();
}

void CameraController::OnDestroy() {
    // A replaced controller that is destroyed late leaves its successor's state alone. A reference
    // that already reads null is cleared too, so no links or index outlive their controller.
    if (g_rig.controller.Get() == this || !g_rig.controller.Get()) g_rig = RigState{};
}

void CameraController::EnableCamera(CameraType type) {
    CameraController* c = Controller("EnableCamera");
    if (!c) return;
    VirtualCameraCase* active = CaseAt(c, g_rig.activeIndex);
    if (active && active->GetCameraType() == type) return;

    // Looked up before any priority is touched, so an unknown role leaves the current camera
    // showing.
    auto it = g_rig.virtualCamerasLink.find(type);
    if (it == g_rig.virtualCamerasLink.end()) {
        engine::Log::ErrorF("[Camera Controller]: There is no {} camera!", engine::EnumToString(type));
        return;
    }
    // Lowers every case, not just the active one, so a camera authored with a high priority can't
    // compete with the chosen one.
    for (VirtualCameraCase& each : c->virtualCameras_)
        if (engine::VirtualCamera* camera = each.GetVirtualCamera()) camera->SetPriority(UNACTIVE_CAMERA_PRIORITY);

    g_rig.activeIndex = it->second;
    if (engine::VirtualCamera* camera = CaseAt(c, it->second)->GetVirtualCamera())
        camera->SetPriority(ACTIVE_CAMERA_PRIORITY);
}

VirtualCameraCase* CameraController::GetCamera(CameraType type) {
    CameraController* c = Controller("GetCamera");
    if (!c) return nullptr;
    VirtualCameraCase* found = FindCase(c, type);
    if (!found) engine::Log::ErrorF("[Camera Controller]: There is no {} camera!", engine::EnumToString(type));
    return found;
}

void CameraController::SetMainTarget(engine::Transform* target) {
    CameraController* c = Controller("SetMainTarget");
    if (!c) return;
    g_rig.mainTarget = target;

    // Off and on again: the brain's first step after enabling cuts to the active camera, so
    // the view starts at the target instead of blending in from where the camera was.
    engine::CameraBrain* brain = c->cameraBrain_.Get();
    if (brain) brain->SetEnabled(false);
    for (VirtualCameraCase& each : c->virtualCameras_) {
        if (engine::VirtualCamera* camera = each.GetVirtualCamera()) {
            camera->SetFollow(target);
            camera->SetLookAt(target);
        }
    }
    if (brain) {
        // A null target clears follow and look-at but leaves the brain where it is; the brain is
        // still turned on.
        if (target)
            if (engine::Transform* t = brain->GetTransform()) t->SetPosition(target->Position());
        brain->SetEnabled(true);
    }
}

void CameraController::SetCustomBlend(CameraType from, CameraType to, const engine::CameraBlendDefinition& blend) {
    CameraController* c = Controller("SetCustomBlend");
    if (!c) return;
    engine::CameraBlenderSettings* settings = BlendSettings();
    const VirtualCameraCase* fromCase = FindCase(c, from);
    const VirtualCameraCase* toCase = FindCase(c, to);
    const engine::VirtualCamera* fromCamera = fromCase ? fromCase->GetVirtualCamera() : nullptr;
    const engine::VirtualCamera* toCamera = toCase ? toCase->GetVirtualCamera() : nullptr;
    if (!settings || !fromCamera || !toCamera) {
        engine::Log::ErrorF("[Camera Controller]: Can't set the blend from the {} camera to the {} camera!",
                            engine::EnumToString(from), engine::EnumToString(to));
        return;
    }
    // Blend entries know cameras by object name, not by role, so renaming a camera object breaks
    // the match. Only existing entries are changed; none is added for a pair that has no entry.
    const std::string& fromName = fromCamera->GetGameObject()->Name();
    const std::string& toName = toCamera->GetGameObject()->Name();
    for (engine::CameraCustomBlend& entry : settings->CustomBlends())
        if (entry.from == fromName && entry.to == toName) entry.blend = blend;
}

CameraController* CameraController::Instance() { return g_rig.controller.Get(); }
engine::Camera* CameraController::MainCamera() { return g_rig.mainCamera.Get(); }
engine::Transform* CameraController::MainTarget() { return g_rig.mainTarget.Get(); }

// Returns null without logging when the controller, its brain or the settings are absent, leaving
// the caller to report it.
engine::CameraBlenderSettings* CameraController::BlendSettings() {
    CameraController* c = g_rig.controller.Get();
    engine::CameraBrain* brain = c ? c->cameraBrain_.Get() : nullptr;
    return brain ? brain->CustomBlends() : nullptr;
}

VirtualCameraCase* CameraController::ActiveVirtualCamera() { return CaseAt(g_rig.controller.Get(), g_rig.activeIndex); }

void CameraController::ResetState() { g_rig = RigState{}; }

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("CameraController", &CameraController::ResetState, engine::ProcessState::Services);
}  // namespace

void RegisterCameraComponents() { engine::ComponentRegistry::Register<CameraController>("CameraController"); }

}  // namespace Brightwell
