#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Frame phases in which platform layers (input, physics, render) hook into a frame.
enum class FramePhase {
    Input,           // first thing in a frame
    AfterFixedStep,  // after each fixed update pass: trigger events
    BeforeUpdate,    // after the fixed steps, before Update
    Render,          // after LateUpdate
    EndOfFrame,      // after render and end-of-frame routines, before deferred destroys
};

struct WorldSettings {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 5;  // a slow frame cannot spiral
    float maximumDeltaTime = 1.0f / 3.0f;
};

// The running game: scenes, objects, the frame loop and its passes, time, routines and queued
// messages. One world is current at a time (static accessors such as Time read it); tests make
// their own and step it frame by frame.
class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }
    static World& Get();

    // --- Frames -------------------------------------------------------------------------
    // Runs one frame with the given unscaled delta time in seconds.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float unscaledDelta) {
        for (int i = 0; i < frames; ++i) Step(unscaledDelta);
    }
    // Steps until the predicate holds or maxFrames pass; true if it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, float unscaledDelta = 1.0f / 60.0f);
    using Hook = std::function<void()>;
    int AddHook(FramePhase phase, Hook hook);
    void RemoveHook(int id);

    // --- Time ---------------------------------------------------------------------------
    // Inside a fixed step: the fixed step, and the real time one fixed step stands for.
    float DeltaTime() const { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const {
        if (!inFixed_) return unscaledDeltaTime_;
        return timeScale_ > 0 ? fixedDeltaTime_ / timeScale_ : fixedDeltaTime_;
    }
    double Time() const { return inFixed_ ? fixedTime_ : time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
    int64_t FrameCount() const { return frameCount_; }
    bool InFixedTimeStep() const { return inFixed_; }
    const WallClock& Clock() const { return *clock_; }
    void SetClock(std::shared_ptr<WallClock> clock) { clock_ = std::move(clock); }

    // --- Objects ------------------------------------------------------------------------
    // A new active object in the active scene (or under parent).
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred to the end of the frame; children and components go with the object.
    void Destroy(Object* object);
    void Destroy(Object* object, float delaySeconds);
    // Now, with OnDisable/OnDestroy; for loaders and teardown, not for game code mid-pass.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindAll(const std::function<bool(GameObject*)>& pred, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        FindAll(
            [&](GameObject* g) {
                if (!found) found = g->GetComponent<T>();
                return false;
            },
            includeInactive);
        return found;
    }
    size_t ObjectCount() const { return creationOrder_.size() - creationHoles_; }

    // Objects created between BeginBatch and EndBatch get Awake/OnEnable only at EndBatch, in
    // creation order, after the loader has set every field and resolved every reference.
    void BeginBatch();
    void EndBatch();

    // --- Scenes -------------------------------------------------------------------------
    Scene* CreateScene(std::string name, std::string path = {});
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    Scene* PersistentScene() const { return persistent_; }
    Scene* GetSceneByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    // Destroys every root object of the scene (at once, with their hooks) and forgets it.
    void UnloadScene(Scene* scene);

    // --- Messages -----------------------------------------------------------------------
    // Queued; delivered at the start of a later frame to the handlers registered under
    // `method` on the components of the first active object named `objectName`.
    void SendMessage(std::string objectName, std::string method, std::string text);
    size_t PendingMessages() const { return messages_.size(); }

    // --- Application --------------------------------------------------------------------
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);
    bool HasFocus() const { return focused_; }

    // --- Routines (used by Component) ---------------------------------------------------
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(Component* host);
    size_t RunningRoutineCount() const;

    // --- Internals used by GameObject and Component -------------------------------------
    void OnComponentAttached(Component* c);
    void SetComponentEnabled(Component* c, bool enabled);
    void OnObjectActiveChanged(GameObject* g);
    void Reparent(Transform* child, Transform* oldParent, Transform* newParent);

private:
    struct PassList {
        std::vector<Component*> items;
        bool dirty = false;
        bool iterating = false;
        std::vector<Component*> pending;
        std::vector<Component*> spare;  // the last list's buffer, reused by the next merge
    };
    struct QueuedMessage {
        std::string objectName, method, text;
        int64_t frame;
    };
    struct TimedDestroy {
        Ref<Object> target;
        double at;
    };

    void RunPass(int pass);
    void FlushPass(PassList& list, int pass);
    void RunStarts();
    void ResumeRoutines(bool endOfFrame);
    void ResumeOne(RoutineState& s);
    bool WaitSatisfied(const RoutineState& s) const;
    void DeliverMessages();
    void ProcessDestroys();
    void RunHooks(FramePhase phase);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void RefreshComponent(Component* c);
    void RefreshHierarchy(GameObject* g);
    void AddToPasses(Component* c);
    void RemoveFromPasses(Component* c);
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void CollectDestroy(GameObject* g, std::vector<GameObject*>& out);
    bool Owns(const GameObject* g) const;
    void RemoveRoot(GameObject* g);
    void CompactCreationOrder();
    void AddRoot(GameObject* g, Scene* scene);
    void FinishRoutine(RoutineState& s);
    void StopRoutine(RoutineState& s);
    std::vector<GameObject*> TakeScratch();
    void ReturnScratch(std::vector<GameObject*> v);

    static World* current_;
    World* previous_ = nullptr;

    WorldSettings settings_;
    float fixedDeltaTime_;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixed_ = false;
    bool focused_ = true;
    bool tearingDown_ = false;
    std::shared_ptr<WallClock> clock_;

    // Owns the objects, in creation order (for Find). A destroyed object leaves an empty slot,
    // so a destroy costs only its own objects; the slots are closed up once they are half the
    // list.
    std::vector<std::unique_ptr<GameObject>> creationOrder_;
    size_t creationHoles_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneHandle_ = 1;
    uint64_t nextCreationOrder_ = 1;

    PassList passes_[3];
    std::vector<Component*> startQueue_;
    std::vector<Component*> startSpare_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    int batchDepth_ = 0;
    std::vector<GameObject*> batchObjects_;
    uint32_t destroySerial_ = 0;  // marks the objects of one DestroyNow call
    // Buffers of finished destroy walks; a walk may start another from a hook.
    std::vector<std::vector<GameObject*>> scratch_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextRoutineOrder_ = 1;

    std::vector<QueuedMessage> messages_;

    struct HookEntry {
        int id;
        FramePhase phase;
        std::unique_ptr<Hook> fn;  // stays put while the list grows under a running hook
        uint64_t removedAt = 0;    // the hook run during which it was removed; 0: still there
    };
    std::vector<HookEntry> hooks_;
    int nextHookId_ = 1;
    uint64_t hookRun_ = 0;  // counts hook runs
    int hookDepth_ = 0;     // hook runs on the stack: removals wait until none is
    bool hooksRemoved_ = false;
};

}  // namespace engine
