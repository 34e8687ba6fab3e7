/*
 * Runs the boot screen as one routine over file-wide state. Awake registers the instance,
 * LoadGameScene stores the callback and starts the routine, and MarkAsReadyToHide releases its
 * last open-ended wait. The routine then runs the callback and calls DisableCanvas, after which
 * Update fades the screen and destroys the object. Awake must come before LoadGameScene, and a
 * ready mark counts only once the routine has started, since the routine clears the flag first.
 */
#include "framework/loading/GameLoadingController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/Collaborator.h"
#include "framework/loading/IRemoteConfigStatus.h"

namespace Brightwell {

namespace {
struct LoadingState {
    engine::Ref<GameLoadingController> loadingController;
    std::shared_ptr<engine::AsyncOperation> loadingOperation;
    GameLoadingController::SceneLoadingCallback onSceneLoadedEvent;
    bool isReadyToHide = false;
};
LoadingState g;

// Nobody to ask means there is no configuration to wait for.
bool RemoteConfigReady() {
    const IRemoteConfigStatus* status = Collaborator<IRemoteConfigStatus>::Get();
    return !status || status->IsRemoteConfigReady();
}
}  // namespace

void GameLoadingController::Awake() {
    g.loadingController = this;
    // Without this the scene change would destroy the object while its routine is still waiting
    // for the load.
    if (engine::World* world = GetWorld()) world->DontDestroyOnLoad(GetGameObject());
}

void GameLoadingController::LoadGameScene(SceneLoadingCallback callback) {
    GameLoadingController* controller = g.loadingController.Get();
    if (!controller) {
        engine::Log::Error("[Loading]: Loading controller is missing!");
        return;
    }
    g.onSceneLoadedEvent = std::move(callback);
    controller->StartRoutine(controller->LoadingRoutine());
}

engine::Routine GameLoadingController::LoadingRoutine() {
    g.isReadyToHide = false;
    const double configDeadline = engine::Time::UnscaledTime() + AB_TESTING_MAX_TIME;
    // Without the remote values the game would start on built-in defaults and switch later;
    // a bounded wait keeps a dead network from holding the player on this screen.
    while (!RemoteConfigReady() && engine::Time::UnscaledTime() < configDeadline) co_await engine::Wait::NextFrame();

    engine::Log::Info("[Loading]: AB Testing initialised");
    // Counted from the end of the configuration wait, so the two times add up: a full 10 s wait is
    // followed by at least 2 s more.
    const double minimumEnd = engine::Time::UnscaledTime() + MINIMUM_LOADING_TIME;
    g.loadingOperation = engine::SceneManager::LoadSceneAsync(GAME_SCENE);
    // Local copy: a reset state must not pull the operation away from under the loop.
    const std::shared_ptr<engine::AsyncOperation> operation = g.loadingOperation;
    // Both conditions must clear: a 0.5 s load still waits until 2 s, a 5 s load ends the wait at
    // 5 s. A null operation counts as finished.
    while ((operation && !operation->IsDone()) || engine::Time::UnscaledTime() < minimumEnd)
        co_await engine::Wait::NextFrame();

    while (!g.isReadyToHide) co_await engine::Wait::NextFrame();
    if (engine::Text* text = loadingText.Get()) text->SetText("");
    co_await engine::Wait::NextFrame();

    // Moved out and cleared before the call, so it runs once, and a callback that registers a new
    // one doesn't have it wiped afterwards.
    SceneLoadingCallback callback = std::move(g.onSceneLoadedEvent);
    g.onSceneLoadedEvent = nullptr;
    if (callback) callback();
    co_await engine::Wait::NextFrame();

    DisableCanvas();
}

void GameLoadingController::DisableCanvas() {
    isDisabling = true;
    disableState = 0;
}

void GameLoadingController::Update() {
    if (!isDisabling) return;
    // Progress is a fraction of the fade: a 0.3 s frame adds 0.3 / 1.2 = 0.25, taking alpha from 1
    // to 0.75. The min below keeps alpha from going negative when the last frame overshoots.
    disableState += engine::Time::DeltaTime() / FADE_DURATION;
    SetAlpha(disableState < 0 ? 1.0f : 1.0f - std::min(disableState, 1.0f));
    if (disableState >= 1.0f) {
        isDisabling = false;
        GetGameObject()->SetActive(false);
        if (engine::World* world = GetWorld()) world->Destroy(GetGameObject());
    }
}

void GameLoadingController::SetAlpha(float alpha) {
    if (engine::Image* image = backgroundImage.Get()) image->SetAlpha(alpha);
    if (engine::Text* text = loadingText.Get()) text->SetAlpha(alpha);
}

void GameLoadingController::MarkAsReadyToHide() { g.isReadyToHide = true; }

GameLoadingController* GameLoadingController::LoadingController() { return g.loadingController.Get(); }
const std::shared_ptr<engine::AsyncOperation>& GameLoadingController::LoadingOperation() { return g.loadingOperation; }
bool GameLoadingController::IsReadyToHide() { return g.isReadyToHide; }
bool GameLoadingController::HasSceneLoadedEvent() { return static_cast<bool>(g.onSceneLoadedEvent); }

void GameLoadingController::ResetState() { g = LoadingState{}; }

namespace {
// Exists for its initialiser, which registers ResetState during static initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("GameLoadingController", &GameLoadingController::ResetState,
                                   engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
