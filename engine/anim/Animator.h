#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class AnimatorParameterType : int32_t {
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

// How a transition condition tests its parameter.
enum class AnimatorConditionMode : int32_t {
    If = 1,        // bool or trigger set
    IfNot = 2,     // bool clear
    Greater = 3,   // float or int above the threshold
    Less = 4,      // float or int below the threshold
    Equals = 6,    // int equal to the threshold
    NotEqual = 7,  // int not equal to the threshold
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

// A call at a clip time to the handler registered under `functionName` on the animator's object
// (Component::RegisterMessageHandler), with the text parameter.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("functionName", functionName);
        v("stringParameter", stringParameter);
    }
};

// A state plays one clip of a length; a looping clip starts over, another holds its end. It
// belongs to one layer (0, the base layer, unless told).
struct AnimatorState {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;
    int32_t layer = 0;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("events", events);
        v("layer", layer);
    }
};

// A layer runs its own state over the states that name it, blended over the layers below by
// its weight (0..1). Layer 0 is the base layer; without authored layers there is only it.
struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the layer's first state

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("defaultWeight", defaultWeight);
        v("defaultState", defaultState);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

// From a state (an empty `from` is any other state of the layer) to another, when every
// condition holds and, with an exit time, once the state's normalised time reached it.
// Transitions are instant and act on the layer of their `to` state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
    }
};

// A small state machine of clips with float/int/bool/trigger parameters and animation events.
// Advanced by scaled time in Update: transitions are taken first (a trigger is used up by the
// transition it fires), then the state's time moves on and the events it passes are called in
// time order. Each layer does so on its own state; an upper layer's events are called only
// while its weight is above 0 (the base layer's always). Enabling the animator starts every
// layer's default state with the parameters and weights at their defaults, as a re-used pooled
// object expects.
class Animator final : public Component {
public:
    void OnEnable() override;
    void Update() override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

    // For code that reads the same names every frame: a parameter's place, found once, and its
    // value there, as GetBool/GetFloat give it by name. -1 is no parameter of that name and
    // type. A place holds for as long as Stamp() stays as it was; the stamp changes whenever
    // the lists may have changed, and two animators share one only while a copy's lists are
    // the original's.
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    bool BoolAt(int index) const {
        return index >= 0 && values_.size() == parameters_.size() && static_cast<size_t>(index) < values_.size() &&
               values_[static_cast<size_t>(index)].b;
    }
    float FloatAt(int index) const {
        return index >= 0 && values_.size() == parameters_.size() && static_cast<size_t>(index) < values_.size()
                   ? values_[static_cast<size_t>(index)].f
                   : 0.0f;
    }
    uint64_t Stamp() const { return stamp_; }
    // The index of the layer's state in States(); -1 for none.
    int CurrentStateIndex(int layer = 0) const {
        const int current =
            layer >= 0 && layer < static_cast<int>(runs_.size()) ? runs_[static_cast<size_t>(layer)].current : -1;
        return current >= 0 && current < static_cast<int>(states_.size()) ? current : -1;
    }

    // Jumps to a state now (its time from 0), on the state's own layer; false with a warning
    // for an unknown name. With a layer index, the state must be on that layer (-1: any).
    bool Play(std::string_view state);
    bool Play(std::string_view state, int layer);
    // The base layer's state (the other accessors likewise), or the given layer's.
    std::string_view CurrentStateName() const { return CurrentStateName(0); }
    std::string_view CurrentStateName(int layer) const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    bool IsInState(std::string_view state, int layer) const { return CurrentStateName(layer) == state; }
    float StateTime() const { return StateTime(0); }
    float StateTime(int layer) const;
    // Time in the state over its length, loops included (1.5 is half-way through the second
    // loop); 0 for a state without length.
    float NormalizedTime() const { return NormalizedTime(0); }
    float NormalizedTime(int layer) const;
    // Length of a state by name; -1 for an unknown name.
    float StateLength(std::string_view state) const;

