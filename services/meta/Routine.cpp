/*
 * Runs chains of small steps spread over frames. A step answers true while it needs another frame
 * and false when it is done; Utility builds such steps, Routine queues them, and CoroutineCore
 * drives the result as an engine coroutine on a host component or on a shared proxy. Progress is
 * kept in shared state, so copies of a step or of a Routine advance together. Hosts records which
 * component runs which routine, and Stop depends on it.
 */
#include "services/meta/Routine.h"

#include <chrono>
#include <future>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/Event.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

// The hidden host of the routines whose own host is gone, with a frame and a physics-step event.
class MonoProxy final : public engine::Component {
public:
    Brightwell::Event<> OnUpdate;
    Brightwell::Event<> OnFixedUpdate;
    void Update() override { OnUpdate.Raise(); }
    void FixedUpdate() override { OnFixedUpdate.Raise(); }
};

struct Running {
    engine::Ref<engine::Component> host;
};

// The shared pointer in the key keeps a routine's state readable after it finishes, until the
// entry is swept.
std::map<std::shared_ptr<engine::RoutineState>, Running>& Hosts() {
    static std::map<std::shared_ptr<engine::RoutineState>, Running> hosts;
    return hosts;
}
engine::Ref<engine::Component>& ProxyRef() {
    static engine::Ref<engine::Component> proxy;
    return proxy;
}

// The step is taken by value so that it lives in the coroutine's own frame. It is called once
// before the first wait, then once after each.
engine::Routine Run(Step step) {
    while (step()) co_await engine::Wait::NextFrame();
}

const bool kStateRegistered = engine::ProcessState::Register("CoroutineCore", &CoroutineCore::ResetState);

}  // namespace

// --- Utility --------------------------------------------------------------------------------

Step Utility::Then(std::vector<Step> steps) {
    auto index = std::make_shared<std::size_t>(0);
    return Step([steps = std::move(steps), index] {
        // A finished step hands over within the same call: two actions followed by a delay all get
        // their first call in one frame.
        while (*index < steps.size()) {
            if (steps[*index]()) return true;
            ++*index;
        }
        return false;
    });
}

Step Utility::Parallel(std::vector<Step> steps) {
    auto running = std::make_shared<std::vector<bool>>(steps.size(), true);
    return Step([steps = std::move(steps), running] {
        bool any = false;
        // Each unfinished step advances in every pass, with no early exit, and a finished one is
        // not called again. The whole lasts as long as its slowest step.
        for (std::size_t i = 0; i < steps.size(); ++i)
            if ((*running)[i]) any |= ((*running)[i] = steps[i]());
        return any;
    });
}

Step Utility::ThreadedAction(std::function<void()> action) {
    auto task = std::make_shared<std::future<void>>();
    return Step([action = std::move(action), task] {
        // Launched on the first call, then only polled. The result is never fetched, so the future
        // stays valid and the action is not launched twice. Dropping the last copy of the step
        // while the thread runs blocks until the thread ends, as futures from std::async do.
        if (!task->valid()) *task = std::async(std::launch::async, action);
        return task->wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    });
}

Step Utility::Delay(float seconds) {
    auto elapsed = std::make_shared<float>(0.0f);
    return Step([seconds, elapsed] {
        // Tested before the frame's time is added: 0.25 seconds at 0.1 a frame goes 0.1, 0.2, 0.3
        // and ends on the fourth call. Zero seconds ends on the first call, without costing a
        // frame.
        if (*elapsed >= seconds) return false;
        *elapsed += engine::Time::DeltaTime();
        return true;
    });
}

Step Utility::Action(std::function<void()> action) {
    return Step([action = std::move(action)] {
        if (action) action();
        return false;
    });
}

// A wait, not a branch: later steps are held back until the condition is true, and it is asked
// again on each call. An empty condition counts as not yet true.
Step Utility::If(std::function<bool()> condition) {
    return Step([condition = std::move(condition)] { return !(condition && condition()); });
}

// --- Routine --------------------------------------------------------------------------------

struct Routine::State {
    std::vector<Step> steps;
    std::size_t current = 0;
    bool isCompleted = false;
    engine::RoutineHandle handle;
};

