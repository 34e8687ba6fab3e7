/*
 * Records focus requests and plays their callbacks without moving a camera. Initialise finds the
 * rig's Tutorial camera and prepares the target object, while Focus works without either. The
 * requests, the pause flag and both references are shared by the whole process until ResetState
 * clears them.
 */
#include "game/tutorials/TutorialCamera.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CameraController.h"
#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

namespace {
std::vector<TutorialCamera::FocusRequest> g_requests;
bool g_paused = false;
engine::Ref<engine::VirtualCamera> g_virtualCamera;
engine::Ref<engine::GameObject> g_target;

void Run(const TutorialCamera::Callback& callback) {
    if (callback) callback();
}
}  // namespace

void TutorialCamera::Initialise() {
    // Asked quietly: a rig without a Tutorial camera only loses the focus moves.
    VirtualCameraCase* tutorialCase = TutorialCameraCase();
    g_virtualCamera = tutorialCase ? tutorialCase->GetVirtualCamera() : nullptr;
    // A missing camera is only a warning, and the target is still created below. A missing world
    // ends the set-up, since there is nowhere to put the target.
    if (!g_virtualCamera.Get())
        engine::Log::Warning(
            "[Tutorial Camera]: The camera rig has no Tutorial camera; focus requests will not move it.");

    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("[Tutorial Camera]: There is no world to create the camera target in!");
        return;
    }
    // The target lives in the game scene; a rig started again in the same scene keeps it.
    if (!g_target.Get()) g_target = world->CreateGameObject(kTargetName);
    // A target kept from an earlier start may have been moved, so its position, rotation and scale
    // are reset in either case.
    if (engine::Transform* t = g_target->GetTransform()) {
        t->SetPositionAndRotation(engine::Vector3{}, engine::Quaternion::Identity());
        t->SetLocalScale(engine::Vector3{1, 1, 1});
    }
}

VirtualCameraCase* TutorialCamera::TutorialCameraCase() {
    CameraController* rig = CameraController::Instance();
    if (!rig) return nullptr;
    // Returns the address of the rig's own entry, so the pointer is good only as long as the rig
    // keeps it. An entry not yet initialised is passed over.
    for (VirtualCameraCase& c : rig->VirtualCameras())
        if (c.GetCameraType() == CameraType::Tutorial && c.IsInitialised()) return &c;
    return nullptr;
}

engine::VirtualCamera* TutorialCamera::TutorialVirtualCamera() { return g_virtualCamera.Get(); }
engine::GameObject* TutorialCamera::TutorialCameraTarget() { return g_target.Get(); }

void TutorialCamera::Focus(engine::Vector3 position, float freezeTime, Callback onStart, Callback onFocused,
                           Callback onFreezeTimeEnded, Callback onFinished, bool debug) {
    // Stored before onStart runs, so a callback that asks for another focus is listed after this
    // one. The freeze time is only recorded: a request for 6 seconds gets its later callbacks as
    // soon as one for 1.4.
    g_requests.push_back({position, freezeTime, debug});
    Run(onStart);
    auto rest = [onFocused = std::move(onFocused), onFreezeTimeEnded = std::move(onFreezeTimeEnded),
                 onFinished = std::move(onFinished)] {
        Run(onFocused);
        Run(onFreezeTimeEnded);
        Run(onFinished);
    };
    // The arrival comes a frame later, as a real focus's does; without a runner there is no
    // frame to wait for.
    if (Tween::Instance())
        Tween::NextFrame(std::move(rest));
    else
        rest();
}

// Focus does not read this flag, so callbacks still arrive while paused.
void TutorialCamera::Pause() { g_paused = true; }
void TutorialCamera::Resume() { g_paused = false; }
bool TutorialCamera::IsPaused() { return g_paused; }

const std::vector<TutorialCamera::FocusRequest>& TutorialCamera::Requests() { return g_requests; }

void TutorialCamera::ResetState() {
    g_requests.clear();
    g_paused = false;
    g_virtualCamera = nullptr;
    g_target = nullptr;
}

}  // namespace Brightwell::HarborFalcon
