#include "framework/loading/GameLoadingController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Brightwell {

namespace {
struct LoadingState {
    engine::Ref<GameLoadingController> loadingController;
    std::shared_ptr<engine::AsyncOperation> loadingOperation;
    GameLoadingController::SceneLoadingCallback onSceneLoadedEvent;
    bool isReadyToHide = false;
};
LoadingState g;
}  // namespace

void GameLoadingController::Awake() {
    g.loadingController = this;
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
    g.loadingOperation = engine::SceneManager::LoadSceneAsync(GAME_SCENE);
    std::shared_ptr<engine::AsyncOperation> operation = g.loadingOperation;
    if (operation) {
        // A named wait: GCC 12 destroys non-trivial temporaries of a co_await expression twice.
        engine::Wait loaded = engine::Wait::Until([operation] { return operation->IsDone(); });
        co_await loaded;
    }

    SceneLoadingCallback callback = std::move(g.onSceneLoadedEvent);
    g.onSceneLoadedEvent = nullptr;
    if (callback) callback();
}

void GameLoadingController::MarkAsReadyToHide() { g.isReadyToHide = true; }

GameLoadingController* GameLoadingController::LoadingController() { return g.loadingController.Get(); }
const std::shared_ptr<engine::AsyncOperation>& GameLoadingController::LoadingOperation() { return g.loadingOperation; }
bool GameLoadingController::IsReadyToHide() { return g.isReadyToHide; }

void GameLoadingController::ResetState() { g = LoadingState{}; }

}  // namespace Brightwell
