#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace OrielGames::Internal::MetaSystems {

// One step of a chained routine, advanced once per frame: true while it still runs.
struct Step {
    std::function<bool()> moveNext;

    Step() = default;
    explicit Step(std::function<bool()> f) : moveNext(std::move(f)) {}
    bool operator()() const { return moveNext && moveNext(); }
};

// A routine built step by step and run one frame at a time on a host component (or, when the
// host is gone, on the hidden proxy). When a step ends the next one runs in the same frame.
class Routine {
public:
    Routine();
    explicit Routine(std::vector<Step> steps);

    Routine& Then(Step step);
    // A step that calls the action once.
    Routine& Then(std::function<void()> action);
    // Waits, frame by frame, until the condition holds.
    Routine& If(std::function<bool()> condition);
    // Waits until the summed frame times reach the seconds.
    Routine& Delay(float seconds);
    // Advances every step once per frame until none runs.
    Routine& Parallel(std::vector<Step> steps);
    // Runs the action on a worker task and waits, frame by frame, until it has finished.
    Routine& InsideThread(std::function<void()> action);

    void Start(engine::Component* host);
    void Stop();
    bool IsCompleted() const;

    // One frame: false once the last step has ended.
    bool MoveNext();
    // Not supported: logs an error.
    void Reset();
    // The routine as a step of another routine.
    Step AsStep() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

// Steps to combine, one frame at a time.
class Utility {
public:
    static Step Then(std::vector<Step> steps);
    static Step Parallel(std::vector<Step> steps);
    static Step ThreadedAction(std::function<void()> action);
    static Step Delay(float seconds);
    static Step Action(std::function<void()> action);
    static Step If(std::function<bool()> condition);
    // The action for each element, one element per frame.
    template <class T>
    static Step Map(std::vector<T> items, std::function<void(const T&)> action) {
        auto next = std::make_shared<std::size_t>(0);
        return Step([items = std::move(items), action = std::move(action), next] {
            if (*next >= items.size()) return false;
            action(items[(*next)++]);
            return true;
        });
    }
};

// Runs steps as engine routines and remembers which component runs each.
class CoroutineCore {
public:
    // On the host, or on the hidden proxy object "CoroutineProxy" when there is none (a host
    // held by reference reads as none once destroyed).
    static engine::RoutineHandle Start(Step step, engine::Component* host);
    static engine::RoutineHandle Start(std::vector<Step> steps, engine::Component* host);
    static void Stop(const engine::RoutineHandle& handle);
    // The proxy's component, made on first need; null without a world.
    static engine::Component* Proxy();
    static std::size_t RunningCount();

    static void ResetState();
};

}  // namespace OrielGames::Internal::MetaSystems
