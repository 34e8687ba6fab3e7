#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ai/BehaviorTask.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Blackboard.h"

namespace engine {

// One running copy of a BehaviorTree: per-node progress and one task object per task node.
// Tick() is one pass from the root: it resumes the running branch, and a node finishing lets its
// parent go on in the same pass, but a Repeater waits for the next pass before it starts its child
// again. So a pass visits each node at most once and can never spin, however fast children end.
class BehaviorTreeInstance {
public:
    BehaviorTreeInstance(std::shared_ptr<const BehaviorTree> tree, Blackboard& shared, GameObject* owner = nullptr,
                         BehaviorTreeRunner* runner = nullptr);
    ~BehaviorTreeInstance();
    BehaviorTreeInstance(const BehaviorTreeInstance&) = delete;
    BehaviorTreeInstance& operator=(const BehaviorTreeInstance&) = delete;

    // One pass. Returns the root's status; after Success or Failure the next Tick starts over.
    // A pass cut short by an abort returns Running.
    TaskStatus Tick();
    // Ends every running task (OnEnd, with ctx.Aborting()) and rewinds to the root. Asked for
    // from inside a pass (a task disabling its own tree), it happens when that pass returns.
    void Abort();
    bool IsRunning() const { return started_; }
    const BehaviorTree& Tree() const { return *tree_; }
    // The task object of the n-th task node (depth-first order).
    BehaviorTask* TaskAt(size_t n) const { return n < tasks_.size() ? tasks_[n].get() : nullptr; }

private:
    struct NodeState {
        bool active = false;
        uint32_t cursor = 0;  // composites: the child being run
        int32_t passes = 0;   // Repeater: finished child runs
    };
    TaskStatus TickNode(uint32_t index);
    void AbortNow();

    std::shared_ptr<const BehaviorTree> tree_;
    const BehaviorTreeNodes* nodes_;
    std::vector<NodeState> state_;
    std::vector<std::unique_ptr<BehaviorTask>> tasks_;
    BehaviorContext ctx_;
    bool started_ = false;
    bool ticking_ = false;
    bool abortRequested_ = false;
};

}  // namespace engine
