#include "engine/assets/SceneManager.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/DataErrors.h"

namespace engine {

namespace {

World* CurrentWorld(const char* what) {
    World* w = World::Current();
    if (!w) Log::ErrorF("[SceneManager]: {} needs a world.", what);
    return w;
}

bool SceneIsLoaded(World& w, const Scene* scene) {
    for (const auto& s : w.Scenes())
        if (s.get() == scene) return true;
    return false;
}

bool ReadSceneFile(std::string_view name, nlohmann::json& doc) {
    const std::string path = SceneManager::PathOf(name);
    std::string text, error;
    if (name.empty()) {
        Log::Error("[SceneManager]: a scene needs a name.");
        return false;
    }
    // A scene the game asks for and cannot have is broken data, whichever scene asked.
    if (!AssetDatabase::ReadText(path, text, error)) {
        const std::string line = fmt::format("{}: /: {}", path, error);
        Log::Error(line);
        DataErrors::Report(line);
        return false;
    }
    if (!SceneLoader::Parse(text, path, doc, error)) {
        Log::Error(error);
        DataErrors::Report(error);
        return false;
    }
    return true;
}

// Builds a parsed scene file into a new scene. In Single mode the other scenes go after the new
// objects exist but before any of them wakes, so nothing of the old scenes is found in Awake.
Scene* BuildScene(World& w, std::string_view name, LoadSceneMode mode, const nlohmann::json& doc) {
    const std::string path = SceneManager::PathOf(name);
    Scene* previous = w.ActiveScene();
    Scene* scene = w.CreateScene(std::string(name), path);
    // Objects made by the loader (and by Awake during it) go into the new scene.
    w.SetActiveScene(scene);
    SceneLoadOptions options;
    options.beforeAwake = [&](const std::vector<GameObject*>&) {
        if (mode != LoadSceneMode::Single) return;
        std::vector<Scene*> old;
        for (const auto& s : w.Scenes())
            if (s.get() != scene && !s->IsPersistent()) old.push_back(s.get());
        for (Scene* s : old) w.UnloadScene(s);
    };
    SceneLoadResult result = SceneLoader::Build(doc, path, options);
    if (!result.ok) {
        w.SetActiveScene(previous);
        w.UnloadScene(scene);
        return nullptr;
    }
    if (!SceneIsLoaded(w, scene)) return nullptr;  // an Awake loaded another scene over it
    if (mode == LoadSceneMode::Additive && SceneIsLoaded(w, previous)) w.SetActiveScene(previous);
    return scene;
}

}  // namespace

// Scene operations waiting for later frames; one per world, run from an Input hook. The hook
// owns the queue, so it goes with its world.
struct SceneQueue {
    struct Item {
        bool unload = false;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
        bool parsed = false;
        int64_t frame = 0;  // ready once the world's frame count is past this
        nlohmann::json doc;
        // The files the scene names, read from when it is parsed until it is built.
        std::unique_ptr<ParsedAhead> ahead;
    };

    World* world = nullptr;
    std::vector<Item> items;

    static void Finish(AsyncOperation& op, bool ok, Scene* scene) {
        op.done_ = true;
        op.succeeded_ = ok;
        op.progress_ = 1;
        op.scene_ = scene;
    }

    // Takes the first item matching `pred` out of the queue (user code run for it may queue more).
    template <class Pred>
    bool TakeFirst(Pred pred, Item& out) {
        auto it = std::find_if(items.begin(), items.end(), pred);
        if (it == items.end()) return false;
        out = std::move(*it);
        items.erase(it);
        return true;
    }

    void Run() {
        const int64_t now = world->FrameCount();
        for (Item& item : items) {
            if (item.unload || item.parsed || item.frame >= now) continue;
            if (!ReadSceneFile(item.name, item.doc)) {
                Finish(*item.op, false, nullptr);
                continue;
            }
            item.ahead = std::make_unique<ParsedAhead>(item.doc);
            item.parsed = true;
            item.frame = now;
            item.op->progress_ = 0.9f;
        }
        items.erase(std::remove_if(items.begin(), items.end(), [](const Item& i) { return i.op->IsDone(); }),
                    items.end());

        Item item;
        while (TakeFirst([&](const Item& i) { return i.unload && i.frame < now; }, item)) {
            Scene* s = world->GetSceneByName(item.name);
            if (s && !s->IsPersistent()) {
                world->UnloadScene(s);
                Finish(*item.op, true, nullptr);
            } else {
                Log::ErrorF("[SceneManager]: can't unload '{}': no such scene is loaded.", item.name);
                Finish(*item.op, false, nullptr);
            }
        }
        // Loads complete in the order they were asked for.
        while (TakeFirst([](const Item& i) { return !i.unload; }, item)) {
            if (!item.parsed || item.frame >= now) {
                items.insert(items.begin(), std::move(item));
                break;
            }
            Scene* scene = BuildScene(*world, item.name, item.mode, item.doc);
            Finish(*item.op, scene != nullptr, scene);
        }
    }
};

namespace {

std::shared_ptr<SceneQueue> QueueOf(World& w) {
    // Keyed by address, so a new world at a dead one's address finds an expired entry.
    static std::unordered_map<World*, std::weak_ptr<SceneQueue>> queues;
    if (auto it = queues.find(&w); it != queues.end())
        if (auto q = it->second.lock()) return q;
    for (auto it = queues.begin(); it != queues.end();) it = it->second.expired() ? queues.erase(it) : std::next(it);
    auto q = std::make_shared<SceneQueue>();
    q->world = &w;
    w.AddHook(FramePhase::Input, [q] { q->Run(); });
    queues[&w] = q;
    return q;
}

}  // namespace

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    World* w = CurrentWorld("LoadScene");
    if (!w) return nullptr;
    nlohmann::json doc;
    if (!ReadSceneFile(name, doc)) return nullptr;
    return BuildScene(*w, name, mode, doc);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    World* w = CurrentWorld("LoadSceneAsync");
    if (!w) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    SceneQueue::Item item;
    item.name = std::string(name);
    item.mode = mode;
    item.op = op;
    item.frame = w->FrameCount();
    QueueOf(*w)->items.push_back(std::move(item));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    World* w = CurrentWorld("UnloadSceneAsync");
    if (!w) return nullptr;
    Scene* s = w->GetSceneByName(name);
    if (!s || s->IsPersistent()) {
        Log::ErrorF("[SceneManager]: can't unload '{}': no such scene is loaded.", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    SceneQueue::Item item;
    item.unload = true;
    item.name = std::string(name);
    item.op = op;
    item.frame = w->FrameCount();
    QueueOf(*w)->items.push_back(std::move(item));
    return op;
}

Scene* SceneManager::GetActiveScene() {
    World* w = World::Current();
    return w ? w->ActiveScene() : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    World* w = World::Current();
    if (!w || !scene || scene->IsPersistent() || !SceneIsLoaded(*w, scene)) return false;
    w->SetActiveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    World* w = World::Current();
    Scene* s = w ? w->GetSceneByName(name) : nullptr;
    return s && !s->IsPersistent() ? s : nullptr;
}

int SceneManager::SceneCount() {
    World* w = World::Current();
    if (!w) return 0;
    int n = 0;
    for (const auto& s : w->Scenes())
        if (!s->IsPersistent()) ++n;
    return n;
}

}  // namespace engine
