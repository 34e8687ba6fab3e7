/*
 * Runs one state machine per layer: Update advances each layer by the frame time, and Advance
 * first tries a transition, then moves the state's time and fires the events it passed. OnEnable
 * sets the parameters and layers to their authored defaults and enters the starting states.
 * Resolve turns names in transitions into index tables for TryTransition, and Changed marks those
 * tables stale. Event handlers run in the middle of Advance and may switch states or disable the
 * animator, so layer data is fetched again after them and FireEvents reports whether to go on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A looping clip far shorter than a frame must not spin here.
constexpr int kMaxWrapsPerFrame = 64;

std::string ObjectName(const Component& c) {
    const GameObject* g = c.GetGameObject();
    return g ? g->Name() : std::string();
}
}  // namespace

// Each enabling starts afresh: parameter values, layer weights and play positions from before are
// replaced by the authored defaults.
void Animator::OnEnable() {
    ResetParameters();
    runs_.assign(static_cast<size_t>(LayerCount()), LayerRun{});
    for (size_t i = 0; i < layers_.size(); ++i) runs_[i].weight = Mathf::Clamp01(layers_[i].defaultWeight);
    if (!runs_.empty()) runs_[0].weight = 1.0f;  // the base layer always counts fully
    if (states_.empty()) return;

    // The base layer: its default state (also when authored on the layer), else the first state.
    const std::string& baseDefault =
        !defaultState_.empty() || layers_.empty() ? defaultState_ : layers_[0].defaultState;
    int start = baseDefault.empty() ? -1 : StateIndex(baseDefault);
    if (!baseDefault.empty() && start < 0)
        Log::WarningF("[Animator]: Default state '{}' is missing on '{}'!", baseDefault, ObjectName(*this));
    // A missing default, or one on another layer, gives way to the first base-layer state in list
    // order. If there is none, start stays -1 and nothing is entered.
    if (start < 0 || LayerOf(start) != 0) {
        start = -1;
        for (size_t i = 0; i < states_.size(); ++i)
            if (LayerOf(static_cast<int>(i)) == 0) {
                start = static_cast<int>(i);
                break;
            }
    }
    if (start >= 0) Enter(start);

    for (int layer = 1; layer < LayerCount(); ++layer) {
        const std::string& wanted = layers_[static_cast<size_t>(layer)].defaultState;
        int state = wanted.empty() ? -1 : StateIndex(wanted);
        // A state on another layer counts as missing, because Enter would start it on its own
        // layer and not on this one.
        if (!wanted.empty() && (state < 0 || LayerOf(state) != layer)) {
            Log::WarningF("[Animator]: Default state '{}' of layer {} is missing on '{}'!", wanted, layer,
                          ObjectName(*this));
            state = -1;
        }
        if (state < 0)
            for (size_t i = 0; i < states_.size(); ++i)
                if (LayerOf(static_cast<int>(i)) == layer) {
                    state = static_cast<int>(i);
                    break;
                }
        if (state >= 0) Enter(state);
    }
}

// Rebuilds values_ with one entry per parameter at the same index; the lookups rely on the two
// sizes matching.
void Animator::ResetParameters() {
    values_.assign(parameters_.size(), Value{});
    for (size_t i = 0; i < parameters_.size(); ++i) {
        values_[i].f = parameters_[i].defaultFloat;
        values_[i].i = parameters_[i].defaultInt;
        // A trigger starts unset even if its authored default is true.
        values_[i].b = parameters_[i].type != AnimatorParameterType::Trigger && parameters_[i].defaultBool;
    }
}

// Restarts the layer that owns the state and leaves the others alone; entering the state already
// playing rewinds it. The justEntered flag lets FireEvents include an event at time 0.
void Animator::Enter(int state) {
    EnsureRuns();
    LayerRun& run = runs_[static_cast<size_t>(LayerOf(state))];
    run.current = state;
    run.time = 0;
    run.loops = 0;
    run.justEntered = true;
}

// Bad indices fall back to the base layer: with two layers, a state authored on layer 5 is treated
// as being on layer 0.
int Animator::LayerOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size())) return 0;
    const int layer = states_[static_cast<size_t>(state)].layer;
    return layer >= 0 && layer < LayerCount() ? layer : 0;
}

const Animator::LayerRun* Animator::Run(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size())) return nullptr;
    return &runs_[static_cast<size_t>(layer)];
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    // The live weight wins once the runs exist.
    if (const LayerRun* run = Run(layer)) return run->weight;
    // Not enabled yet: the authored weight.
    if (layer == 0) return 1.0f;
    return Mathf::Clamp01(layers_[static_cast<size_t>(layer)].defaultWeight);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::WarningF("[Animator]: Layer {} does not exist on '{}'.", layer, ObjectName(*this));
        return;
    }
    if (runs_.size() != static_cast<size_t>(LayerCount())) {
        // Before the first enable: start every layer from its authored weight.
        runs_.assign(static_cast<size_t>(LayerCount()), LayerRun{});
        for (size_t i = 0; i < layers_.size(); ++i) runs_[i].weight = Mathf::Clamp01(layers_[i].defaultWeight);
    }
    runs_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

int Animator::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// A parameter that exists with another type gives -1, just like an unknown name.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    const int i = ParameterIndex(name);
    return i >= 0 && parameters_[static_cast<size_t>(i)].type == type ? i : -1;
}

// One counter serves all animators, so no two calls return the same stamp; the first one handed
// out is 1.
uint64_t Animator::NextStamp() {
    // Never reset: a stamp must not come back while something may still hold an old one.
    static uint64_t last = 0;
    return ++last;
}

// Needed after an edit to states, parameters or transitions, since the tables hold indices into
// them. The rebuild waits for the next TryTransition.
void Animator::Changed() {
    resolved_ = false;
    stamp_ = NextStamp();
}

// With duplicate names the first state wins, and Resolve relies on this to treat them as one.
int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Used by the setters: a wrong type is reported like a missing name.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    const int i = ParameterIndex(name);
    if (i < 0 || parameters_[static_cast<size_t>(i)].type != type) {
        Log::WarningF("[Animator]: Parameter '{}' does not exist on '{}'.", name, ObjectName(*this));
        return nullptr;
    }
    // Lets setters work before the first enable. When the sizes differ, all values go back to
    // their defaults, not just the one asked for.
    if (values_.size() != parameters_.size()) ResetParameters();
    return &values_[static_cast<size_t>(i)];
}

// Used by the getters: it neither warns nor creates values, so until values_ is filled they answer
// false or 0 and not the authored default.
const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    const int i = ParameterIndex(name);
    if (i < 0 || parameters_[static_cast<size_t>(i)].type != type || values_.size() != parameters_.size())
        return nullptr;
    return &values_[static_cast<size_t>(i)];
}

// The trigger stays set until a transition that checks it is taken, ResetTrigger is called or the
// parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->i = value;
}

int32_t Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

// Layer -1 accepts the state on whichever layer it belongs to.
bool Animator::Play(std::string_view state) { return Play(state, -1); }

bool Animator::Play(std::string_view state, int layer) {
    const int i = StateIndex(state);
    if (i < 0) {
        Log::WarningF("[Animator]: State '{}' is missing on '{}'!", state, ObjectName(*this));
        return false;
    }
    if (layer >= 0 && LayerOf(i) != layer) {
        Log::WarningF("[Animator]: State '{}' is not on layer {} of '{}'!", state, layer, ObjectName(*this));
        return false;
    }
    // Takes effect at once, without looking at transitions, conditions or exit times.
    Enter(i);
    return true;
}

std::string_view Animator::CurrentStateName(int layer) const {
    const LayerRun* run = Run(layer);
    if (!run || run->current < 0 || run->current >= static_cast<int>(states_.size())) return {};
    return states_[static_cast<size_t>(run->current)].name;
}

float Animator::StateTime(int layer) const {
    const LayerRun* run = Run(layer);
    return run ? run->time : 0.0f;
}

float Animator::NormalizedTime(int layer) const {
    const LayerRun* run = Run(layer);
    if (!run || run->current < 0 || run->current >= static_cast<int>(states_.size())) return 0;
    const float length = states_[static_cast<size_t>(run->current)].length;
    // Whole loops plus the fraction of the current one: 3 loops and 0.5 s into a 2 s state give
    // 3.25. A state without length stays at 0.
    return length > 0 ? static_cast<float>(run->loops) + run->time / length : 0.0f;
}

// Gives -1 for an unknown state, which keeps it apart from a known state of length 0.
float Animator::StateLength(std::string_view state) const {
    const int i = StateIndex(state);
    return i < 0 ? -1.0f : states_[static_cast<size_t>(i)].length;
}

// Called only for the transition being taken, so a trigger tested by a rejected one stays set for
// later frames.
void Animator::ConsumeTriggers(const Candidate& c) {
    for (size_t j = 0; j < c.checkCount; ++j) {
        const Check& check = checks_[c.firstCheck + j];
        if (check.parameter >= 0 && check.type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(check.parameter)].b = false;
    }
}

// Flattens transitions into two arrays: checks_ holds all conditions back to back, and candidates_
// holds, state by state, the transitions that can leave it. Both keep the authored order, which
// decides which transition is tried first.
void Animator::Resolve() {
    if (resolved_) return;
    targetOf_.clear();
    firstCheckOf_.clear();
    checks_.clear();
    for (const AnimatorTransition& t : transitions_) {
        targetOf_.push_back(StateIndex(t.to));
        firstCheckOf_.push_back(checks_.size());
        for (const AnimatorCondition& c : t.conditions) {
            // An unknown parameter is kept as -1, which Holds rejects, so its transition is never
            // taken.
            const int i = ParameterIndex(c.parameter);
            const AnimatorParameterType type =
                i >= 0 ? parameters_[static_cast<size_t>(i)].type : AnimatorParameterType::Trigger;
            checks_.push_back({i, type, c.mode, c.threshold});
        }
    }
    // States are told apart by name (the first of a name stands for all of it): a transition
    // leaves every state of its `from` name, one from any state leaves all but its `to`'s.
    firstCandidateOf_.clear();
    candidates_.clear();
    for (size_t i = 0; i < states_.size(); ++i) {
        firstCandidateOf_.push_back(candidates_.size());
        const int self = StateIndex(states_[i].name);
        for (size_t k = 0; k < transitions_.size(); ++k) {
            const AnimatorTransition& t = transitions_[k];
            // Leaving out an any-state transition's own target keeps it from restarting that state
            // every frame while its conditions hold.
            const bool leaves = t.from.empty() ? targetOf_[k] != self : StateIndex(t.from) == self;
            if (leaves && targetOf_[k] >= 0)
                candidates_.push_back({targetOf_[k], LayerOf(targetOf_[k]), t.hasExitTime, t.exitTime, firstCheckOf_[k],
                                       t.conditions.size()});
        }
    }
    // The extra entry closes the last state's range: two states with 2 and 1 candidates give 0, 2,
    // 3, and state 1 owns candidates 2 up to but not including 3.
    firstCandidateOf_.push_back(candidates_.size());
    resolved_ = true;
}

inline bool Animator::Holds(const Check& c) const {
    if (c.parameter < 0) return false;
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    // Ints are compared as floats, so an Int of 3 passes Greater with a threshold of 2.5; beyond
    // 16777216 the conversion may round.
    const float number = c.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v.b;
        case AnimatorConditionMode::IfNot: return !v.b;
        case AnimatorConditionMode::Greater: return number > c.threshold;
        case AnimatorConditionMode::Less: return number < c.threshold;
        case AnimatorConditionMode::Equals: return number == c.threshold;
        case AnimatorConditionMode::NotEqual: return number != c.threshold;
    }
    return false;
}

// Takes at most one transition per call, the first candidate that passes all tests.
bool Animator::TryTransition(int layer) {
    Resolve();
    const LayerRun* run = Run(layer);
    if (!run || run->current < 0 || run->current >= static_cast<int>(states_.size())) return false;
    const size_t state = static_cast<size_t>(run->current);
    // Without values in place no condition holds.
    const bool valued = values_.size() == parameters_.size();
    const Candidate* end = candidates_.data() + firstCandidateOf_[state + 1];
    for (const Candidate* c = candidates_.data() + firstCandidateOf_[state]; c != end; ++c) {
        // A transition whose target lives on another layer is not taken, as Enter would start it
        // there and leave this layer's state unchanged.
        if (c->layer != layer) continue;
        // Loops count towards the exit time: 1.5 waits until halfway through the second run, while
        // 0.9 is met at all times once the first loop is done.
        if (c->hasExitTime && NormalizedTime(layer) < c->exitTime) continue;
        const Check* checks = checks_.data() + c->firstCheck;
        bool hold = true;
        // With no conditions hold stays true, so such a transition is taken as soon as its exit
        // time allows.
        for (size_t j = 0; j < c->checkCount && hold; ++j) hold = valued && Holds(checks[j]);
        if (!hold) continue;
        ConsumeTriggers(*c);
        Enter(c->target);
        return true;
    }
    return false;
}

// Offers the event to each component not about to be destroyed; several may handle it, and the
// warning comes only if none does.
void Animator::Dispatch(const AnimationEvent& e) {
    GameObject* g = GetGameObject();
    if (!g) return;
    bool handled = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < g->Components().size(); ++i) {
        Component* c = g->Components()[i].get();
        if (c && !c->IsDestroyPending() && c->HandleMessage(e.functionName, e.stringParameter)) handled = true;
    }
    if (!handled) Log::WarningF("[Animator]: Event '{}' has no receiver on '{}'!", e.functionName, g->Name());
}

// Fires the events in the span from `from` to `to` in time order. Returns false when a handler
// changed what is playing, and the caller must then stop advancing this layer.
bool Animator::FireEvents(int layer, float from, float to) {
    LayerRun& run = runs_[static_cast<size_t>(layer)];
    const int state = run.current;
    const bool inclusive = run.justEntered;
    // Cleared before dispatching, so that finding it set afterwards shows a handler re-entered
    // even the same state.
    run.justEntered = false;
    // An upper layer faded out plays on silently.
    if (layer > 0 && !(run.weight > 0.0f)) return true;
    // The start is left out except on entry, so spans that meet do not fire an event twice: one at
    // 0.1 fires in the frame 0 to 0.1 and not in 0.1 to 0.2.
    const auto isDue = [&](const AnimationEvent& e) {
        return (inclusive ? e.time >= from : e.time > from) && e.time <= to;
    };
    const std::vector<AnimationEvent>& authored = states_[static_cast<size_t>(state)].events;
    if (std::none_of(authored.begin(), authored.end(), isDue)) return true;
    // Copied: a handler may change the states list's owner state.
    const std::vector<AnimationEvent> events = authored;
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : events)
        if (isDue(e)) due.push_back(&e);
    // Stable, so events with equal times keep their authored order.
    std::stable_sort(due.begin(), due.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    for (const AnimationEvent* e : due) {
        Dispatch(*e);
        // A handler that switched the state or the animator off ends this frame's events.
        if (static_cast<size_t>(layer) >= runs_.size()) return false;
        const LayerRun& now = runs_[static_cast<size_t>(layer)];
        if (now.current != state || now.justEntered || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Update() {
    EnsureRuns();
    const float dt = Time::DeltaTime();
    // The size is read again each round because a handler may change the runs.
    for (int layer = 0; layer < static_cast<int>(runs_.size()); ++layer) {
        Advance(layer, dt);
        if (!IsActiveAndEnabled()) return;
    }
}

void Animator::Advance(int layer, float dt) {
    {
        const LayerRun& run = runs_[static_cast<size_t>(layer)];
        if (run.current < 0 || run.current >= static_cast<int>(states_.size())) return;
    }
    // Done before time moves, so a newly entered state receives the whole frame time.
    TryTransition(layer);
    LayerRun& run = runs_[static_cast<size_t>(layer)];
    const AnimatorState& s = states_[static_cast<size_t>(run.current)];
    // Copied because handlers may change the states; `s` is not read once events have fired.
    const float length = s.length;
    if (!s.loop || length <= 0) {
        // A state that does not loop stops at its end: 0.9 plus 0.2 with length 1 gives 1. In
        // later frames the span runs from 1 to 1 and is empty, so its last event does not repeat.
        const float to = length > 0 ? std::min(run.time + dt, length) : run.time + dt;
        const float from = run.time;
        // Stored before the events fire, so handlers read the new time and a Play from one of them
        // is not overwritten.
        run.time = to;
        FireEvents(layer, from, to);
        return;
    }
    float remaining = dt;
    // Each round plays up to the clip's end and carries the rest over. With length 1, time 0.75
    // and dt 0.5 it fires the events up to 1, wraps, then plays 0 to 0.25.
    for (int wraps = 0; wraps < kMaxWrapsPerFrame; ++wraps) {
        LayerRun& r = runs_[static_cast<size_t>(layer)];
        const float end = r.time + remaining;
        if (end < length) {
            const float from = r.time;
            r.time = end;
            FireEvents(layer, from, end);
            return;
        }
        const float from = r.time;
        r.time = length;
        // Stops here when a handler took over, so the leftover time is not spent on the state it
        // chose.
        if (!FireEvents(layer, from, length)) return;
        LayerRun& after = runs_[static_cast<size_t>(layer)];
        remaining = end - length;
        after.time = 0;
        ++after.loops;
        // A wrap counts as an entry, so an event at time 0 fires on each loop.
        after.justEntered = true;
    }
    // Reached when the wrap limit is used up: with length 0.001 and dt 0.1 about 100 wraps would
    // be due, 64 are played and the remaining time is dropped.
    runs_[static_cast<size_t>(layer)].time = 0;
}

}  // namespace engine
