/*
 * Keeps one scene switcher and the current scene's name in file-wide state. InitModule claims the
 * instance and takes the name from the active scene, so the first LoadScene has a previous scene
 * to record.
 */
#include "framework/loading/SceneLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Brightwell {

namespace {
struct SceneLoaderState {
    engine::Ref<SceneLoader> instance;
    std::string currentScene;
};
SceneLoaderState g;
}  // namespace

void SceneLoader::InitModule(Initialiser&, const std::string& firstScene) {
    // Initialising the same loader again passes; a second loader destroys itself and leaves the
    // first one's state untouched.
    if (g.instance && g.instance.Get() != this) {
        engine::Log::Warning("[SceneLoader]: Module already exists!");
        if (engine::World* world = GetWorld()) world->Destroy(this);
        return;
    }
    g.instance = this;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) g.currentScene = active->Name();
    if (!firstScene.empty()) LoadScene(firstScene, true);
}

void SceneLoader::LoadScene(const std::string& sceneName, bool) {
    if (!engine::AssetDatabase::Exists(engine::SceneManager::PathOf(sceneName))) {
        engine::Log::Error("[SceneLoader]: Scene " + sceneName + " can't be found!");
        return;
    }
    engine::Log::Info("[SceneLoader]: Loading scene: " + sceneName);
    engine::SceneManager::LoadSceneAsync(sceneName);
    // The old name must be copied before it is overwritten: going from A to B leaves previous A,
    // current B. Both change when the load is requested, not when it finishes.
    prevScene_ = g.currentScene;
    g.currentScene = sceneName;
}

SceneLoader* SceneLoader::Instance() { return g.instance.Get(); }
const std::string& SceneLoader::CurrentScene() { return g.currentScene; }
void SceneLoader::ResetState() { g = SceneLoaderState{}; }

}  // namespace Brightwell
