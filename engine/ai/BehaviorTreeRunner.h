#pragma once

#include <memory>
#include <string_view>

#include "engine/ai/BehaviorTask.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeInstance.h"
#include "engine/ai/Blackboard.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

// Runs a BehaviorTree on its object: one pass per Update while enabled. Disabling it aborts the
// running task (its OnEnd runs); enabling it again starts over from the root. When the root
// finishes, the tree stops there, or starts over next frame with restartWhenComplete.
class BehaviorTreeRunner : public Component {
public:
    AssetRef<BehaviorTree> tree;
    bool restartWhenComplete = false;

    template <class V>
    void Fields(V& v) {
        v("tree", tree);
        v("restartWhenComplete", restartWhenComplete);
    }

    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Replaces the tree (the running one is aborted first).
    void SetTree(std::shared_ptr<BehaviorTree> asset);

    // The instance's shared variables; they survive disabling and a change of tree.
    Blackboard& Shared() { return shared_; }
    template <class T>
    void SetShared(std::string_view name, T value) {
        shared_.Set<T>(name, std::move(value));
    }
    template <class T>
    T* GetShared(std::string_view name) {
        return shared_.Get<T>(name);
    }

    // Running until the root finishes; the root's result afterwards.
    TaskStatus Status() const { return status_; }
    bool IsFinished() const { return finished_; }
    BehaviorTreeInstance* Instance() const { return instance_.get(); }

private:
    void Abort();

    Blackboard shared_;
    std::unique_ptr<BehaviorTreeInstance> instance_;
    const BehaviorTree* instanceOf_ = nullptr;
    TaskStatus status_ = TaskStatus::Running;
    bool finished_ = false;
    bool warned_ = false;
};

}  // namespace engine
