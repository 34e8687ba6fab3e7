#include "framework/camera/TutorialCamera.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ISeagullOffer.h"
#include "framework/camera/ITutorialCameraPlayer.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"

namespace Brightwell {

namespace {

using Callback = TutorialCamera::Callback;

// One request while it is queued or shown.
struct CameraCase {
    engine::Vector3 targetPosition;
    float freezeTime = 0;
    Callback onStart;
    Callback onFocused;
    Callback onFreezeTimeEnded;
    Callback onFinished;

    TutorialCamera::FocusHandle handle = 0;
    bool arrived = false;
    bool released = false;           // the hold ended; it is never released twice
    bool unfreezeRequested = false;  // Unfreeze came while it was still moving
};
using CasePtr = std::shared_ptr<CameraCase>;

struct State {
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<engine::GameObject> target;
    bool isActive = false;
    bool isPaused = false;
    std::shared_ptr<TweenCase> mainTweenCase;
    std::deque<CasePtr> waitingCases;   // not started yet, in request order
    std::deque<CasePtr> finishedCases;  // held and passed on to a following request
    CasePtr frozenCase;                 // the last started request with a negative hold
    // The holds and returns scheduled, and the runner they are on, so a reset can stop them.
    std::vector<std::shared_ptr<TweenCase>> timers;
    engine::Ref<Tween> runner;
    std::vector<TutorialCamera::FocusRequest> requests;
    TutorialCamera::FocusHandle lastHandle = 0;
    // The requests with a negative hold that are not let go yet, for Unfreeze by handle.
    std::vector<CasePtr> holds;
};

State& S() {
    static State state;
    return state;
}

engine::Vector3 PlayerPosition() {
    const ITutorialCameraPlayer* player = Collaborator<ITutorialCameraPlayer>::Get();
    return player ? player->Position() : engine::Vector3::Zero();
}

void PausePurchase() {
    if (ITutorialCameraPlayer* player = Collaborator<ITutorialCameraPlayer>::Get()) player->PausePurchase();
}

void UnpausePurchase(float delay) {
    if (ITutorialCameraPlayer* player = Collaborator<ITutorialCameraPlayer>::Get()) player->UnpausePurchase(delay);
}

// Bumped by every reset: a step scheduled before it finds a different number and does nothing.
unsigned g_generation = 0;

void Run(const Callback& callback) {
    if (callback) callback();
}

void Schedule(float delay, std::function<void()> step) {
    const unsigned generation = g_generation;
    auto timer = Tween::DelayedCall(delay, [generation, step = std::move(step)] {
        if (generation == g_generation) step();
    });
    if (!timer) return;  // ran at once
    std::erase_if(S().timers, [](const auto& t) { return !t || t->isCompleted || t->isKilling; });
    S().timers.push_back(std::move(timer));
    S().runner = Tween::Instance();
}

void SetSeagullPaused(bool paused) {
    if (ISeagullOffer* seagull = Collaborator<ISeagullOffer>::Get()) seagull->SetSeagullPaused(paused);
}

void StartCase(const CasePtr& c);

void Finish(const CasePtr& c) {
    // The chain's last request first, then the ones it passed through, oldest first.
    Run(c->onFinished);
    while (!S().finishedCases.empty()) {
        CasePtr done = std::move(S().finishedCases.front());
        S().finishedCases.pop_front();
        Run(done->onFinished);
    }
    if (!S().waitingCases.empty()) {
        // Asked for during the return: a new chain, from the player again.
        TutorialCamera::SetTargetPosition(PlayerPosition());
        CasePtr next = std::move(S().waitingCases.front());
        S().waitingCases.pop_front();
        StartCase(next);
        return;
    }
    S().isActive = false;
    SetSeagullPaused(false);
    UnpausePurchase(TutorialCamera::PURCHASE_RESUME_DELAY);
    FloatingJoystick::EnableJoystick();
}

void Release(const CasePtr& c) {
    if (c->released) return;
    c->released = true;
    std::erase(S().holds, c);
    if (!S().waitingCases.empty()) {
        // Straight on to the next point; this one finishes with the chain.
        CasePtr next = std::move(S().waitingCases.front());
        S().waitingCases.pop_front();
        S().finishedCases.push_back(c);
        StartCase(next);
        return;
    }
    Run(c->onFreezeTimeEnded);
    if (CameraController::Instance()) CameraController::EnableCamera(CameraType::Main);
    Schedule(TutorialCamera::RETURN_TIME, [c] { Finish(c); });
}

void Arrive(const CasePtr& c) {
    c->arrived = true;
    Run(c->onFocused);
    if (c->freezeTime >= 0) Schedule(c->freezeTime, [c] { Release(c); });
    else if (c->unfreezeRequested) Release(c);
}

void StartCase(const CasePtr& c) {
    State& s = S();
    engine::GameObject* target = s.target.Get();
    engine::Transform* t = target ? target->GetTransform() : nullptr;
    if (engine::VirtualCamera* v = s.virtualCamera.Get()) {
        v->SetLookAt(t);
        v->SetFollow(t);
    }
    if (CameraController::Instance()) CameraController::EnableCamera(CameraType::Tutorial);
    SetSeagullPaused(true);
    PausePurchase();
    Run(c->onStart);
    if (c->freezeTime < 0) s.frozenCase = c;

    if (!t || !Tween::Instance()) {
        // The target went with its scene: arrive in place rather than leave the chain hanging.
        s.mainTweenCase = nullptr;
        Arrive(c);
        return;
    }
    const float duration = TutorialCamera::MoveTime((c->targetPosition - t->Position()).Magnitude());
    const unsigned generation = g_generation;
    auto move = TweenExtensions::DOMove(t, c->targetPosition, duration);
    move->SetEasing(Ease::Type::CubicInOut);
    move->OnComplete([generation, c] {
        if (generation == g_generation) Arrive(c);
    });
    s.mainTweenCase = move;
    s.runner = Tween::Instance();
    if (s.isPaused) move->Pause();
}

// A request that does not move the camera: the start at once, the rest a frame later.
void FocusInPlace(Callback onStart, Callback onFocused, Callback onFreezeTimeEnded, Callback onFinished,
                  bool enableJoystick) {
    Run(onStart);
    auto rest = [onFocused = std::move(onFocused), onFreezeTimeEnded = std::move(onFreezeTimeEnded),
                 onFinished = std::move(onFinished), enableJoystick] {
        Run(onFocused);
        Run(onFreezeTimeEnded);
        Run(onFinished);
        if (enableJoystick) FloatingJoystick::EnableJoystick();
    };
    if (Tween::Instance()) Tween::NextFrame(std::move(rest));
    else rest();
}

}  // namespace

void TutorialCamera::Initialise() {
    // Asked quietly: a rig without a Tutorial camera only loses the focus moves.
    VirtualCameraCase* tutorialCase = TutorialCameraCase();
    S().virtualCamera = tutorialCase ? tutorialCase->GetVirtualCamera() : nullptr;
    if (!S().virtualCamera.Get())
        engine::Log::Warning(
            "[Tutorial Camera]: The camera rig has no Tutorial camera; focus requests will not move it.");

    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("[Tutorial Camera]: There is no world to create the camera target in!");
        return;
    }
    // The target lives in the game scene; a rig started again in the same scene keeps it.
    if (!S().target.Get()) S().target = world->CreateGameObject(kTargetName);
    if (engine::Transform* t = S().target->GetTransform()) {
        t->SetPositionAndRotation(engine::Vector3{}, engine::Quaternion::Identity());
        t->SetLocalScale(engine::Vector3{1, 1, 1});
    }
}

