/*
 * Owns the scenes and game objects and runs them frame by frame. Step advances the clocks, then
 * goes through messages, starts, fixed steps, updates, routines and hooks, and frees queued
 * objects last. A component is woken when its object becomes active, waits in the start queue, and
 * enters the update passes after Start. Hooks may add, disable or destroy things at many points,
 * so list changes are deferred or leave empty slots, and flags are set before hooks run. Creation
 * order decides the order of starts and updates.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

World* World::current_ = nullptr;

World::World(WorldSettings settings)
    : settings_(settings), fixedDeltaTime_(settings.fixedDeltaTime), clock_(std::make_shared<SystemWallClock>()) {
    // Worlds nest: the newest is current and its destructor brings the previous one back, so they
    // have to be destroyed in reverse order of creation.
    previous_ = current_;
    current_ = this;
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "DontDestroyOnLoad";
    persistent->persistent_ = true;
    persistent->handle_ = -1;
    persistent_ = persistent.get();
    // The persistent scene goes in first and stays at the front. The destructor relies on this
    // when it unloads scenes from the back until one is left.
    scenes_.push_back(std::move(persistent));
    activeScene_ = CreateScene("Untitled");
}

// The world stays current until the last line, so hooks that run during teardown can still reach
// it through World::Get.
World::~World() {
    for (auto& s : routines_)
        if (!s->finished) {
            // Marked finished first, because destroying a coroutine runs the destructors of its
            // locals, and code called from there should find it over.
            s->finished = true;
            if (s->handle) s->handle.destroy();
            s->handle = {};
        }
    routines_.clear();
    // Tear every scene down with its hooks, persistent objects last.
    tearingDown_ = true;
    while (scenes_.size() > 1) UnloadScene(scenes_.back().get());
    while (!persistent_->roots_.empty()) DestroyNow(persistent_->roots_.back());
    creationOrder_.clear();
    // Waits made but never awaited hold captures that may point into this world.
    if (!previous_) WaitPayloads::Clear();
    current_ = previous_;
}

World& World::Get() {
    if (!current_) {
        std::fprintf(stderr, "engine: no World exists\n");
        std::abort();
    }
    return *current_;
}

// ---------------------------------------------------------------------------------------------
// Frames

void World::Step(float dt) {
    // A negative dt counts as 0, so time does not run backwards.
    if (dt < 0) dt = 0;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // The cap applies before the scale and not to unscaled time: with a cap of 0.1 and a scale of
    // 2, a dt of 0.5 gives a deltaTime_ of 0.2 while unscaledTime_ grows by 0.5.
    deltaTime_ = std::min(dt, settings_.maximumDeltaTime) * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;

    RunHooks(FramePhase::Input);
    DeliverMessages();
    RunStarts();

    // Fixed steps use up scaled time in equal portions: with a step of 0.02, a frame of 0.05 runs
    // two steps and carries 0.01 over. At time scale 0 nothing is added.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // Lets a sum that rounding left just short of a full step still count as one. The remainder
    // can then fall slightly below zero, which is why it is clamped after the loop.
    const double eps = 1e-7;
    while (fixedAccumulator_ + eps >= fixedDeltaTime_ && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        inFixed_ = true;
        RunPass(0);
        RunHooks(FramePhase::AfterFixedStep);
        inFixed_ = false;
        ++steps;
    }
    // When the step limit is hit, a backlog of more than one step is dropped, so a slow frame does
    // not burden the following ones. With a limit of 3 and a step of 0.02, a total of 0.1 leaves
    // 0.04, which becomes 0.
    if (steps == settings_.maxFixedStepsPerFrame && fixedAccumulator_ > fixedDeltaTime_) fixedAccumulator_ = 0;
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    // Components activated by messages were started above; this second run takes those activated
    // during the fixed steps, so they get Start before Update and join this frame's Update.
    RunStarts();
    RunHooks(FramePhase::BeforeUpdate);
    RunPass(1);
    // Routines are resumed twice a frame: with false here, between Update and LateUpdate, and with
    // true after the Render hooks.
    ResumeRoutines(false);
    RunPass(2);
    RunHooks(FramePhase::Render);
    ResumeRoutines(true);
    RunHooks(FramePhase::EndOfFrame);

    if (!timedDestroys_.empty()) {
        // Destroy only queues the object and runs no hooks, so this list does not change while it
        // is walked. Entries that came due, or whose target is already gone, are then dropped.
        for (auto& t : timedDestroys_)
            if (t.at <= time_)
                if (Object* o = t.target.Get()) Destroy(o);
        timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                            [&](const TimedDestroy& t) { return t.at <= time_ || !t.target; }),
                             timedDestroys_.end());
    }
    // Comes last, so an object destroyed during the frame stays valid for the code that runs
    // before this point.
    ProcessDestroys();
}

// The condition is tested before each frame and once more after the last, so no frame runs if it
// already holds, and at most maxFrames do.
bool World::StepUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(dt);
    }
    return done();
}

int World::AddHook(FramePhase phase, Hook hook) {
    int id = nextHookId_++;
    // The hook sits in its own allocation, so a hook that adds another may make the vector grow
    // without moving the function being run.
    hooks_.push_back({id, phase, std::make_unique<Hook>(std::move(hook))});
    return id;
}

void World::RemoveHook(int id) {
    if (hookDepth_ > 0) {
        // A run in progress still calls it (it was there when the run began); later runs skip it.
        for (auto& h : hooks_)
            if (h.id == id && h.removedAt == 0) {
                // Holds the number of the latest run. A hook removed during run 7 gets 7, is still
                // called in run 7, and is skipped from run 8 on.
                h.removedAt = hookRun_;
                hooksRemoved_ = true;
            }
        return;
    }
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const HookEntry& h) { return h.id == id; }),
                 hooks_.end());
}

void World::RunHooks(FramePhase phase) {
    if (hooks_.empty()) return;
    // The hooks there when the run begins, in the order they were added; one added meanwhile
    // waits for the next run.
    const uint64_t run = ++hookRun_;
    const size_t n = hooks_.size();
    struct Depth {
        World& w;
        explicit Depth(World& world) : w(world) { ++w.hookDepth_; }
        ~Depth() {
            // Only the end of the outermost run erases removed entries; earlier, the indices of
            // the runs still in progress would shift. Being a destructor, it also runs if a hook
            // throws.
            if (--w.hookDepth_ > 0 || !w.hooksRemoved_) return;
            w.hooksRemoved_ = false;
            w.hooks_.erase(std::remove_if(w.hooks_.begin(), w.hooks_.end(),
                                          [](const HookEntry& h) { return h.removedAt != 0; }),
                           w.hooks_.end());
        }
    } depth(*this);
    for (size_t i = 0; i < n; ++i) {
        const HookEntry& h = hooks_[i];
        if (h.phase != phase || (h.removedAt != 0 && h.removedAt < run)) continue;
        Hook& fn = *h.fn;  // the entry may move while it runs; the hook does not
        fn();
    }
}

// Merges the waiting components into the pass in creation order and squeezes out cleared slots:
// items 1, empty, 5 with pending 7, 3 become 1, 3, 5, 7. The items are already in order, so only
// the pending ones are sorted.
void World::FlushPass(PassList& list, int pass) {
    if (!list.dirty) return;
    list.dirty = false;
    std::vector<Component*> merged = std::move(list.spare);
    merged.clear();
    merged.reserve(list.items.size() + list.pending.size());
    std::sort(list.pending.begin(), list.pending.end(),
              [](Component* a, Component* b) { return a->creationOrder_ < b->creationOrder_; });
    size_t j = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        while (j < list.pending.size() && list.pending[j]->creationOrder_ < c->creationOrder_)
            merged.push_back(list.pending[j++]);
        merged.push_back(c);
    }
    while (j < list.pending.size()) merged.push_back(list.pending[j++]);
    list.pending.clear();
    // Slots have moved, so each component needs its new index; RemoveFromPasses clears the slot
    // found there.
    for (size_t i = 0; i < merged.size(); ++i) merged[i]->passIndex_[pass] = static_cast<int>(i);
    // The old array becomes the spare buffer for the next merge, which saves an allocation.
    list.spare = std::move(list.items);
    list.items = std::move(merged);
}

// Passes 0, 1 and 2 are FixedUpdate, Update and LateUpdate. A component added during the walk is
// first called in the next run of the same pass; one removed before its turn is not called, since
// its slot is empty.
void World::RunPass(int pass) {
    PassList& list = passes_[pass];
    FlushPass(list, pass);
    list.iterating = true;
    // Additions go to `pending`, so the vector is never reallocated while it is walked;
    // removals only clear a slot.
    const size_t n = list.items.size();
    Component* const* items = list.items.data();
    switch (pass) {
        case 0:
            for (size_t i = 0; i < n; ++i)
                if (Component* c = items[i]) c->FixedUpdate();
            break;
        case 1:
            for (size_t i = 0; i < n; ++i)
                if (Component* c = items[i]) c->Update();
            break;
        default:
            for (size_t i = 0; i < n; ++i)
                if (Component* c = items[i]) c->LateUpdate();
            break;
    }
    list.iterating = false;
}

void World::RunStarts() {
    // A Start may activate further components, which land in the emptied queue; the loop starts
    // them in the same call.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue = std::move(startSpare_);
        queue.clear();
        queue.swap(startQueue_);
        std::sort(queue.begin(), queue.end(),
                  [](Component* a, Component* b) { return a->creationOrder_ < b->creationOrder_; });
        for (Component* c : queue) {
            c->startQueued_ = false;
            // A component disabled while it waited is skipped here. With its queued flag cleared,
            // the next activation queues it again.
            if (!c->activeAndEnabled_ || c->startCalled_) continue;
            c->startCalled_ = true;
            c->Start();
            // Start may have disabled the component, so it joins the passes only if it is still
            // active.
            if (c->activeAndEnabled_) AddToPasses(c);
        }
        queue.clear();
        startSpare_ = std::move(queue);
    }
}

// ---------------------------------------------------------------------------------------------
// Components and activation

void World::OnComponentAttached(Component* c) {
    // This number orders starts and updates, so it must be set before the component can be queued.
    c->creationOrder_ = nextCreationOrder_++;
    if (!c->gameObject_->inBatch_) RefreshComponent(c);
}

// The new state is read from enabled_, which therefore has to be set before this call.
void World::SetComponentEnabled(Component* c, bool) {
    if (!c->gameObject_->inBatch_) RefreshComponent(c);
}

// Brings a component in line with its object's active state and its own enabled_ flag. Repeating
// the call changes nothing once they agree. Awake runs once, when the object is first active, even
// for a disabled component; OnEnable needs both.
void World::RefreshComponent(Component* c) {
    if (c->isTransform_ || c->IsDestroyPending()) return;
    GameObject* g = c->gameObject_;
    if (!g->activeInHierarchy_) {
        if (c->activeAndEnabled_) Deactivate(c);
        return;
    }
    if (!c->awakeCalled_) {
        // Set before the call, so a refresh triggered from inside Awake does not wake the
        // component twice.
        c->awakeCalled_ = true;
        c->Awake();
        if (!g->activeInHierarchy_ || c->IsDestroyPending()) return;
    }
    // Read after Awake, so a component that disables itself there never gets OnEnable for this
    // activation.
    bool should = c->enabled_;
    if (should && !c->activeAndEnabled_) Activate(c);
    else if (!should && c->activeAndEnabled_) Deactivate(c);
}

void World::Activate(Component* c) {
    // Set before the hook, so an OnEnable that disables its own component passes through
    // Deactivate; the check after it then stops the activation.
    c->activeAndEnabled_ = true;
    c->OnEnable();
    if (!c->activeAndEnabled_) return;
    // A component that has had its Start goes straight back to the passes; a new one waits in the
    // start queue first.
    if (c->startCalled_) {
        AddToPasses(c);
    } else if (!c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

// Updates and routines are stopped before OnDisable runs. An entry in the start queue stays, and
// RunStarts passes over it if the component is still inactive by then.
void World::Deactivate(Component* c) {
    c->activeAndEnabled_ = false;
    RemoveFromPasses(c);
    StopRoutinesOf(c);
    c->OnDisable();
}

void World::AddToPasses(Component* c) {
    for (int p = 0; p < 3; ++p) {
        // Bit p of the mask selects pass p, so a mask of 6 means Update and LateUpdate. An index
        // of -1 means the component is not in the pass, -2 that it waits in pending, and 0 or more
        // is its slot.
        if (!(c->passMask_ & (1 << p)) || c->passIndex_[p] != -1) continue;
        passes_[p].pending.push_back(c);
        passes_[p].dirty = true;
        c->passIndex_[p] = -2;
    }
}

void World::RemoveFromPasses(Component* c) {
    for (int p = 0; p < 3; ++p) {
        int idx = c->passIndex_[p];
        if (idx >= 0) {
            // The slot is cleared rather than erased, so the other indices stay right and a walk
            // in progress can go on. The next flush closes the gap.
            passes_[p].items[idx] = nullptr;
            passes_[p].dirty = true;
        } else if (idx == -2) {
            auto& pend = passes_[p].pending;
            pend.erase(std::remove(pend.begin(), pend.end(), c), pend.end());
        }
        c->passIndex_[p] = -1;
    }
}

void World::OnObjectActiveChanged(GameObject* g) {
    if (!g->inBatch_) RefreshHierarchy(g);
}

void World::RefreshHierarchy(GameObject* g) {
    Transform* parent = g->transform_->Parent();
    bool now = g->activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
    if (now == g->activeInHierarchy_ && now) {
        // Still active: only components may need their first activation (after a batch).
        for (size_t i = 0; i < g->components_.size(); ++i) RefreshComponent(g->components_[i].get());
    } else {
        // Set before the components are refreshed, because RefreshComponent reads it to choose
        // between waking and disabling.
        g->activeInHierarchy_ = now;
        // Index loop: hooks may add components.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            RefreshComponent(g->components_[i].get());
            if (g->activeInHierarchy_ != now) return;  // a hook flipped it again; that call handled the rest
        }
    }
    // A copy, because hooks run on the way down may add or move children.
    std::vector<Transform*> children = g->transform_->Children();
    for (Transform* child : children) RefreshHierarchy(child->GetGameObject());
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    // Batches nest and only the outermost end takes effect; an end without a begin is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<GameObject*> batch;
    // Swapped out first, so a batch opened by a hook below collects into an empty list.
    batch.swap(batchObjects_);
    for (GameObject* g : batch) g->inBatch_ = false;
    // Settle the active flags top-down first, then wake components in creation order.
    for (GameObject* g : batch) {
        Transform* parent = g->transform_->Parent();
        g->activeInHierarchy_ = g->activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
    }
    // An earlier Awake may destroy objects of the batch: their tokens say so.
    std::vector<LifeToken*> tokens;
    tokens.reserve(batch.size());
    for (GameObject* g : batch) {
        tokens.push_back(g->Token());
        // The added reference keeps the token readable after its object is freed, until the
        // release at the end.
        tokens.back()->AddRef();
    }
    for (size_t b = 0; b < batch.size(); ++b) {
        if (!tokens[b]->alive) continue;
        GameObject* g = batch[b];
        for (size_t i = 0; i < g->components_.size(); ++i) RefreshComponent(g->components_[i].get());
    }
    for (LifeToken* t : tokens) t->Release();
}

// ---------------------------------------------------------------------------------------------
// Objects and scenes

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* g = owned.get();
    g->world_ = this;
    g->components_.reserve(4);  // the transform and the few most objects have, in one block
    // The index this object is about to get in creationOrder_; Owns depends on the two agreeing.
    g->creationSlot_ = creationOrder_.size();
    creationOrder_.push_back(std::move(owned));
    if (batchDepth_ > 0) {
        g->inBatch_ = true;
        batchObjects_.push_back(g);
    }
    g->transform_ = g->AddComponent<Transform>();
    g->transform_->cachedTransform_ = g->transform_;
    if (parent) {
        g->scene_ = parent->GetGameObject()->scene_;
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        // A child takes over its parent's scene and active state at once; a new root goes to the
        // active scene.
        g->activeInHierarchy_ = parent->GetGameObject()->activeInHierarchy_;
    } else {
        // During teardown there may be no active scene left. Objects created by hooks then go to
        // the persistent scene, which is emptied last.
        AddRoot(g, activeScene_ ? activeScene_ : persistent_);
    }
    return g;
}

void World::AddRoot(GameObject* g, Scene* scene) {
    g->scene_ = scene;
    scene->roots_.push_back(g);
}

void World::RemoveRoot(GameObject* g) {
    if (!g->scene_) return;
    // Teardown takes the roots from the back: no walk over the others then.
    auto& r = g->scene_->roots_;
    if (!r.empty() && r.back() == g) r.pop_back();
    else if (auto it = std::find(r.begin(), r.end(), g); it != r.end()) r.erase(it);
}

void World::Reparent(Transform* child, Transform* oldParent, Transform* newParent) {
    GameObject* g = child->GetGameObject();
    if (oldParent) oldParent->DetachChild(child);
    else RemoveRoot(g);
    child->parent_ = newParent;
    // Must follow the new parent_, as world values kept under the old chain no longer hold.
    child->Changed();
    Scene* scene = g->scene_;
    if (newParent) {
        newParent->children_.push_back(child);
        scene = newParent->GetGameObject()->scene_;
    } else {
        // A child that becomes a root stays in the scene it was in.
        AddRoot(g, scene ? scene : activeScene_);
    }
    // The whole subtree lives in its root's scene.
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->scene_ = scene;
        for (Transform* c : cur->transform_->Children()) stack.push_back(c->GetGameObject());
    }
    // The active state depends on the parent, so the move may wake or disable the subtree; for an
    // object in an open batch this waits for EndBatch.
    OnObjectActiveChanged(g);
}

// Only marks and queues the object, which is freed when ProcessDestroys runs. A repeated call does
// nothing.
void World::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    if (auto* c = dynamic_cast<Component*>(object); c && c->isTransform_) {
        Log::Error("[World]: A transform can't be destroyed; destroy its game object instead.");
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return Destroy(object);
    // The delay counts in scaled time: 2 seconds at scale 0.5 take 4 unscaled ones, and at scale 0
    // the object stays. It is not marked as pending until it comes due, so Find still returns it.
    timedDestroys_.push_back({Ref<Object>(object), time_ + delaySeconds});
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        // An object that DestroyNow has already taken out of the list is no longer owned, so it is
        // not destroyed a second time.
        if (Owns(g)) DestroyNow(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (!c->isTransform_) DestroyComponentNow(c);
    }
}

void World::ProcessDestroys() {
    // Hooks may queue more objects while these are destroyed; the loop repeats, so they go in the
    // same call.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;  // went with a parent earlier in this loop
            DestroyImmediate(o);
        }
    }
}

// Compares the pointer at the object's recorded slot, so no search is needed. A released object
// carries the largest index, which fails the bounds test.
bool World::Owns(const GameObject* g) const {
    return g->creationSlot_ < creationOrder_.size() && creationOrder_[g->creationSlot_].get() == g;
}

// Buffers are handed out from a stack, so a DestroyNow started from a hook gets a list of its own.
std::vector<GameObject*> World::TakeScratch() {
    if (scratch_.empty()) return {};
    std::vector<GameObject*> v = std::move(scratch_.back());
    scratch_.pop_back();
    return v;
}

void World::ReturnScratch(std::vector<GameObject*> v) {
    v.clear();
    scratch_.push_back(std::move(v));
}

void World::CollectDestroy(GameObject* g, std::vector<GameObject*>& out) {
    // Each parent is listed before its children, so DestroyNow can disable in this order and free
    // in reverse.
    out.push_back(g);
    for (Transform* c : g->transform_->Children()) CollectDestroy(c->GetGameObject(), out);
}

void World::DestroyNow(GameObject* g) {
    std::vector<GameObject*> all = TakeScratch();
    CollectDestroy(g, all);
    // A new number for each call tells this call's objects from those of a nested one.
    const uint32_t mark = ++destroySerial_;
    for (GameObject* o : all) {
        o->destroyPending_ = true;
        o->destroyMark_ = mark;
    }
    // Disable top-down, then OnDestroy, then free children before parents.
    for (GameObject* o : all)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->activeAndEnabled_) Deactivate(c);
        }
    for (GameObject* o : all)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            StopRoutinesOf(c);
            RemoveFromPasses(c);
            // OnDestroy is paired with Awake: a component that was never woken does not get it.
            if (c->awakeCalled_) c->OnDestroy();
        }
    // Unlinked only after the hooks, so these can still reach the parent.
    if (Transform* p = g->transform_->Parent()) p->DetachChild(g->transform_);
    else RemoveRoot(g);
    // A later DestroyNow from a hook above marks its own objects, never these.
    auto gone = [mark](const GameObject* o) { return o->destroyMark_ == mark; };
    // The queue holds plain pointers, which would be left dangling once the objects are deleted
    // below.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [&](Component* c) { return gone(c->gameObject_); }),
                      startQueue_.end());
    batchObjects_.erase(std::remove_if(batchObjects_.begin(), batchObjects_.end(), gone), batchObjects_.end());
    constexpr size_t kReleased = static_cast<size_t>(-1);
    for (GameObject* o : all)
        if (Owns(o)) {
            // Gives up ownership without deleting and leaves an empty slot, so the slots of the
            // other objects stay valid.
            creationOrder_[o->creationSlot_].release();
            o->creationSlot_ = kReleased;
            ++creationHoles_;
        }
    // Compacts only when more than 64 slots, and more than half of the list, are empty: 100 holes
    // in 180 entries qualify, 100 in 300 do not.
    if (creationHoles_ > 64 && creationHoles_ * 2 > creationOrder_.size()) CompactCreationOrder();
    // Children before parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->creationSlot_ == kReleased) delete *it;
    ReturnScratch(std::move(all));
}

void World::CompactCreationOrder() {
    size_t kept = 0;
    for (auto& g : creationOrder_)
        if (g) {
            g->creationSlot_ = kept;
            // Entries keep their order, so A, empty, B becomes A, B and B's slot changes from 2 to
            // 1. Before the first hole an entry is moved onto itself, which unique_ptr's move
            // assignment leaves intact.
            creationOrder_[kept++] = std::move(g);
        }
    creationOrder_.resize(kept);
    creationHoles_ = 0;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->activeAndEnabled_) Deactivate(c);
    c->destroyPending_ = true;
    StopRoutinesOf(c);
    RemoveFromPasses(c);
    if (c->awakeCalled_) c->OnDestroy();
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
    auto& comps = g->components_;
    // Erasing the owning pointer frees the component, so c must not be used after this.
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; }), comps.end());
}

void World::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    if (g->transform_->Parent()) {
        Log::Warning("[World]: DontDestroyOnLoad only works for root objects; its root is kept instead.");
        g = g->transform_->Root()->GetGameObject();
    }
    if (g->scene_ == persistent_) return;
    RemoveRoot(g);
    // Unloading a scene destroys that scene's roots, so moving the root out is what saves the
    // whole subtree.
    AddRoot(g, persistent_);
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->scene_ = persistent_;
        for (Transform* c : cur->transform_->Children()) stack.push_back(c->GetGameObject());
    }
}

// Returns the earliest created match and passes over inactive objects and those waiting to be
// destroyed. It walks the whole list when nothing matches.
GameObject* World::Find(std::string_view name) const {
    for (const auto& g : creationOrder_)
        if (g && g->activeInHierarchy_ && !g->destroyPending_ && g->name_ == name) return g.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAll(const std::function<bool(GameObject*)>& pred, bool includeInactive) const {
    std::vector<GameObject*> out;
    // Objects made by the predicate are not visited.
    std::vector<GameObject*> snapshot;
    snapshot.reserve(creationOrder_.size());
    for (const auto& g : creationOrder_) snapshot.push_back(g.get());
    for (GameObject* g : snapshot) {
        if (!g || g->destroyPending_ || (!includeInactive && !g->activeInHierarchy_)) continue;
        if (pred(g)) out.push_back(g);
    }
    return out;
}

Scene* World::CreateScene(std::string name, std::string path) {
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->path_ = std::move(path);
    s->handle_ = nextSceneHandle_++;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    // The pointer stays valid while scenes_ grows, since each scene has its own allocation;
    // UnloadScene ends it.
    return raw;
}

void World::SetActiveScene(Scene* scene) {
    // A null or persistent scene is ignored and the active one stays.
    if (scene && !scene->persistent_) activeScene_ = scene;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene->persistent_) return;
    while (!scene->roots_.empty()) DestroyNow(scene->roots_.back());
    scene->loaded_ = false;
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // There is no break, so the last remaining ordinary scene becomes active.
        for (auto& s : scenes_)
            if (s.get() != scene && !s->persistent_) activeScene_ = s.get();
    }
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; }),
                  scenes_.end());
    // Outside teardown a fresh scene takes the place of the last one. During teardown it would
    // keep the destructor's loop from ending.
    if (!activeScene_ && !tearingDown_) activeScene_ = CreateScene("Untitled");
}

// ---------------------------------------------------------------------------------------------
// Messages

void World::SendMessage(std::string objectName, std::string method, std::string text) {
    messages_.push_back({std::move(objectName), std::move(method), std::move(text), frameCount_});
}

void World::DeliverMessages() {
    if (messages_.empty()) return;
    std::vector<QueuedMessage> due;
    std::vector<QueuedMessage> later;
    // A message waits for a later frame than the one it was sent in: sent in frame 7, it is
    // delivered in frame 8.
    for (auto& m : messages_) (m.frame < frameCount_ ? due : later).push_back(std::move(m));
    // Done before delivery, so messages sent by the receivers join the waiting list and are not
    // lost.
    messages_.swap(later);
    for (auto& m : due) {
        GameObject* g = Find(m.objectName);
        if (!g) {
            Log::WarningF("[Messages]: No object named '{}' for message '{}'; dropped.", m.objectName, m.method);
            continue;
        }
        bool handled = false;
        // Turns empty if a handler destroys the object, which ends the loop before its components
        // are touched again.
        Ref<GameObject> keep(g);
        // HandleMessage stands left of the ||, so each component gets the message even after
        // another has handled it.
        for (size_t i = 0; keep && i < g->components_.size(); ++i)
            handled = g->components_[i]->HandleMessage(m.method, m.text) || handled;
        if (!handled)
            Log::WarningF("[Messages]: '{}' has no receiver for message '{}'; dropped.", m.objectName, m.method);
    }
}

// ---------------------------------------------------------------------------------------------
// Application

void World::SetApplicationFocus(bool focused) {
    // Stored before the callbacks, so they run with the new state in place.
    focused_ = focused;
    for (GameObject* g : FindAll([](GameObject*) { return true; })) {
        Ref<GameObject> keep(g);
        for (size_t i = 0; keep && i < g->components_.size(); ++i)
            if (g->components_[i]->activeAndEnabled_) g->components_[i]->OnApplicationFocus(focused);
    }
}

// Only tells the active components; no flag is kept and Step is not held back, so stopping the
// frames is up to the caller.
void World::SetApplicationPause(bool paused) {
    for (GameObject* g : FindAll([](GameObject*) { return true; })) {
        Ref<GameObject> keep(g);
        for (size_t i = 0; keep && i < g->components_.size(); ++i)
            if (g->components_[i]->activeAndEnabled_) g->components_[i]->OnApplicationPause(paused);
    }
}

}  // namespace engine