Routine::Routine() : state(std::make_shared<State>()) {}

Routine::Routine(std::vector<Step> steps) : Routine() { state->steps = std::move(steps); }

Routine& Routine::Then(Step step) {
    state->steps.push_back(std::move(step));
    return *this;
}
Routine& Routine::Then(std::function<void()> action) { return Then(Utility::Action(std::move(action))); }
Routine& Routine::If(std::function<bool()> condition) { return Then(Utility::If(std::move(condition))); }
Routine& Routine::Delay(float seconds) { return Then(Utility::Delay(seconds)); }
Routine& Routine::Parallel(std::vector<Step> steps) { return Then(Utility::Parallel(std::move(steps))); }
Routine& Routine::InsideThread(std::function<void()> action) {
    return Then(Utility::ThreadedAction(std::move(action)));
}

// Reads the live list, so steps added between frames while the routine runs are still reached.
bool Routine::MoveNext() {
    State& s = *state;
    while (s.current < s.steps.size()) {
        if (s.steps[s.current]()) return true;
        ++s.current;
    }
    s.isCompleted = true;
    return false;
}

void Routine::Reset() { engine::Log::Error("Resetting a Routine is not supported."); }

Step Routine::AsStep() const {
    // The copy shares the State, so the run goes on even when the Routine object that started it
    // is gone.
    Routine self = *this;
    return Step([self]() mutable { return self.MoveNext(); });
}

void Routine::Start(engine::Component* host) {
    // Cleared before the start, so that a completion during the start is not overwritten. The
    // current step is not rewound: starting after Stop goes on where the routine stood.
    state->isCompleted = false;
    state->handle = CoroutineCore::Start(AsStep(), host);
}

void Routine::Stop() {
    CoroutineCore::Stop(state->handle);
    // Completed also covers being stopped with steps left.
    state->isCompleted = true;
}

bool Routine::IsCompleted() const { return state->isCompleted; }

// --- CoroutineCore --------------------------------------------------------------------------

engine::Component* CoroutineCore::Proxy() {
    if (engine::Component* proxy = ProxyRef().Get()) return proxy;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject* object = world->CreateGameObject("CoroutineProxy");
    // The proxy has to outlive scene changes, because the routines on it belong to no scene
    // object.
    world->DontDestroyOnLoad(object);
    engine::Component* proxy = object->AddComponent<MonoProxy>();
    ProxyRef() = proxy;
    return proxy;
}

engine::RoutineHandle CoroutineCore::Start(Step step, engine::Component* host) {
    engine::Component* runner = host ? host : Proxy();
    // With neither a host nor a world the steps do not run, and the handle is empty.
    if (!runner) return {};
    engine::RoutineHandle handle = runner->StartRoutine(Run(std::move(step)));
    if (handle.IsRunning()) Hosts()[handle.State()] = Running{engine::Ref<engine::Component>(runner)};
    // Finished ones are forgotten as new ones start.
    std::erase_if(Hosts(), [](const auto& entry) { return entry.first->finished; });
    return handle;
}

engine::RoutineHandle CoroutineCore::Start(std::vector<Step> steps, engine::Component* host) {
    return Start(Utility::Then(std::move(steps)), host);
}

void CoroutineCore::Stop(const engine::RoutineHandle& handle) {
    if (!handle) return;
    auto it = Hosts().find(handle.State());
    if (it == Hosts().end()) return;
    // The component that started the routine has to stop it; when it is gone, just the entry is
    // dropped.
    if (engine::Component* runner = it->second.host.Get()) runner->StopRoutine(handle);
    Hosts().erase(it);
}

std::size_t CoroutineCore::RunningCount() {
    std::size_t n = 0;
    // Finished entries can linger until a later Start sweeps them, so they are left out of the
    // count.
    for (const auto& [state, running] : Hosts()) n += state->finished ? 0 : 1;
    return n;
}

void CoroutineCore::ResetState() {
    Hosts().clear();
    ProxyRef() = nullptr;
}

}  // namespace OrielGames::Internal::MetaSystems