VirtualCameraCase* TutorialCamera::TutorialCameraCase() {
    CameraController* rig = CameraController::Instance();
    if (!rig) return nullptr;
    for (VirtualCameraCase& c : rig->VirtualCameras())
        if (c.GetCameraType() == CameraType::Tutorial && c.IsInitialised()) return &c;
    return nullptr;
}

engine::VirtualCamera* TutorialCamera::TutorialVirtualCamera() { return S().virtualCamera.Get(); }
engine::GameObject* TutorialCamera::TutorialCameraTarget() { return S().target.Get(); }

TutorialCamera::FocusHandle TutorialCamera::Focus(engine::Vector3 position, float freezeTime, Callback onStart,
                                                  Callback onFocused, Callback onFreezeTimeEnded, Callback onFinished,
                                                  bool debug) {
    State& s = S();
    s.requests.push_back({position, freezeTime, debug});
    const bool canMove = s.virtualCamera.Get() && s.target.Get() && Tween::Instance();
    if (!debug || !canMove) {
        FocusInPlace(std::move(onStart), std::move(onFocused), std::move(onFreezeTimeEnded), std::move(onFinished),
                     !debug);
        return 0;
    }
    auto c = std::make_shared<CameraCase>();
    c->handle = ++s.lastHandle;
    if (freezeTime < 0) s.holds.push_back(c);
    c->targetPosition = position;
    c->freezeTime = freezeTime;
    c->onStart = std::move(onStart);
    c->onFocused = std::move(onFocused);
    c->onFreezeTimeEnded = std::move(onFreezeTimeEnded);
    c->onFinished = std::move(onFinished);
    const FocusHandle handle = c->handle;
    if (s.isActive) {
        s.waitingCases.push_back(std::move(c));
        return handle;
    }
    s.isActive = true;
    SetTargetPosition(PlayerPosition());
    FloatingJoystick::DisableJoystick();
    StartCase(c);
    return handle;
}

