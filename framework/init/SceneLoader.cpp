/*
 * Switches scenes behind a fade and runs callbacks as named scenes are left and opened. LoadScene
 * runs the leave events, then either fades to black and switches at full opacity, with FadeOut
 * clearing the panel afterwards, or switches at once. Open events don't come from LoadScene:
 * Update notices a new active scene by its handle and runs them. The instance and current scene
 * name are shared through g, while the events and previous name belong to the loader. InitModule
 * comes first, as without its panel a switch has no fade.
 */
#include "framework/init/SceneLoader.h"

#include <utility>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/ui/RectTransform.h"
#include "framework/init/Initialiser.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

namespace {
struct SceneLoaderState {
    engine::Ref<SceneLoader> instance;
    std::string currentScene;
};
SceneLoaderState g;

// Runs the entries of `events` for `sceneName`, newest first. A call-once entry is dropped
// before its callback runs, so a callback may register new entries safely.
void RunEvents(std::vector<SceneLoader::SceneEvent>& events, const std::string& sceneName) {
    // Going backwards keeps the indexes still to visit valid when an entry is erased, and entries
    // added by a callback land past them and wait for the next run.
    for (size_t i = events.size(); i-- > 0;) {
        // The bound is tested again because a callback may have shortened the list, for example by
        // loading a scene.
        if (i >= events.size() || events[i].scene != sceneName) continue;
        SceneLoader::SceneCallback callback = events[i].callback;
        if (events[i].callOnce) events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
        if (callback) callback();
    }
}
}  // namespace

void SceneLoader::InitModule(Initialiser&, const std::string& firstScene) {
    if (g.instance && g.instance.Get() != this) {
        engine::Log::Warning("[SceneLoader]: Module already exists!");
        if (engine::World* world = GetWorld()) world->Destroy(this);
        return;
    }
    g.instance = this;
    CreateFadePanel();
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        g.currentScene = active->Name();
        // Records the scene already open, so the first Update doesn't report it as newly opened.
        watchedSceneHandle_ = active->Handle();
    }
    if (!firstScene.empty()) LoadScene(firstScene, true);
}

void SceneLoader::CreateFadePanel() {
    engine::World* world = GetWorld();
    if (!world) return;
    // Under the system canvas so it draws over the game and survives every switch; the
    // loader's own object survives too, should the canvas be missing.
    engine::GameObject* canvas = Initialiser::SystemCanvas();
    engine::Transform* parent = canvas ? canvas->GetTransform() : GetTransform();
    engine::GameObject* panel = world->CreateGameObject("FadePanel", parent);
    panel->GetTransform()->SetLocalScale({1, 1, 1});
    panel->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the panel over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0, 0, 0, 0));
    image->SetRaycastTarget(false);
    panel->SetActive(false);
    fadePanel_ = image;
}

void SceneLoader::LoadScene(const std::string& sceneName, bool transition) {
    if (!engine::AssetDatabase::Exists(engine::SceneManager::PathOf(sceneName))) {
        engine::Log::Error("[SceneLoader]: Scene " + sceneName + " can't be found!");
        return;
    }
    // Runs while the current name is still the scene being left; an unknown scene has returned
    // before any callback.
    RunEvents(sceneLeaveEvents_, g.currentScene);
    engine::Log::Info("[SceneLoader]: Loading scene: " + sceneName);

    // The fade runs on the tween runner; without one it would never end, so switch at once.
    if (transition && Tween::Instance() && fadePanel_) {
        engine::Ref<SceneLoader> self(this);
        FadeIn([self, sceneName] {
            SceneLoader* loader = self.Get();
            if (!loader) return;
            // Clears running tweens before the switch; the fade-out is created after this action
            // returns, so it isn't among them.
            Tween::RemoveAll();
            loader->SwitchTo(sceneName);
        });
    } else {
        SwitchTo(sceneName);
    }
    // On the fade path this runs before SwitchTo, which waits until the panel is opaque.
    prevScene_ = g.currentScene;
    g.currentScene = sceneName;
}

// Leave events run for a reload too, and the previous name becomes equal to the current one.
void SceneLoader::ReloadScene(bool transition) { LoadScene(g.currentScene, transition); }

void SceneLoader::SwitchTo(const std::string& sceneName) {
    if (onSceneChanged_) onSceneChanged_();
    engine::SceneManager::LoadSceneAsync(sceneName);
}

void SceneLoader::FadeIn(std::function<void()> action) {
    engine::Image* panel = fadePanel_.Get();
    if (!panel) return;
    // The panel takes the taps during the transition, so the interface beneath it gets none;
    // FadeOut ends this once the panel is clear.
    panel->SetRaycastTarget(true);
    panel->SetAlpha(0);
    panel->GetGameObject()->SetActive(true);
    engine::Ref<SceneLoader> self(this);
    TweenExtensions::DOFade(panel, 1, TRANSITION_HALF_DURATION, true)->OnComplete([self, action = std::move(action)] {
        if (action) action();
        if (SceneLoader* loader = self.Get()) loader->FadeOut();
    });
}

void SceneLoader::FadeOut() {
    engine::Image* panel = fadePanel_.Get();
    if (!panel) return;
    engine::Ref<engine::Image> image(panel);
    TweenExtensions::DOFade(panel, 0, TRANSITION_HALF_DURATION, true)->OnComplete([image] {
        engine::Image* p = image.Get();
        if (!p) return;
        p->SetRaycastTarget(false);
        p->GetGameObject()->SetActive(false);
    });
}

void SceneLoader::OnSceneOpened(const std::string& sceneName, SceneCallback callback, bool callOnce) {
    sceneOpenEvents_.push_back({sceneName, std::move(callback), callOnce});
}

void SceneLoader::OnSceneLeave(const std::string& sceneName, SceneCallback callback, bool callOnce) {
    sceneLeaveEvents_.push_back({sceneName, std::move(callback), callOnce});
}

void SceneLoader::Update() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const int handle = active ? active->Handle() : 0;
    if (handle == watchedSceneHandle_) return;
    watchedSceneHandle_ = handle;
    // With no active scene the handle becomes 0 and no events run, so the next scene to appear
    // counts as a change.
    if (active) OnActiveSceneChanged(active->Name());
}

void SceneLoader::OnActiveSceneChanged(const std::string& sceneName) { RunEvents(sceneOpenEvents_, sceneName); }

SceneLoader* SceneLoader::Instance() { return g.instance.Get(); }
const std::string& SceneLoader::CurrentScene() { return g.currentScene; }
void SceneLoader::ResetState() { g = SceneLoaderState{}; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("SceneLoader", &SceneLoader::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
