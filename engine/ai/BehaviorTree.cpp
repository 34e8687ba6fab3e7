/*
 * Turns the JSON of a behaviour tree into flat BehaviorTreeNodes, whose nodes, tasks and child
 * lists refer to each other by index. ReadValue starts a TreeReader at the root; Read checks a
 * node and takes its slot, then ReadTask or ReadComposite fills it, the latter calling Read again
 * for the children. Errors go to the shared LoadContext, and the first one ends the reading. Task
 * names are looked up in BehaviorTaskRegistry, so tasks must be registered before a tree that uses
 * them is read.
 */
#include "engine/ai/BehaviorTree.h"

#include <fmt/format.h>

namespace engine {

namespace {

class TreeReader {
public:
    TreeReader(BehaviorTreeNodes& out, LoadContext& ctx) : out_(out), ctx_(ctx) {}

    // Reads the node at `j` and below; returns its index, or -1 after failing the context.
    int Read(const field_detail::Json& j, const std::string& path, int depth) {
        if (ctx_.Failed()) return -1;
        // The root has depth 0 and a node at depth kMaxDepth still passes. Checking before going
        // further down also bounds the recursion of this reader.
        if (depth > BehaviorTreeNodes::kMaxDepth) {
            ctx_.Fail(path, fmt::format("the tree is nested deeper than {} levels", BehaviorTreeNodes::kMaxDepth));
            return -1;
        }
        // Tested before the slot is added, so the list never grows past kMaxNodes.
        if (static_cast<int>(out_.nodes.size()) >= BehaviorTreeNodes::kMaxNodes) {
            ctx_.Fail(path, fmt::format("the tree has more than {} nodes", BehaviorTreeNodes::kMaxNodes));
            return -1;
        }
        if (!j.is_object()) {
            ctx_.Fail(path, "expected a node object");
            return -1;
        }
        const auto node = j.find("node");
        const auto task = j.find("task");
        // The two sides are equal when both keys are present or both are absent; either case is an
        // error.
        if ((node == j.end()) == (task == j.end())) {
            ctx_.Fail(path, "a node needs either \"node\" (Sequence, Selector, Repeater, Inverter) or \"task\"");
            return -1;
        }
        // The slot is taken before the children are read, so a parent has a lower index than its
        // children and the root is 0. A Sequence of two tasks gets 0, and the tasks get 1 and 2.
        const int index = static_cast<int>(out_.nodes.size());
        out_.nodes.emplace_back();
        if (auto name = j.find("name"); name != j.end()) {
            if (!name->is_string()) {
                ctx_.Fail(JsonPathKey(path, "name"), "expected a string");
                return -1;
            }
            out_.nodes.back().name = name->get<std::string>();
        }
        if (task != j.end()) {
            ReadTask(j, *task, path, index);
        } else {
            ReadComposite(j, *node, path, index, depth);
        }
        // ReadTask and ReadComposite return nothing; their failures are seen here through the
        // context.
        return ctx_.Failed() ? -1 : index;
    }

private:
    // Rejects keys the node kind does not use, so a misspelled "cuont" on a Repeater is reported
    // instead of being silently ignored.
    bool OnlyKeys(const field_detail::Json& j, const std::string& path, std::initializer_list<std::string_view> keys,
                  std::string_view what) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) {
                ctx_.Fail(JsonPathKey(path, it.key()), fmt::format("unknown key '{}' in a {} node", it.key(), what));
                return false;
            }
        }
        return true;
    }

    void ReadTask(const field_detail::Json& j, const field_detail::Json& task, const std::string& path, int index) {
        if (!OnlyKeys(j, path, {"task", "params", "name"}, "task")) return;
        const std::string taskPath = JsonPathKey(path, "task");
        if (!task.is_string()) return ctx_.Fail(taskPath, "expected a task name");
        const std::string& name = task.get_ref<const std::string&>();
        const BehaviorTaskRegistry::Entry* entry = BehaviorTaskRegistry::Find(name);
        if (!entry) return ctx_.Fail(taskPath, fmt::format("unknown task '{}'", name));
        const field_detail::Json* params = nullptr;
        const std::string paramsPath = JsonPathKey(path, "params");
        if (auto p = j.find("params"); p != j.end()) {
            if (!p->is_object()) return ctx_.Fail(paramsPath, "expected an object of parameters");
            params = &*p;
        }
        BehaviorTreeNodes::TaskPrototype proto;
        proto.entry = entry;
        proto.prototype = entry->create();
        proto.node = static_cast<uint32_t>(index);
        // Without "params" there is no such place in the file, so a missing required parameter is
        // reported at the node itself.
        TaskParamReader reader(params, params ? paramsPath : path, ctx_, entry->name);
        // The task's fields must be visited before Finish, which compares the keys in the file
        // with the names visited.
        entry->read(*proto.prototype, reader);
        reader.Finish();
        if (ctx_.Failed()) return;
        BehaviorTreeNodes::Node& n = out_.nodes[static_cast<size_t>(index)];
        n.kind = BehaviorNodeKind::Task;
        // The index is taken before the push, so it is the position the prototype is about to get.
        n.task = static_cast<int32_t>(out_.tasks.size());
        out_.tasks.push_back(std::move(proto));
    }

    void ReadComposite(const field_detail::Json& j, const field_detail::Json& node, const std::string& path, int index,
                       int depth) {
        const std::string nodePath = JsonPathKey(path, "node");
        if (!node.is_string()) return ctx_.Fail(nodePath, "expected a node kind");
        const std::string& kind = node.get_ref<const std::string&>();
        BehaviorNodeKind k;
        if (kind == "Sequence") k = BehaviorNodeKind::Sequence;
        else if (kind == "Selector") k = BehaviorNodeKind::Selector;
        else if (kind == "Repeater") k = BehaviorNodeKind::Repeater;
        else if (kind == "Inverter") k = BehaviorNodeKind::Inverter;
        else
            return ctx_.Fail(nodePath,
                             fmt::format("unknown node '{}' (Sequence, Selector, Repeater or Inverter)", kind));
        out_.nodes[static_cast<size_t>(index)].kind = k;

        // Direct children are gathered here first, because reading a child may append that child's
        // own list to out_.children. Appending them together at the end keeps each node's children
        // in one unbroken run.
        std::vector<uint32_t> kids;
        if (k == BehaviorNodeKind::Sequence || k == BehaviorNodeKind::Selector) {
            if (!OnlyKeys(j, path, {"node", "children", "name"}, kind)) return;
            auto c = j.find("children");
            const std::string childrenPath = JsonPathKey(path, "children");
            if (c == j.end()) return ctx_.Fail(path, fmt::format("a {} needs \"children\"", kind));
            if (!c->is_array()) return ctx_.Fail(childrenPath, "expected an array of nodes");
            // An empty array is accepted and gives a node with childCount 0.
            for (size_t i = 0; i < c->size(); ++i) {
                const int child = Read((*c)[i], JsonPathIndex(childrenPath, i), depth + 1);
                if (child < 0) return;
                kids.push_back(static_cast<uint32_t>(child));
            }
        } else {
            const bool repeater = k == BehaviorNodeKind::Repeater;
            if (repeater ? !OnlyKeys(j, path, {"node", "child", "count", "endOnFailure", "name"}, kind)
                         : !OnlyKeys(j, path, {"node", "child", "name"}, kind))
                return;
            if (repeater) {
                // This reference is used only before the child is read. Reading a child adds
                // nodes, which may move the existing ones, so the slot is fetched again by index
                // afterwards.
                BehaviorTreeNodes::Node& n = out_.nodes[static_cast<size_t>(index)];
                if (auto c = j.find("count"); c != j.end()) {
                    // Without "count" the node keeps its default; 0 means forever and a negative
                    // number is refused.
                    field_detail::ReadValue(*c, n.repeat, JsonPathKey(path, "count"), ctx_);
                    if (ctx_.Failed()) return;
                    if (n.repeat < 0) return ctx_.Fail(JsonPathKey(path, "count"), "expected 0 (forever) or more");
                }
                if (auto e = j.find("endOnFailure"); e != j.end()) {
                    field_detail::ReadValue(*e, n.endOnFailure, JsonPathKey(path, "endOnFailure"), ctx_);
                    if (ctx_.Failed()) return;
                }
            }
            auto c = j.find("child");
            if (c == j.end()) return ctx_.Fail(path, fmt::format("a {} needs a \"child\"", kind));
            const int child = Read(*c, JsonPathKey(path, "child"), depth + 1);
            if (child < 0) return;
            kids.push_back(static_cast<uint32_t>(child));
        }
        BehaviorTreeNodes::Node& n = out_.nodes[static_cast<size_t>(index)];
        // For a Sequence (0) holding an Inverter (1) around task 2, then task 3, the Inverter
        // appends 2 first. The Sequence then appends 1 and 3, so children is [2, 1, 3], with
        // firstChild 1 and childCount 2 for the Sequence.
        n.firstChild = static_cast<uint32_t>(out_.children.size());
        n.childCount = static_cast<uint32_t>(kids.size());
        out_.children.insert(out_.children.end(), kids.begin(), kids.end());
    }

    BehaviorTreeNodes& out_;
    LoadContext& ctx_;
};

}  // namespace

namespace field_detail {

template <>
void ReadValue<BehaviorTreeNodes>(const Json& j, BehaviorTreeNodes& out, const std::string& path, LoadContext& ctx) {
    // The reader appends and expects the root at index 0, so whatever the target held before must
    // go first.
    out = BehaviorTreeNodes{};
    TreeReader reader(out, ctx);
    reader.Read(j, path, 0);
    // A failed read can leave slots that were taken but not filled, so the caller gets an empty
    // tree rather than part of one.
    if (ctx.Failed()) out = BehaviorTreeNodes{};
}

}  // namespace field_detail

}  // namespace engine
