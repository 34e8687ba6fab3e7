/*
 * Advances time-driven cases in three independent loops, whose state sits in one static object
 * shared by the static operations and the component's passes. A started case is appended to the
 * slot array of its loop, and passes of that loop then step it, fire its completion callback and
 * queue it for removal. Kills are queued rather than applied, so a killed case keeps its slot
 * until the walk is over. The holes this leaves are closed before the next walk or the next add,
 * which keeps the occupied slots packed below the count whenever a walk begins.
 */
#include "framework/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "framework/tween/TweenCaseCollection.h"

namespace Brightwell {

namespace {

constexpr int kGrowStep = 50;

struct RunnerState {
    engine::Ref<Tween> instance;
    // Indexed by the numeric value of TweenType: 0 is update, 1 is fixed, 2 is late. kLoopNames,
    // Init and the per-loop accessors depend on the same order.
    TweenLoop loops[3];
    std::shared_ptr<TweenCaseCollection> collection;
    bool collecting = false;
    // Cases dropped by DestroyObject/Init/ResetState while a pass is walking them are kept
    // here until the pass has finished with them.
    int passDepth = 0;
    std::vector<std::shared_ptr<TweenCase>> retired;
};

RunnerState g;

const char* const kLoopNames[3] = {"update", "fixed", "late"};

// Callers must test the result: a number cast to TweenType that lies outside 0..2, such as 3 or
// -1, gives nullptr.
TweenLoop* LoopOf(TweenType type) {
    auto i = static_cast<int32_t>(type);
    return i >= 0 && i < 3 ? &g.loops[i] : nullptr;
}

// Empties the slots; mid-pass the cases stay alive until the pass ends.
void DropSlots(TweenLoop& loop) {
    for (auto& slot : loop.tweens) {
        if (!slot) continue;
        if (g.passDepth > 0) g.retired.push_back(std::move(slot));
        slot = nullptr;
    }
}

// Closes the holes so that slots 0 to tweensCount - 1 are occupied again. It costs nothing to call
// without a hole: reorganizeFromID is then -1 and only the flag is cleared.
void Reorganize(TweenLoop& loop) {
    if (loop.tweensCount < 1) {
        loop.reorganizeFromID = -1;
        loop.maxActiveLookupID = -1;
        loop.requiresActiveReorganization = false;
        return;
    }
    const int from = loop.reorganizeFromID;
    if (from < 0) {
        loop.requiresActiveReorganization = false;
        return;
    }
    // The lowest hole is the topmost used slot, so no case lies above it and lowering the maximum
    // is enough.
    if (from == loop.maxActiveLookupID) {
        --loop.maxActiveLookupID;
        loop.reorganizeFromID = -1;
        loop.requiresActiveReorganization = false;
        return;
    }
    // Slide every case above the lowest hole down over the holes, keeping their order.
    const int last = std::min(loop.maxActiveLookupID, static_cast<int>(loop.tweens.size()) - 1);
    // With slots [A, -, C, -, E], from is 1 and last is 4: C moves to slot 1, E to slot 2, and the
    // new maximum is 2. activeId has to follow each move, because RemoveCase finds the slot
    // through it.
    int write = from;
    for (int read = from; read <= last; ++read) {
        auto& slot = loop.tweens[static_cast<size_t>(read)];
        if (!slot) continue;
        if (read != write) {
            slot->activeId = write;
            loop.tweens[static_cast<size_t>(write)] = std::move(slot);
            slot = nullptr;
        }
        ++write;
    }
    loop.maxActiveLookupID = write - 1;
    loop.reorganizeFromID = -1;
    loop.requiresActiveReorganization = false;
}

// Leaves a hole and shifts nothing. reorganizeFromID keeps the minimum, so removing slots 4, 1 and
// 3 leaves it at 1 and a single later compaction covers the three holes.
void RemoveCase(TweenLoop& loop, TweenCase& c) {
    const int slot = c.activeId;
    c.activeId = -1;
    // A case cleared by DestroyObject or never started holds no slot (or a stale number that
    // may now belong to a new case): only the case's own slot is emptied.
    if (slot < 0 || slot >= static_cast<int>(loop.tweens.size())) return;
    if (loop.tweens[static_cast<size_t>(slot)].get() != &c) return;
    loop.requiresActiveReorganization = true;
    if (loop.reorganizeFromID == -1 || loop.reorganizeFromID > slot) loop.reorganizeFromID = slot;
    loop.tweens[static_cast<size_t>(slot)] = nullptr;
    if (loop.tweensCount > 0) --loop.tweensCount;
    loop.hasActiveTweens = loop.tweensCount > 0;
}

void RemoveKilled(TweenLoop& loop) {
    if (loop.killingTweens.empty()) return;
    loop.removing.swap(loop.killingTweens);
    for (auto it = loop.removing.rbegin(); it != loop.removing.rend(); ++it) RemoveCase(loop, **it);
    loop.removing.clear();  // the last references of finished cases usually go here
}

// Walks first and removes afterwards, so slot numbers stay put while callbacks run. Cases killed
// between passes also wait here: they still count as occupied, which keeps hasActiveTweens true
// until this pass takes them out.
void RunPass(TweenLoop& loop) {
    ++loop.framesCount;
    if (!loop.hasActiveTweens) return;
    if (loop.requiresActiveReorganization) Reorganize(loop);

    // Inside the fixed pass these are the fixed step and its real-time length.
    const float deltaTime = engine::Time::DeltaTime();
    const float unscaledDeltaTime = engine::Time::UnscaledDeltaTime();
    const bool frozen = engine::Time::TimeScale() == 0.0f;

    ++g.passDepth;
    // The count is read again for every slot: cases started during the pass are advanced too.
    for (int i = 0; i < loop.tweensCount && i < static_cast<int>(loop.tweens.size()); ++i) {
        // A raw pointer, not a reference to the slot: a callback may start a case and make the
        // array grow, which would leave a slot reference dangling. The case itself stays alive
        // through its slot or through the retired list.
        TweenCase* c = loop.tweens[static_cast<size_t>(i)].get();
        if (!c) continue;
        // Checked before the pause and time scale tests, so a case that is no longer valid is
        // killed even while it is paused or frozen.
        if (!c->Validate()) {
            c->Kill();
            continue;
        }
        if (!c->isActive || c->isPaused) continue;

        float step;
        if (c->isUnscaled) {
            step = unscaledDeltaTime;
        } else {
            // Skipping differs from stepping by zero: NextState completes a case of zero duration
            // whatever the step is.
            if (frozen) continue;  // a pause by time scale freezes scaled cases, delays included
            step = deltaTime;
        }

        // With a delay of 0.1 and steps of 0.04, currentDelay reaches 0.04, 0.08 and 0.12 in three
        // passes, and the fourth is the first to make progress.
        if (c->delay > 0 && c->delay > c->currentDelay) {
            // The pass that uses the delay up makes no progress; the overshoot is dropped.
            c->currentDelay += step;
        } else {
            c->NextState(step);
            c->Invoke(step);
        }

        // Tested after the delay branch too, so a case on which Complete() was called finishes in
        // this pass even if its delay is still running.
        if (c->isCompleted) {
            c->DefaultComplete();
            if (c->onCompleteCallback) {
                // Moved out and cleared before the call, so the case no longer holds the callback
                // while it runs.
                TweenCallback call = std::move(c->onCompleteCallback);
                c->onCompleteCallback = nullptr;
                call();
            }
            // Comes after the callback and is harmless if the callback has already killed the
            // case, since a second Kill() queues nothing.
            c->Kill();
        }
    }
    --g.passDepth;

    RemoveKilled(loop);
    // Only the outermost pass may release these, because an enclosing walk can still hold a
    // pointer to one of them.
    if (g.passDepth == 0 && !g.retired.empty()) g.retired.clear();
}

// Gives the loop a fresh array of empty slots; a negative length counts as 0. A walk in progress
// ends by itself, as it reads the count again for each slot. framesCount is left alone, so Init
// does not restart it.
void ResetLoop(TweenLoop& loop, int length) {
    DropSlots(loop);
    if (g.passDepth > 0)
        for (auto& c : loop.killingTweens) g.retired.push_back(std::move(c));
    loop.killingTweens.clear();
    loop.tweens.assign(static_cast<size_t>(std::max(length, 0)), nullptr);
    loop.tweensCount = 0;
    loop.hasActiveTweens = false;
    loop.requiresActiveReorganization = false;
    loop.reorganizeFromID = -1;
    loop.maxActiveLookupID = -1;
}

template <class Fn>
void ForEachLive(TweenLoop& loop, Fn fn) {
    // Every slot, not just those below the count: after removals and before the next
    // compaction live cases can sit above it. Indexed, since a kill may start new cases.
    for (size_t i = 0; i < loop.tweens.size(); ++i)
        if (TweenCase* c = loop.tweens[i].get()) fn(*c);
}

}  // namespace

void Tween::Awake() {
    if (!g.instance) g.instance = this;
}

// The loops are shared static state and the passes do not compare this component with the
// instance, so a second runner would advance the same cases twice.
void Tween::FixedUpdate() { RunPass(g.loops[static_cast<int>(TweenType::FixedUpdate)]); }
void Tween::Update() { RunPass(g.loops[static_cast<int>(TweenType::Update)]); }
void Tween::LateUpdate() { RunPass(g.loops[static_cast<int>(TweenType::LateUpdate)]); }

void Tween::Init(int updateCount, int fixedCount, int lateCount, bool logs) {
    systemLogs = logs;
    ResetLoop(g.loops[0], updateCount);
    ResetLoop(g.loops[1], fixedCount);
    ResetLoop(g.loops[2], lateCount);
}

Tween* Tween::Instance() { return g.instance.Get(); }

void Tween::AddTween(const std::shared_ptr<TweenCase>& tweenCase, TweenType type) {
    if (!tweenCase) return;
    if (TweenLoop* loop = LoopOf(type)) {
        // An array of length 0, as ResetState leaves it, grows to 50 slots on the first add and
        // logs the warning.
        if (static_cast<int>(loop->tweens.size()) <= loop->tweensCount) {
            loop->tweens.resize(loop->tweens.size() + kGrowStep);
            engine::Log::WarningF(
                "[Tween]: The amount of the tweens ({}) was adjusted. Current size - {}. Change the default amount to "
                "prevent performance leak!",
                kLoopNames[static_cast<int>(type)], loop->tweens.size());
        }
        // The new slot number is the count, which is free only without holes: in [A, -, C] the
        // count is 2, and the add would overwrite C. Compaction moves C to slot 1 first.
        if (loop->requiresActiveReorganization) Reorganize(*loop);

        tweenCase->isActive = true;
        const int slot = loop->tweensCount;
        tweenCase->activeId = slot;
        loop->maxActiveLookupID = slot;
        loop->tweens[static_cast<size_t>(slot)] = tweenCase;
        loop->hasActiveTweens = true;
        ++loop->tweensCount;
    }
    // Outside the loop check, so a case whose type matches no loop still joins the active
    // collection.
    if (g.collecting && g.collection) g.collection->AddTween(tweenCase);
}

// The loop is looked up from the case's current tweenType, so that has to be the loop the case was
// started in. The queue shares ownership, which keeps the case alive until it is removed.
void Tween::QueueKill(TweenCase& tweenCase) {
    TweenLoop* loop = LoopOf(tweenCase.tweenType);
    if (!loop) return;
    if (auto self = tweenCase.weak_from_this().lock()) loop->killingTweens.push_back(std::move(self));
}

std::shared_ptr<TweenCaseDefault> Tween::DelayedCall(float delay, TweenCallback callback, bool unscaledTime,
                                                     TweenType tweenType) {
    // Written as a negated comparison so that NaN takes this branch as well as zero and negative
    // delays.
    if (!(delay > 0)) {
        if (callback) callback();
        return nullptr;
    }
    auto c = std::make_shared<TweenCaseDefault>();
    // The wait is the case's duration, not its delay field, so the callback fires as an ordinary
    // completion.
    c->duration = delay;
    c->isUnscaled = unscaledTime;
    c->tweenType = tweenType;
    c->OnComplete(std::move(callback));
    c->StartTween();
    return c;
}

std::shared_ptr<TweenCaseNextFrame> Tween::NextFrame(TweenCallback callback, int framesOffset, bool unscaledTime,
                                                     TweenType tweenType) {
    std::shared_ptr<TweenCaseNextFrame> c;
    switch (tweenType) {
        case TweenType::Update:
            c = std::make_shared<TweenCaseUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        case TweenType::FixedUpdate:
            c = std::make_shared<TweenCaseFixedUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        case TweenType::LateUpdate:
            c = std::make_shared<TweenCaseLateUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        // The callback is discarded here without being called.
        default: return nullptr;
    }
    c->isUnscaled = unscaledTime;
    c->tweenType = tweenType;
    c->StartTween();
    return c;
}

std::shared_ptr<TweenCaseFloat> Tween::DoFloat(float startValue, float resultValue, float time,
                                               TweenCaseFloat::TweenFloatCallback callback, bool unscaledTime,
                                               TweenType tweenType) {
    auto c = std::make_shared<TweenCaseFloat>(startValue, resultValue, std::move(callback));
    c->duration = time;
    c->isUnscaled = unscaledTime;
    // Set before StartTween, which picks the loop from it. A case started during that loop's own
    // pass can already be advanced in the same pass.
    c->tweenType = tweenType;
    c->StartTween();
    return c;
}

std::shared_ptr<TweenCaseColor> Tween::DoColor(engine::Color startValue, engine::Color resultValue, float time,
                                               TweenCaseColor::TweenColorCallback callback, bool unscaledTime,
                                               TweenType tweenType) {
    auto c = std::make_shared<TweenCaseColor>(startValue, resultValue, std::move(callback));
    c->duration = time;
    c->isUnscaled = unscaledTime;
    c->tweenType = tweenType;
    c->StartTween();
    return c;
}

std::shared_ptr<TweenCaseCondition> Tween::DoWaitForCondition(TweenCaseCondition::TweenConditionCallback callback,
                                                              bool unscaledTime, TweenType tweenType) {
    auto c = std::make_shared<TweenCaseCondition>(std::move(callback));
    c->isUnscaled = unscaledTime;
    c->tweenType = tweenType;
    c->StartTween();
    return c;
}

engine::RoutineHandle Tween::InvokeCoroutine(engine::Routine routine) {
    Tween* runner = Instance();
    if (!runner) {
        engine::Log::Error("[Tween]: The tween runner is missing! Add the Tween module to the project init settings.");
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

void Tween::StopCustomCoroutine(const engine::RoutineHandle& handle) {
    if (Tween* runner = Instance()) runner->StopRoutine(handle);
}

// Sets a flag on the cases present now; cases started later run normally. Resume likewise clears
// the flag of cases that were paused one by one.
void Tween::Pause(TweenType type) {
    if (TweenLoop* loop = LoopOf(type)) ForEachLive(*loop, [](TweenCase& c) { c.isPaused = true; });
}

void Tween::Resume(TweenType type) {
    if (TweenLoop* loop = LoopOf(type)) ForEachLive(*loop, [](TweenCase& c) { c.isPaused = false; });
}

void Tween::PauseAll() {
    Pause(TweenType::Update);
    Pause(TweenType::FixedUpdate);
    Pause(TweenType::LateUpdate);
}

void Tween::ResumeAll() {
    Resume(TweenType::Update);
    Resume(TweenType::FixedUpdate);
    Resume(TweenType::LateUpdate);
}

// Marks and queues the cases; their slots and the count change at the end of the loop's next pass.
void Tween::Remove(TweenType type) {
    if (TweenLoop* loop = LoopOf(type)) ForEachLive(*loop, [](TweenCase& c) { c.Kill(); });
}

void Tween::RemoveAll() {
    Remove(TweenType::Update);
    Remove(TweenType::FixedUpdate);
    Remove(TweenType::LateUpdate);
}

// Cases are dropped without Kill(), so no completion callback runs. One that is still held
// elsewhere keeps isActive set, and StartTween will not start it again.
void Tween::DestroyObject() {
    if (Tween* runner = Instance()) runner->StopAllRoutines();
    // Kill lists, holes and flags are left as they are; removals check slot ownership, so a
    // stale case can never empty a new case's slot or drive a count below zero.
    for (TweenLoop& loop : g.loops) {
        DropSlots(loop);
        loop.tweensCount = 0;
    }
}

// Collections do not nest: a second call replaces the current one, and later cases join the new
// one.
void Tween::BeginTweenCaseCollection() {
    g.collection = std::make_shared<TweenCaseCollection>();
    g.collecting = true;
}

void Tween::EndTweenCaseCollection() {
    g.collecting = false;
    g.collection = nullptr;
}

// Returns a reference to the runner's own pointer, which EndTweenCaseCollection empties. Copy the
// pointer before ending the collection if it is needed afterwards.
const std::shared_ptr<TweenCaseCollection>& Tween::ActiveTweenCaseCollection() { return g.collection; }

int Tween::UpdateFramesCount() { return g.loops[0].framesCount; }
int Tween::FixedUpdateFramesCount() { return g.loops[1].framesCount; }
int Tween::LateUpdateFramesCount() { return g.loops[2].framesCount; }
// The whole slot array, empty slots included, so readers must check each entry for null.
const std::vector<std::shared_ptr<TweenCase>>& Tween::UpdateTweens() { return g.loops[0].tweens; }
const std::vector<std::shared_ptr<TweenCase>>& Tween::FixedTweens() { return g.loops[1].tweens; }
const std::vector<std::shared_ptr<TweenCase>>& Tween::LateTweens() { return g.loops[2].tweens; }

const TweenLoop* Tween::Loop(TweenType type) { return LoopOf(type); }

void Tween::ReorganizeUpdateActiveTweens() { Reorganize(g.loops[0]); }
void Tween::ReorganizeFixedUpdateActiveTweens() { Reorganize(g.loops[1]); }
void Tween::ReorganizeLateUpdateActiveTweens() { Reorganize(g.loops[2]); }

void Tween::ResetState() {
    for (TweenLoop& loop : g.loops) {
        ResetLoop(loop, 0);
        loop.framesCount = 0;
    }
    g.collection = nullptr;
    g.collecting = false;
    // Lets the next runner to wake become the instance.
    g.instance = nullptr;
}

namespace {
// The constant exists for its initialiser, which registers ResetState during static
// initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("Tween", &Tween::ResetState, engine::ProcessState::Runners);
}  // namespace

}  // namespace Brightwell