void TutorialCamera::Unfreeze(FocusHandle handle) {
    State& s = S();
    const auto it = std::find_if(s.holds.begin(), s.holds.end(),
                                 [handle](const CasePtr& c) { return c->handle == handle && !c->unfreezeRequested; });
    if (it == s.holds.end()) return;  // released already, or never a hold
    const CasePtr c = *it;
    if (!c->arrived) {
        c->unfreezeRequested = true;  // let go on arrival
        return;
    }
    Release(c);
}

void TutorialCamera::Unfreeze() {
    State& s = S();
    CasePtr c = s.frozenCase;  // kept after the release, as the next negative hold replaces it
    if (!c || c->released) {
        // The hold asked for may still wait behind another request: it is let go on arrival.
        for (auto it = s.waitingCases.rbegin(); it != s.waitingCases.rend(); ++it)
            if ((*it)->freezeTime < 0 && !(*it)->unfreezeRequested) {
                (*it)->unfreezeRequested = true;
                return;
            }
        return;
    }
    if (!c->arrived) {
        c->unfreezeRequested = true;
        return;
    }
    Release(c);
}

void TutorialCamera::SetTargetPosition(engine::Vector3 position) {
    if (engine::GameObject* target = S().target.Get()) target->GetTransform()->SetPosition(position);
}

void TutorialCamera::Pause() {
    S().isPaused = true;
    if (S().mainTweenCase) S().mainTweenCase->Pause();
}

void TutorialCamera::Resume() {
    S().isPaused = false;
    if (S().mainTweenCase) S().mainTweenCase->Resume();
}

bool TutorialCamera::IsPaused() { return S().isPaused; }
bool TutorialCamera::IsActive() { return S().isActive; }

float TutorialCamera::MoveTime(float distance) {
    const float time = distance / CAMERA_MOVEMENT_SPEED;
    return time > MIN_MOVE_TIME ? time : MIN_MOVE_TIME;  // also for a broken (NaN) distance
}

const std::vector<TutorialCamera::FocusRequest>& TutorialCamera::Requests() { return S().requests; }

void TutorialCamera::ResetState() {
    ++g_generation;
    State& s = S();
    // Only cases of the runner they were started on, while it is still the running one.
    if (Tween* runner = s.runner.Get(); runner && runner == Tween::Instance()) {
        if (s.mainTweenCase && !s.mainTweenCase->isCompleted) s.mainTweenCase->Kill();
        for (const auto& t : s.timers)
            if (t && !t->isCompleted) t->Kill();
    }
    s = State{};
    Collaborator<ISeagullOffer>::Register(nullptr);
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("TutorialCamera", &TutorialCamera::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