    // --- Layers --------------------------------------------------------------------------
    // At least 1: the base layer exists without being authored.
    int LayerCount() const { return layers_.empty() ? 1 : static_cast<int>(layers_.size()); }
    // -1 for an unknown name.
    int GetLayerIndex(std::string_view name) const;
    // 0 for an index that is no layer.
    float GetLayerWeight(int layer) const;
    // Kept within 0..1; an index that is no layer is warned about and changes nothing.
    void SetLayerWeight(int layer, float weight);

    // For setting the machine up. Each call lets the animator look its names up afresh, so
    // change the lists through a fresh call rather than a reference kept from before.
    std::vector<AnimatorParameter>& Parameters() { return Unresolved(parameters_); }
    std::vector<AnimatorState>& States() { return Unresolved(states_); }
    std::vector<AnimatorTransition>& Transitions() { return Unresolved(transitions_); }
    std::vector<AnimatorLayer>& Layers() { return Unresolved(layers_); }
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    template <class V>
    void Fields(V& v) {
        Changed();
        v("defaultState", defaultState_);
        v("parameters", parameters_);
        v("states", states_);
        v("transitions", transitions_);
        v("layers", layers_);
    }

private:
    struct Value {
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };

    // What one layer is playing.
    struct LayerRun {
        int current = -1;
        float time = 0;
        int loops = 0;
        bool justEntered = false;
        float weight = 1;
    };

    // A transition's condition as it is tested: its parameter's place and type looked up.
    struct Check {
        int parameter;  // -1: none of that name
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
    };
    // A transition that may leave a state, with its target, the target's layer and what the
    // transition waits for, so that a frame's test reads one place.
    struct Candidate {
        int target;
        int layer;
        bool hasExitTime;
        float exitTime;
        size_t firstCheck;
        size_t checkCount;
    };

    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    // The layer a state runs on; a layer index that does not exist counts as the base layer.
    int LayerOf(int state) const;
    const LayerRun* Run(int layer) const;
    // The parameter of that name and type, or null with a warning.
    Value* Find(std::string_view name, AnimatorParameterType type);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters();
    // A run per layer (asked every frame: inline).
    void EnsureRuns() {
        if (runs_.size() != static_cast<size_t>(LayerCount())) runs_.resize(static_cast<size_t>(LayerCount()));
    }
    void Enter(int state);
    bool TryTransition(int layer);
    // With the parameters' values in place (values_ matches parameters_).
    bool Holds(const Check& c) const;
    void ConsumeTriggers(const Candidate& c);
    template <class T>
    T& Unresolved(T& list) {
        Changed();
        return list;
    }
    void Changed();
    // Looks up the transitions' targets and their conditions' parameters by name, once for as
    // long as the lists stay as they are: every frame checks every transition.
    void Resolve();
    void Advance(int layer, float dt);
    // Calls the events of the layer's state in (from, to]; [from, to] right after entering.
    bool FireEvents(int layer, float from, float to);
    void Dispatch(const AnimationEvent& e);

    std::string defaultState_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorLayer> layers_;

    std::vector<Value> values_;
    std::vector<LayerRun> runs_;  // one per layer

    bool resolved_ = false;
    uint64_t stamp_ = NextStamp();
    static uint64_t NextStamp();
    std::vector<int> targetOf_;             // per transition: the index of its `to` state
    std::vector<size_t> firstCheckOf_;      // per transition: where its conditions start in checks_
    std::vector<size_t> firstCandidateOf_;  // per state (and one past): where its transitions start below
    std::vector<Check> checks_;             // per condition, transition by transition
    std::vector<Candidate> candidates_;     // the transitions that may leave each state, in order
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {engine::AnimatorParameterType::Float, "Float"},
                  {engine::AnimatorParameterType::Int, "Int"}, {engine::AnimatorParameterType::Bool, "Bool"},
                  {engine::AnimatorParameterType::Trigger, "Trigger"})

ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {engine::AnimatorConditionMode::If, "If"},
                  {engine::AnimatorConditionMode::IfNot, "IfNot"}, {engine::AnimatorConditionMode::Greater, "Greater"},
                  {engine::AnimatorConditionMode::Less, "Less"}, {engine::AnimatorConditionMode::Equals, "Equals"},
                  {engine::AnimatorConditionMode::NotEqual, "NotEqual"})
