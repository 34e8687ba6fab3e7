#pragma once

#include <functional>
#include <memory>

#include "engine/assets/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Brightwell {

// The loading screen of the boot scene: survives the scene change, loads the game scene and
// then runs the start-up callback. This version only loads and calls back; the waits for
// remote configuration and the first level, the minimum time and the fade come with the
// loading screen itself.
class GameLoadingController final : public engine::Component {
public:
    using SceneLoadingCallback = std::function<void()>;

    static constexpr const char* GAME_SCENE = "Game";

    void Awake() override;

    // Loads the game scene, then runs the callback once. Without a loading screen: logged,
    // nothing is loaded and the callback never runs.
    static void LoadGameScene(SceneLoadingCallback callback);
    // The first level is ready (called by the level service).
    static void MarkAsReadyToHide();

    static GameLoadingController* LoadingController();
    static const std::shared_ptr<engine::AsyncOperation>& LoadingOperation();
    static bool IsReadyToHide();

    // Forgets the instance and the load; for tests.
    static void ResetState();

private:
    engine::Routine LoadingRoutine();
};

}  // namespace Brightwell
