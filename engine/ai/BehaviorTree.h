#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ai/BehaviorTask.h"
#include "engine/ai/BehaviorTaskRegistry.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldReader.h"

namespace engine {

enum class BehaviorNodeKind : uint8_t {
    Sequence,  // children in order until one fails
    Selector,  // children in order until one succeeds
    Repeater,  // its child again and again (count times, or forever with count 0)
    Inverter,  // its child with Success and Failure swapped
    Task,
};

// The shape of a tree as read from its file, flattened in depth-first order (node 0 is the root).
// Shared by every instance; task nodes hold a prototype with the parameters.
struct BehaviorTreeNodes {
    struct Node {
        BehaviorNodeKind kind = BehaviorNodeKind::Sequence;
        uint32_t firstChild = 0;  // into `children`
        uint32_t childCount = 0;
        int32_t repeat = 0;         // Repeater: passes, 0 = forever
        bool endOnFailure = false;  // Repeater: stop (failing) when the child fails
        int32_t task = -1;          // Task: index into `tasks`
        std::string name;           // optional label from the file
    };
    struct TaskPrototype {
        const BehaviorTaskRegistry::Entry* entry = nullptr;
        std::unique_ptr<BehaviorTask> prototype;
        uint32_t node = 0;
    };
    std::vector<Node> nodes;
    std::vector<uint32_t> children;
    std::vector<TaskPrototype> tasks;

    // Limits that keep a hostile file from exhausting the stack or memory.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 4096;
};

// A behaviour tree asset:
//
//   {"type": "BehaviorTree", "fields": {"root":
//     {"node": "Repeater", "child":
//       {"node": "Sequence", "children": [
//         {"task": "HasFish"},
//         {"task": "GoTo", "params": {"worker": "worker", "distance": 2}}]}}}}
//
// Node keys: "node" (Sequence, Selector, Repeater, Inverter) with "children" (Sequence, Selector)
// or "child" (Repeater, Inverter); Repeater also "count" (passes, 0 or absent = forever) and
// "endOnFailure"; or "task" (a registered task name) with "params". Any node may have a "name".
class BehaviorTree : public DataAsset {
public:
    template <class V>
    void Fields(V& v) {
        v("root", nodes_);
        if constexpr (requires { v.Context(); }) {
            if (nodes_.nodes.empty() && !v.Context().Failed())
                v.Context().Fail("/fields", "a behaviour tree needs a root node");
        }
    }

    const BehaviorTreeNodes& Nodes() const { return nodes_; }
    size_t NodeCount() const { return nodes_.nodes.size(); }
    size_t TaskCount() const { return nodes_.tasks.size(); }

private:
    BehaviorTreeNodes nodes_;
};

namespace field_detail {
// The node tree is read by hand: which fields a node has depends on its kind.
template <>
void ReadValue<BehaviorTreeNodes>(const Json& j, BehaviorTreeNodes& out, const std::string& path, LoadContext& ctx);
}  // namespace field_detail

}  // namespace engine
