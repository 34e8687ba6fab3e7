#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode {
    Single,    // unloads every scene except the persistent one; the new scene becomes active
    Additive,  // adds the scene; the active scene stays
};

// Progress of a scene load or unload spread over frames; poll IsDone().
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    // 0 when queued, 0.9 once the file is read and parsed, 1 when done.
    float Progress() const { return progress_; }
    bool Succeeded() const { return succeeded_; }
    // The loaded scene once done (null for unloads and failures). Valid while the scene is.
    Scene* GetScene() const { return scene_; }

private:
    friend class SceneManager;
    friend struct SceneQueue;
    bool done_ = false;
    bool succeeded_ = false;
    float progress_ = 0;
    Scene* scene_ = nullptr;
};

// Loads scenes by name from "scenes/<Name>.json" below the data folder into World::Current().
// Objects marked with World::DontDestroyOnLoad survive Single loads. Errors are logged once
// (see SceneLoader); a failed load leaves the loaded scenes as they were.
class SceneManager {
public:
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The file is read and parsed at the start of the next frame and the objects are made at
    // the start of the frame after, so the operation is never done in the frame it was asked.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Done at the start of the next frame; nullptr (and an error) if no such scene is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes, the persistent one not counted.
    static int SceneCount();

    static std::string PathOf(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
};

}  // namespace engine
