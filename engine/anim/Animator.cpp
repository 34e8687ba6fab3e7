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

void Animator::OnEnable() {
    ResetParameters();
    current_ = -1;
    if (states_.empty()) return;
    int start = defaultState_.empty() ? 0 : StateIndex(defaultState_);
    if (start < 0) {
        Log::WarningF("[Animator]: Default state '{}' is missing on '{}'!", defaultState_, ObjectName(*this));
        start = 0;
    }
    Enter(start);
}

void Animator::ResetParameters() {
    values_.assign(parameters_.size(), Value{});
    for (size_t i = 0; i < parameters_.size(); ++i) {
        values_[i].f = parameters_[i].defaultFloat;
        values_[i].i = parameters_[i].defaultInt;
        values_[i].b = parameters_[i].type != AnimatorParameterType::Trigger && parameters_[i].defaultBool;
    }
}

void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    loops_ = 0;
    justEntered_ = true;
}

int Animator::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    const int i = ParameterIndex(name);
    if (i < 0 || parameters_[static_cast<size_t>(i)].type != type) {
        Log::WarningF("[Animator]: Parameter '{}' does not exist on '{}'.", name, ObjectName(*this));
        return nullptr;
    }
    if (values_.size() != parameters_.size()) ResetParameters();
    return &values_[static_cast<size_t>(i)];
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    const int i = ParameterIndex(name);
    if (i < 0 || parameters_[static_cast<size_t>(i)].type != type || values_.size() != parameters_.size())
        return nullptr;
    return &values_[static_cast<size_t>(i)];
}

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

bool Animator::Play(std::string_view state) {
    const int i = StateIndex(state);
    if (i < 0) {
        Log::WarningF("[Animator]: State '{}' is missing on '{}'!", state, ObjectName(*this));
        return false;
    }
    Enter(i);
    return true;
}

std::string_view Animator::CurrentStateName() const {
    if (current_ < 0 || current_ >= static_cast<int>(states_.size())) return {};
    return states_[static_cast<size_t>(current_)].name;
}

float Animator::NormalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(states_.size())) return 0;
    const float length = states_[static_cast<size_t>(current_)].length;
    return length > 0 ? static_cast<float>(loops_) + time_ / length : 0.0f;
}

float Animator::StateLength(std::string_view state) const {
    const int i = StateIndex(state);
    return i < 0 ? -1.0f : states_[static_cast<size_t>(i)].length;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const int i = ParameterIndex(c.parameter);
    if (i < 0 || values_.size() != parameters_.size()) return false;
    const AnimatorParameterType type = parameters_[static_cast<size_t>(i)].type;
    const Value& v = values_[static_cast<size_t>(i)];
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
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

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = ParameterIndex(c.parameter);
        if (i >= 0 && parameters_[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(i)].b = false;
    }
}

bool Animator::TryTransition() {
    const std::string_view name = CurrentStateName();
    for (const AnimatorTransition& t : transitions_) {
        if (t.from.empty() ? t.to == name : t.from != name) continue;
        const int target = StateIndex(t.to);
        if (target < 0) continue;
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        ConsumeTriggers(t);
        Enter(target);
        return true;
    }
    return false;
}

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

bool Animator::FireEvents(float from, float to) {
    const int state = current_;
    const bool inclusive = justEntered_;
    justEntered_ = false;
    // Copied: a handler may change the states list's owner state.
    const std::vector<AnimationEvent> events = states_[static_cast<size_t>(state)].events;
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : events)
        if ((inclusive ? e.time >= from : e.time > from) && e.time <= to) due.push_back(&e);
    std::stable_sort(due.begin(), due.end(), [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    for (const AnimationEvent* e : due) {
        Dispatch(*e);
        // A handler that switched the state or the animator off ends this frame's events.
        if (current_ != state || justEntered_ || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Update() {
    if (current_ < 0 || current_ >= static_cast<int>(states_.size())) return;
    TryTransition();
    const float dt = Time::DeltaTime();
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    const float length = s.length;
    if (!s.loop || length <= 0) {
        const float to = length > 0 ? std::min(time_ + dt, length) : time_ + dt;
        const float from = time_;
        time_ = to;
        FireEvents(from, to);
        return;
    }
    float remaining = dt;
    for (int wraps = 0; wraps < kMaxWrapsPerFrame; ++wraps) {
        const float end = time_ + remaining;
        if (end < length) {
            const float from = time_;
            time_ = end;
            FireEvents(from, end);
            return;
        }
        const float from = time_;
        time_ = length;
        if (!FireEvents(from, length)) return;
        remaining = end - length;
        time_ = 0;
        ++loops_;
        justEntered_ = true;
    }
    time_ = 0;
}

}  // namespace engine
