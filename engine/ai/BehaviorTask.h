#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ai/Blackboard.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

class GameObject;
class BehaviorTreeRunner;

enum class TaskStatus : uint8_t { Success, Failure, Running };

// What a task sees of the tree instance running it.
class BehaviorContext {
public:
    BehaviorContext(GameObject* owner, BehaviorTreeRunner* runner, Blackboard& shared)
        : owner_(owner), runner_(runner), shared_(&shared) {}

    // The object of the runner (null for a tree ticked without one).
    GameObject* Owner() const { return owner_; }
    BehaviorTreeRunner* Runner() const { return runner_; }
    Blackboard& Shared() const { return *shared_; }
    template <class T>
    T* GetShared(std::string_view name) const {
        return shared_->Get<T>(name);
    }
    // True inside the OnEnd calls of an abort (the tree was disabled while the task ran).
    bool Aborting() const { return aborting_; }

private:
    friend class BehaviorTreeInstance;
    GameObject* owner_;
    BehaviorTreeRunner* runner_;
    Blackboard* shared_;
    bool aborting_ = false;
};

// A leaf of a behaviour tree. One object per task node per tree instance, made by the registry
// from a prototype that holds the parameters read from the tree's file; the rest of the object is
// the instance's own state. A task declares its parameters like component fields:
//
//   template <class V> void Fields(V& v) { v("distance", distance); v("speed", speed, BehaviorParam::Optional); }
//
// Parameters are required unless marked optional. SharedVar<T> parameters name a blackboard slot.
class BehaviorTask {
public:
    virtual ~BehaviorTask() = default;
    // Once when the node is entered, right before its first OnUpdate.
    virtual void OnStart(BehaviorContext&) {}
    // Every pass while it runs.
    virtual TaskStatus OnUpdate(BehaviorContext& ctx) = 0;
    // After OnUpdate returned Success or Failure, and when the tree is aborted while it runs.
    virtual void OnEnd(BehaviorContext&) {}
};

enum class BehaviorParam : uint8_t { Required, Optional };

// A task parameter naming a blackboard slot: "worker" in the file, the slot's value at run time.
template <class T>
class SharedVar {
public:
    SharedVar() = default;
    explicit SharedVar(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Null when the slot is missing or holds another type.
    T* Get(const BehaviorContext& ctx) const { return ctx.GetShared<T>(name_); }

private:
    std::string name_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TaskStatus, {engine::TaskStatus::Success, "Success"},
                  {engine::TaskStatus::Failure, "Failure"}, {engine::TaskStatus::Running, "Running"})
