/*
 * Walks the shared, read-only node list recursively and keeps what changes per run in state_ and
 * tasks_, which are indexed like the tree's nodes and tasks. Tick starts TickNode at node 0, and
 * TickNode calls itself for children and the task hooks at the leaves. A task may call back into
 * this object during a pass, so ticking_ refuses a nested Tick and turns Abort into a request that
 * Tick carries out once the walk has unwound.
 */
#include "engine/ai/BehaviorTreeInstance.h"

namespace engine {

BehaviorTreeInstance::BehaviorTreeInstance(std::shared_ptr<const BehaviorTree> tree, Blackboard& shared,
                                           GameObject* owner, BehaviorTreeRunner* runner)
    : tree_(std::move(tree)), nodes_(&tree_->Nodes()), ctx_(owner, runner, shared) {
    state_.resize(nodes_->nodes.size());
    tasks_.reserve(nodes_->tasks.size());
    // Cloned in prototype order, so a node's task index selects both the prototype and this
    // instance's own copy.
    for (const auto& proto : nodes_->tasks) tasks_.push_back(proto.entry->clone(*proto.prototype));
}

BehaviorTreeInstance::~BehaviorTreeInstance() = default;

TaskStatus BehaviorTreeInstance::Tick() {
    if (state_.empty() || ticking_) return TaskStatus::Running;
    ticking_ = true;
    started_ = true;
    const TaskStatus s = TickNode(0);
    ticking_ = false;
    if (abortRequested_) {
        // Rewound, not finished: the next pass starts from the root.
        AbortNow();
        return TaskStatus::Running;
    }
    if (s != TaskStatus::Running) started_ = false;
    return s;
}

TaskStatus BehaviorTreeInstance::TickNode(uint32_t index) {
    const BehaviorTreeNodes::Node& n = nodes_->nodes[index];
    NodeState& s = state_[index];
    // An inactive node is entered afresh, an active one resumed; this is why OnStart runs once per
    // run of a task and not once per pass.
    const bool entering = !s.active;
    if (entering) {
        s.active = true;
        s.cursor = 0;
        s.passes = 0;
    }
    const uint32_t* kids = nodes_->children.data() + n.firstChild;
    switch (n.kind) {
        case BehaviorNodeKind::Task: {
            BehaviorTask& task = *tasks_[static_cast<size_t>(n.task)];
            if (entering) task.OnStart(ctx_);
            const TaskStatus r = task.OnUpdate(ctx_);
            if (r != TaskStatus::Running) {
                // Cleared before OnEnd, so an abort requested there does not end the task a second
                // time.
                s.active = false;
                task.OnEnd(ctx_);
            }
            return r;
        }
        case BehaviorNodeKind::Sequence:
        case BehaviorNodeKind::Selector: {
            // A sequence goes on while children succeed, a selector while they fail.
            const TaskStatus goOn = n.kind == BehaviorNodeKind::Sequence ? TaskStatus::Success : TaskStatus::Failure;
            // The cursor outlives the pass: if child 0 succeeded and child 1 is Running, the next
            // Tick resumes a Sequence at child 1. With no children a Sequence gives Success and a
            // Selector Failure.
            while (s.cursor < n.childCount) {
                const TaskStatus r = TickNode(kids[s.cursor]);
                // The abort test keeps the next sibling from starting when the child that just
                // finished asked for the abort.
                if (r == TaskStatus::Running || abortRequested_) return TaskStatus::Running;
                if (r != goOn) {
                    s.active = false;
                    return r;
                }
                ++s.cursor;
            }
            s.active = false;
            return goOn;
        }
        case BehaviorNodeKind::Inverter: {
            const TaskStatus r = TickNode(kids[0]);
            if (r == TaskStatus::Running) return r;
            s.active = false;
            return r == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
        }
        case BehaviorNodeKind::Repeater: {
            const TaskStatus r = TickNode(kids[0]);
            if (r == TaskStatus::Running) return r;
            ++s.passes;
            // With a count of 3, the first two finished child runs leave the Repeater Running and
            // the third ends it with Success.
            if ((n.endOnFailure && r == TaskStatus::Failure) || (n.repeat > 0 && s.passes >= n.repeat)) {
                s.active = false;
                return n.endOnFailure && r == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Success;
            }
            // The child starts again next pass, not now: that is what bounds a pass.
            return TaskStatus::Running;
        }
    }
    return TaskStatus::Failure;
}

void BehaviorTreeInstance::Abort() {
    if (ticking_) {
        abortRequested_ = true;
        return;
    }
    AbortNow();
}

void BehaviorTreeInstance::AbortNow() {
    abortRequested_ = false;
    ctx_.aborting_ = true;
    for (size_t i = 0; i < state_.size(); ++i) {
        if (!state_[i].active) continue;
        // Cleared first, so an Abort called from OnEnd cannot end this task twice.
        state_[i].active = false;
        const BehaviorTreeNodes::Node& n = nodes_->nodes[i];
        if (n.kind == BehaviorNodeKind::Task) tasks_[static_cast<size_t>(n.task)]->OnEnd(ctx_);
    }
    ctx_.aborting_ = false;
    for (NodeState& s : state_) s = NodeState{};
    started_ = false;
}

}  // namespace engine
