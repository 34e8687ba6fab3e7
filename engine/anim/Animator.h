#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"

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

// A state plays one clip of a length; a looping clip starts over, another holds its end.
struct AnimatorState {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("events", events);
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

// From a state (an empty `from` is any other state) to another, when every condition holds and,
// with an exit time, once the state's normalised time reached it. Transitions are instant.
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
// time order. Enabling the animator starts its default state with the parameters at their
// defaults, as a re-used pooled object expects.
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

    // Jumps to a state now (its time from 0); false with a warning for an unknown name.
    bool Play(std::string_view state);
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    float StateTime() const { return time_; }
    // Time in the state over its length, loops included (1.5 is half-way through the second
    // loop); 0 for a state without length.
    float NormalizedTime() const;
    // Length of a state by name; -1 for an unknown name.
    float StateLength(std::string_view state) const;

    std::vector<AnimatorParameter>& Parameters() { return parameters_; }
    std::vector<AnimatorState>& States() { return states_; }
    std::vector<AnimatorTransition>& Transitions() { return transitions_; }
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    template <class V>
    void Fields(V& v) {
        v("defaultState", defaultState_);
        v("parameters", parameters_);
        v("states", states_);
        v("transitions", transitions_);
    }

private:
    struct Value {
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };

    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    // The parameter of that name and type, or null with a warning.
    Value* Find(std::string_view name, AnimatorParameterType type);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters();
    void Enter(int state);
    bool TryTransition();
    bool Holds(const AnimatorCondition& c) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    // Calls the events of the current state in (from, to]; [from, to] right after entering.
    bool FireEvents(float from, float to);
    void Dispatch(const AnimationEvent& e);

    std::string defaultState_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;

    std::vector<Value> values_;
    int current_ = -1;
    float time_ = 0;
    int loops_ = 0;
    bool justEntered_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType,
                  {engine::AnimatorParameterType::Float, "Float"},
                  {engine::AnimatorParameterType::Int, "Int"},
                  {engine::AnimatorParameterType::Bool, "Bool"},
                  {engine::AnimatorParameterType::Trigger, "Trigger"})

ENGINE_ENUM_NAMES(engine::AnimatorConditionMode,
                  {engine::AnimatorConditionMode::If, "If"},
                  {engine::AnimatorConditionMode::IfNot, "IfNot"},
                  {engine::AnimatorConditionMode::Greater, "Greater"},
                  {engine::AnimatorConditionMode::Less, "Less"},
                  {engine::AnimatorConditionMode::Equals, "Equals"},
                  {engine::AnimatorConditionMode::NotEqual, "NotEqual"})
