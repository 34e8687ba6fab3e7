#pragma once

#include <functional>
#include <memory>

#include "engine/assets/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brightwell {

// The loading screen of the boot scene. It survives the scene change, waits for the remote
// configuration (at most AB_TESTING_MAX_TIME), loads the game scene, stays up at least
// MINIMUM_LOADING_TIME and until the first level says it is ready, runs the start-up callback
// and fades out over FADE_DURATION. The waits use real time; the fade uses scaled frame time.
class GameLoadingController final : public engine::Component {
public:
    using SceneLoadingCallback = std::function<void()>;

    static constexpr const char* GAME_SCENE = "Game";
    static constexpr double MINIMUM_LOADING_TIME = 2.0;
    static constexpr double AB_TESTING_MAX_TIME = 10.0;
    static constexpr float FADE_DURATION = 1.2f;

    engine::Ref<engine::Text> loadingText;       // emptied once the level is ready
    engine::Ref<engine::Image> backgroundImage;  // full-screen background
    bool isDisabling = false;
    float disableState = 0;  // 0..1 through the fade-out

    void Awake() override;
    void Update() override;

    // Starts the loading routine (its first step runs inside this call) with the start-up
    // callback, run once. Without a loading screen: logged, nothing loads, no callback.
    static void LoadGameScene(SceneLoadingCallback callback);
    // The first level is built (called by the level service).
    static void MarkAsReadyToHide();

    // Starts the fade-out.
    void DisableCanvas();

    static GameLoadingController* LoadingController();
    static const std::shared_ptr<engine::AsyncOperation>& LoadingOperation();
    static bool IsReadyToHide();
    static bool HasSceneLoadedEvent();

    template <class V>
    void Fields(V& v) {
        v("loadingText", loadingText);
        v("backgroundImage", backgroundImage);
    }

    // Forgets the instance, the load and the callback; for tests.
    static void ResetState();

private:
    engine::Routine LoadingRoutine();
    void SetAlpha(float alpha);
};

}  // namespace Brightwell
