#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/tween/TweenCase.h"
#include "framework/tween/TweenCaseCollection.h"
#include "framework/tween/TweenCaseColor.h"
#include "framework/tween/TweenCaseCondition.h"
#include "framework/tween/TweenCaseDefault.h"
#include "framework/tween/TweenCaseFloat.h"
#include "framework/tween/TweenCaseNextFrame.h"

namespace Brightwell {

// State of one runner loop. The slot array is preallocated and only grows; cases keep their
// order, holes are closed by an order-keeping compaction, and removals wait for the end of a
// pass so the array never shifts while it is walked.
struct TweenLoop {
    std::vector<std::shared_ptr<TweenCase>> tweens;
    int tweensCount = 0;           // live cases
    bool hasActiveTweens = false;  // the pass is skipped while false
    bool requiresActiveReorganization = false;
    int reorganizeFromID = -1;                              // lowest hole since the last compaction
    int maxActiveLookupID = -1;                             // highest slot that may hold a case
    std::vector<std::shared_ptr<TweenCase>> killingTweens;  // in kill order
    int framesCount = 0;                                    // passes since start, empty ones included
    // Swapped with killingTweens at the end of a pass, so that kills made while the removed
    // cases are released land in a fresh list. Never allocates once warmed up.
    std::vector<std::shared_ptr<TweenCase>> removing;
};

// The tween runner: the one time-driven animation service. A single component on the
// initialiser's object (which survives scene changes); every operation is static. Three
// independent loops run in the component's FixedUpdate, Update and LateUpdate passes; the
// runner is created at boot before any game component, so its passes run first in each pass.
//
// Static state: the first runner to wake becomes the instance; it is replaced only once it has
// been destroyed (tests make a new world per case). ResetState() returns everything to its
// first-use state; tests call it between cases. DestroyObject() empties the loops only.
class Tween final : public engine::Component {
public:
    using TweenCallback = Brightwell::TweenCallback;

    bool systemLogs = false;  // kept from the init module; nothing reads it

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    // Creates the three slot arrays with these lengths; the loops start empty.
    void Init(int updateCount, int fixedCount, int lateCount, bool systemLogs);

    static Tween* Instance();

    // Puts a started case into a loop; a value other than the three puts it in none.
    static void AddTween(const std::shared_ptr<TweenCase>& tweenCase, TweenType type);

    // Calls back once the delay has run out (in the pass in which it does). A delay that is
    // not positive calls back at once and returns no case.
    static std::shared_ptr<TweenCaseDefault> DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false,
                                                         TweenType tweenType = TweenType::Update);
    // Calls back framesOffset passes of the chosen loop later; no case for another loop value.
    static std::shared_ptr<TweenCaseNextFrame> NextFrame(TweenCallback callback, int framesOffset = 1,
                                                         bool unscaledTime = false,
                                                         TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCaseFloat> DoFloat(float startValue, float resultValue, float time,
                                                   TweenCaseFloat::TweenFloatCallback callback,
                                                   bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCaseColor> DoColor(engine::Color startValue, engine::Color resultValue, float time,
                                                   TweenCaseColor::TweenColorCallback callback,
                                                   bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCaseCondition> DoWaitForCondition(TweenCaseCondition::TweenConditionCallback callback,
                                                                  bool unscaledTime = false,
                                                                  TweenType tweenType = TweenType::Update);

    // Long-lived routines of services without an object of their own, hosted by the runner:
    // they survive scene changes and stop with DestroyObject. Without a runner: logged, and an
    // empty handle.
    static engine::RoutineHandle InvokeCoroutine(engine::Routine routine);
    static void StopCustomCoroutine(const engine::RoutineHandle& handle);

    static void Pause(TweenType type);
    static void Resume(TweenType type);
    static void PauseAll();
    static void ResumeAll();
    // Kills every live case of a loop (also those above the count before a compaction).
    static void Remove(TweenType type);
    static void RemoveAll();

    // Stops the runner's routines and empties the three loops; the runner stays.
    static void DestroyObject();

    // While a collection is active, every case added to any loop joins it.
    static void BeginTweenCaseCollection();
    static void EndTweenCaseCollection();
    static const std::shared_ptr<TweenCaseCollection>& ActiveTweenCaseCollection();

    static int UpdateFramesCount();
    static int FixedUpdateFramesCount();
    static int LateUpdateFramesCount();
    static const std::vector<std::shared_ptr<TweenCase>>& UpdateTweens();
    static const std::vector<std::shared_ptr<TweenCase>>& FixedTweens();
    static const std::vector<std::shared_ptr<TweenCase>>& LateTweens();
    // The whole state of a loop; nullptr for a value other than the three.
    static const TweenLoop* Loop(TweenType type);

    // Compaction of one loop; the passes and AddTween run it when a hole exists.
    static void ReorganizeUpdateActiveTweens();
    static void ReorganizeFixedUpdateActiveTweens();
    static void ReorganizeLateUpdateActiveTweens();

    // Back to the first-use state: no instance, empty zero-length loops, counters at 0, no
    // collection. For tests and for tearing a world down.
    static void ResetState();

private:
    friend class TweenCase;
    static void QueueKill(TweenCase& tweenCase);
};

}  // namespace Brightwell
