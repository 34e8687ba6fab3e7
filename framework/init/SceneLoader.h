#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Brightwell {

class Initialiser;

// The framework's scene switcher on the initialiser's object: a full-screen fade panel, the
// current and previous scene names, and callbacks for entering and leaving named scenes.
class SceneLoader final : public engine::Component {
public:
    using SceneLoaderCallback = std::function<void()>;
    using SceneCallback = std::function<void()>;

    struct SceneEvent {
        std::string scene;
        SceneCallback callback;
        bool callOnce = false;
    };

    // Each half of a transition (to opaque, back to clear), in unscaled time.
    static constexpr float TRANSITION_HALF_DURATION = 0.5f;

    // Set-up by the scene-loader module; a non-empty first scene is loaded at once (with the
    // transition). A second loader warns and destroys itself.
    void InitModule(Initialiser& initialiser, const std::string& firstScene);

    // Switches to a scene, replacing the current one; an unknown name is logged and ignored.
    // The scene names change at once, before the switch completes.
    void LoadScene(const std::string& sceneName, bool transition);
    void ReloadScene(bool transition);

    // Callbacks for when the named scene becomes active, or is left through LoadScene;
    // callOnce ones are dropped after their first call. Later registrations run first.
    void OnSceneOpened(const std::string& sceneName, SceneCallback callback, bool callOnce);
    void OnSceneLeave(const std::string& sceneName, SceneCallback callback, bool callOnce);

    // Called just before a switch replaces the scene.
    const SceneLoaderCallback& OnSceneChanged() const { return onSceneChanged_; }
    void SetOnSceneChanged(SceneLoaderCallback callback) { onSceneChanged_ = std::move(callback); }

    static SceneLoader* Instance();
    static const std::string& CurrentScene();
    const std::string& PrevScene() const { return prevScene_; }
    engine::Image* FadePanel() const { return fadePanel_.Get(); }
    const std::vector<SceneEvent>& SceneOpenEvents() const { return sceneOpenEvents_; }
    const std::vector<SceneEvent>& SceneLeaveEvents() const { return sceneLeaveEvents_; }

    // The engine has no active-scene notification: the loader watches for it each frame.
    void Update() override;

    static void ResetState();

private:
    void CreateFadePanel();
    void FadeIn(std::function<void()> action);
    void FadeOut();
    void SwitchTo(const std::string& sceneName);
    void OnActiveSceneChanged(const std::string& sceneName);

    std::string prevScene_;
    std::vector<SceneEvent> sceneOpenEvents_;
    std::vector<SceneEvent> sceneLeaveEvents_;
    engine::Ref<engine::Image> fadePanel_;
    SceneLoaderCallback onSceneChanged_;
    int watchedSceneHandle_ = 0;
};

}  // namespace Brightwell
