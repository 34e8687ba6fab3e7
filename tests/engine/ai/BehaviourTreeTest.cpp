/*
 * Writes small behaviour tree files into a test folder, loads them as assets and checks in what
 * order tasks start, update and end, and with what status. The tasks report to the shared list
 * gEvents, which the tests compare whole or count. A tree is driven either by a single Tick of a
 * BehaviorTreeInstance or by a BehaviorTreeRunner on an object whose World is stepped frame by
 * frame. Task types must be registered and the asset root set before a tree is loaded, which SetUp
 * sees to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ai/BehaviorTaskRegistry.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeInstance.h"
#include "engine/ai/BehaviorTreeRunner.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavRegistration.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

// Reports every call into gEvents; returns `result` after `runFrames` running updates.
class Probe : public BehaviorTask {
public:
    std::string label = "p";
    TaskStatus result = TaskStatus::Success;
    int runFrames = 0;
    bool disableRunner = false;
    int updates = 0;  // per instance

    // Only result lacks the Optional mark, so a tree that leaves it out fails to load; the others
    // keep the defaults above.
    template <class V>
    void Fields(V& v) {
        v("result", result);
        v("label", label, BehaviorParam::Optional);
        v("runFrames", runFrames, BehaviorParam::Optional);
        v("disableRunner", disableRunner, BehaviorParam::Optional);
    }
    void OnStart(BehaviorContext&) override {
        // A task can be started more than once, so the count must begin anew. With runFrames 3 it
        // stands at 4 after one run, and without the reset the next run would finish on its first
        // update.
        updates = 0;
        gEvents.push_back("start " + label);
    }
    TaskStatus OnUpdate(BehaviorContext& ctx) override {
        gEvents.push_back("update " + label);
        // A tree can also be ticked without a runner, as some tests do, hence the check. The
        // update still returns its status after the runner has been switched off.
        if (disableRunner && ctx.Runner()) ctx.Runner()->SetEnabled(false);
        // With runFrames 2, updates 1 and 2 return Running and the third, 3 > 2, returns result.
        return ++updates > runFrames ? result : TaskStatus::Running;
    }
    void OnEnd(BehaviorContext& ctx) override {
        gEvents.push_back("end " + label + (ctx.Aborting() ? " aborted" : ""));
    }
};

// Reads the worker the game stores in the tree's shared variables.
class NameWorker : public BehaviorTask {
public:
    SharedVar<Ref<GameObject>> worker;
    template <class V>
    void Fields(V& v) {
        v("worker", worker);
    }
    TaskStatus OnUpdate(BehaviorContext& ctx) override {
        // Both a null pointer and an empty reference count as no worker, so a variable that holds
        // an int instead ends up there too.
        Ref<GameObject>* w = worker.Get(ctx);
        gEvents.push_back(w && *w ? "worker " + w->Get()->Name() : std::string("no worker"));
        return TaskStatus::Success;
    }
};

// Builds the JSON of one Probe node: P("a", "Success", 1) gives a task labelled a that runs for
// one frame and then succeeds. The arguments are pasted in unescaped, so they must not hold quotes
// or backslashes.
std::string P(const char* label, const char* result, int runFrames = 0) {
    return std::string(R"({"task": "Probe", "params": {"label": ")") + label + R"(", "result": ")" + result +
           R"(", "runFrames": )" + std::to_string(runFrames) + "}}";
}

class BehaviourTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNavigationComponents();
        BehaviorTaskRegistry::Register<Probe>("Probe");
        BehaviorTaskRegistry::Register<NameWorker>("NameWorker");
        gEvents.clear();
        root_ = test_support::FreshTestFolder("BehaviourTree").string();
        AssetDatabase::SetRoot(root_);
    }
    void TearDown() override { AssetDatabase::SetRoot("data"); }

    // Wraps the node in the asset's outer object, writes it to rel and loads it; null when the
    // load fails. Loaded trees are cached by path, so each tree within a test needs a path of its
    // own.
    std::shared_ptr<BehaviorTree> Tree(const std::string& rel, const std::string& rootNode) {
        test_support::WriteTestFile(root_, rel, R"({"type": "BehaviorTree", "fields": {"root": )" + rootNode + "}}");
        return Assets::Load<BehaviorTree>(rel);
    }
    // Attaching the tree updates nothing yet: the first update comes with the next step of world.
    // The object belongs to world, so the pointer is good only while that object lives.
    BehaviorTreeRunner* Runner(const std::shared_ptr<BehaviorTree>& tree, const char* name = "Worker") {
        GameObject* g = world.CreateGameObject(name);
        auto* r = g->AddComponent<BehaviorTreeRunner>();
        r->SetTree(tree);
        return r;
    }
    // Compares whole entries, so "end long" doesn't count "end long aborted".
    int Count(const std::string& e) const { return static_cast<int>(std::count(gEvents.begin(), gEvents.end(), e)); }

    World world;
    std::string root_;
};

TEST_F(BehaviourTreeTest, CompositesFollowTheirRulesInOnePass) {
    // Each tree is ticked once, with no runner. The third child c must leave no event in the first
    // two cases, since b has already decided the result. The inverter turns the status around, not
    // the events. A child that is still running stops the pass without an end event, and a
    // sequence with no children succeeds.
    struct Case {
        std::string tree;
        TaskStatus status;
        std::vector<std::string> events;
    } cases[] = {
        {R"({"node": "Sequence", "children": [)" + P("a", "Success") + "," + P("b", "Failure") + "," +
             P("c", "Success") + "]}",
         TaskStatus::Failure,
         {"start a", "update a", "end a", "start b", "update b", "end b"}},
        {R"({"node": "Selector", "children": [)" + P("a", "Failure") + "," + P("b", "Success") + "," +
             P("c", "Success") + "]}",
         TaskStatus::Success,
         {"start a", "update a", "end a", "start b", "update b", "end b"}},
        {R"({"node": "Inverter", "child": )" + P("a", "Success") + "}",
         TaskStatus::Failure,
         {"start a", "update a", "end a"}},
        {R"({"node": "Sequence", "children": [)" + P("a", "Success", 1) + "," + P("b", "Success") + "]}",
         TaskStatus::Running,
         {"start a", "update a"}},
        {R"({"node": "Sequence", "children": []})", TaskStatus::Success, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        auto tree = Tree("ai/Case" + std::to_string(n++) + ".json", c.tree);
        ASSERT_NE(tree, nullptr);
        Blackboard shared;
        BehaviorTreeInstance instance(tree, shared);
        gEvents.clear();
        EXPECT_EQ(instance.Tick(), c.status);
        EXPECT_EQ(gEvents, c.events);
    }
}

TEST_F(BehaviourTreeTest, RunningTaskResumesWithoutRestarting) {
    // Task a runs for two frames and succeeds in the third, where b starts and ends within the
    // same frame; so three steps finish the tree.
    auto tree = Tree("ai/Resume.json",
                     R"({"node": "Sequence", "children": [)" + P("a", "Success", 2) + "," + P("b", "Success") + "]}");
    BehaviorTreeRunner* r = Runner(tree);
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"start a", "update a", "update a"}));
    world.Step(0.02f);
    EXPECT_EQ(r->Status(), TaskStatus::Success);
    EXPECT_EQ(Count("start a"), 1);
    EXPECT_EQ(Count("end b"), 1);
    // Finished: the tree stays done without restartWhenComplete.
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(Count("start a"), 1);
    r->restartWhenComplete = true;
    world.Step(0.02f);
    EXPECT_EQ(Count("start a"), 2);
}

TEST_F(BehaviourTreeTest, RepeaterOfInstantChildrenRunsOnePassPerFrame) {
    // Children that finish at once are the hard case: a repeater without a count that went
    // straight on would never return from its tick. It must yield after each pass instead.
    auto forever = Tree("ai/Forever.json", R"({"node": "Repeater", "child": {"node": "Sequence", "children": [)" +
                                               P("a", "Success") + "," + P("b", "Failure") + "]}}");
    auto thrice = Tree("ai/Thrice.json", R"({"node": "Repeater", "count": 3, "child": )" + P("c", "Success") + "}");
    BehaviorTreeRunner* f = Runner(forever, "Forever");
    BehaviorTreeRunner* t = Runner(thrice, "Thrice");
    for (int frame = 1; frame <= 5; ++frame) {
        world.Step(0.02f);
        EXPECT_EQ(Count("update a"), frame);
        EXPECT_EQ(Count("update b"), frame);  // a failing child doesn't end a forever repeater
        // Frame 3 makes the third and last pass and reports Success in that same frame; in frames
        // 4 and 5 the count stays 3.
        EXPECT_EQ(Count("update c"), std::min(frame, 3));
        EXPECT_EQ(t->Status(), frame >= 3 ? TaskStatus::Success : TaskStatus::Running);
    }
    EXPECT_EQ(f->Status(), TaskStatus::Running);

    auto untilFail =
        Tree("ai/UntilFail.json", R"({"node": "Repeater", "endOnFailure": true, "child": )" + P("d", "Failure") + "}");
    Blackboard shared;
    BehaviorTreeInstance instance(untilFail, shared);
    EXPECT_EQ(instance.Tick(), TaskStatus::Failure);
}

TEST_F(BehaviourTreeTest, DisablingTheTreeEndsTheRunningTask) {
    auto tree = Tree("ai/Long.json", R"({"node": "Sequence", "children": [)" + P("a", "Success") + "," +
                                         P("long", "Success", 100) + "]}");
    BehaviorTreeRunner* r = Runner(tree);
    world.StepFrames(3, 0.02f);
    // Task a ends in the first frame and long gets its first update in that same frame, hence 3
    // updates in 3 frames.
    ASSERT_EQ(Count("update long"), 3);
    r->SetEnabled(false);
    EXPECT_EQ(gEvents.back(), "end long aborted");
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(Count("update long"), 3);
    // Enabled again: from the root, with fresh task state.
    r->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(Count("start a"), 2);
    EXPECT_EQ(Count("start long"), 2);
    // Destroying the object ends it too.
    world.Destroy(r->GetGameObject());
    world.Step(0.02f);
    // One abort from the disabling above and one from the destruction; r is gone with its object
    // and must not be used here.
    EXPECT_EQ(Count("end long aborted"), 2);
}

TEST_F(BehaviourTreeTest, TaskDisablingItsOwnTreeEndsOnce) {
    auto tree = Tree("ai/SelfStop.json", R"({"node": "Sequence", "children": [
        {"task": "Probe", "params": {"label": "stop", "result": "Running", "disableRunner": true}},)" +
                                             P("next", "Success") + "]}");
    BehaviorTreeRunner* r = Runner(tree);
    // The probe switches its runner off in the middle of its own update, while the tree is being
    // ticked. The task must still get its end exactly once, and next must not start.
    world.Step(0.02f);
    EXPECT_FALSE(r->Enabled());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"start stop", "update stop", "end stop aborted"}));
    EXPECT_FALSE(r->IsFinished());
}

TEST_F(BehaviourTreeTest, OneAssetManyInstancesWithTheirOwnStateAndSharedVariables) {
    auto tree = Tree("ai/Worker.json", R"({"node": "Sequence", "children": [
        {"task": "NameWorker", "params": {"worker": "worker"}},)" +
                                           P("walk", "Success", 5) + "]}");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Assets::Load<BehaviorTree>("ai/Worker.json"), tree);  // one definition, cached
    BehaviorTreeRunner* a = Runner(tree, "A");
    BehaviorTreeRunner* b = Runner(tree, "B");
    // Set before the first step, because NameWorker reads the variable in that step and isn't run
    // again: the sequence goes on with walk.
    a->SetShared<Ref<GameObject>>("worker", Ref<GameObject>(a->GetGameObject()));
    b->SetShared<int>("worker", 7);  // not the type the task reads
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(Count("worker A"), 1);
    EXPECT_EQ(Count("no worker"), 1);
    // Index 1 is the walk probe, the second task of the tree. The cast checks nothing, so the
    // index must follow when the tasks are reordered.
    auto* pa = static_cast<Probe*>(a->Instance()->TaskAt(1));
    auto* pb = static_cast<Probe*>(b->Instance()->TaskAt(1));
    ASSERT_NE(pa, pb);
    b->SetEnabled(false);
    world.StepFrames(2, 0.02f);
    // Two updates before b was disabled and two after, while b keeps the 2 it had. With 5 running
    // frames walk is still going in a.
    EXPECT_EQ(pa->updates, 4);
    EXPECT_EQ(pa->runFrames, 5);  // parameters copied from the prototype
    EXPECT_EQ(pb->updates, 2);
    EXPECT_EQ(*b->GetShared<int>("worker"), 7);  // shared variables outlive an abort
}

TEST_F(BehaviourTreeTest, BadTreesFailToLoadNamingTheFile) {
    // A case's place in the table gives its file name: the first is ai/Bad0.json. A row put in the
    // middle shifts the names that the later rows expect.
    struct Case {
        std::string root;
        std::string error;
    } cases[] = {
        {R"({"node": "Sequence", "children": [)" + P("a", "Success") + R"(, {"task": "Nope"}]})",
         "ai/Bad0.json: /fields/root/children/1/task: unknown task 'Nope'"},
        {R"({"task": "Probe", "params": {"label": "x"}})",
         "ai/Bad1.json: /fields/root/params: task 'Probe' is missing parameter 'result'"},
        {R"({"task": "Probe"})", "ai/Bad2.json: /fields/root: task 'Probe' is missing parameter 'result'"},
        {R"({"task": "Probe", "params": {"result": "Success", "speed": 2}})",
         "ai/Bad3.json: /fields/root/params/speed: task 'Probe' has no parameter 'speed'"},
        {R"({"task": "Probe", "params": {"result": "Maybe"}})",
         "ai/Bad4.json: /fields/root/params/result: 'Maybe' is not a member of engine::TaskStatus"},
        {R"({"node": "Parallel", "children": []})",
         "ai/Bad5.json: /fields/root/node: unknown node 'Parallel' (Sequence, Selector, Repeater or Inverter)"},
        {R"({"node": "Repeater", "count": -1, "child": {"task": "NameWorker", "params": {"worker": "w"}}})",
         "ai/Bad6.json: /fields/root/count: expected 0 (forever) or more"},
        {R"({"node": "Repeater"})", "ai/Bad7.json: /fields/root: a Repeater needs a \"child\""},
        {R"({"task": "NameWorker", "params": {"worker": 3}})",
         "ai/Bad8.json: /fields/root/params/worker: expected the name of a shared variable"},
        {R"([1, 2])", "ai/Bad9.json: /fields/root: expected a node object"},
        {R"({"node": "Sequence", "task": "Probe"})",
         "ai/Bad10.json: /fields/root: a node needs either \"node\" (Sequence, Selector, Repeater, Inverter) or \"task\""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].root);
        LogCapture log;
        EXPECT_EQ(Tree("ai/Bad" + std::to_string(i) + ".json", cases[i].root), nullptr);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(cases[i].error)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
    // No root at all.
    std::ofstream(std::filesystem::path(root_) / "ai/Empty.json") << R"({"type": "BehaviorTree", "fields": {}})";
    // The file is written without Tree, which would put a root in. The stream is a temporary and
    // closes at the end of its statement, so the text is complete before the load.
    LogCapture log;
    EXPECT_EQ(Assets::Load<BehaviorTree>("ai/Empty.json"), nullptr);
    EXPECT_TRUE(log.Contains("ai/Empty.json: /fields: a behaviour tree needs a root node"));
}

TEST_F(BehaviourTreeTest, ScenesNameTheirTreesAndABadTreeFailsTheScene) {
    ASSERT_NE(Tree("ai/Walk.json", P("walk", "Success", 3)), nullptr);
    auto r = SceneLoader::LoadFromText(R"({"objects": [{"name": "Worker", "components": [
        {"type": "BehaviorTreeRunner", "fields": {"tree": {"asset": "ai/Walk.json"}, "restartWhenComplete": true}}]}]})",
                                       "scenes/Port.json");
    ASSERT_TRUE(r.ok) << r.error;
    // Each run takes 3 running updates and 1 that succeeds. Runs start in frames 1 and 5, and a
    // third would start only in frame 9.
    world.StepFrames(8, 0.02f);
    EXPECT_EQ(Count("start walk"), 2);  // 4 passes a run, restarted once finished

    std::ofstream(std::filesystem::path(root_) / "ai/Typo.json")
        << R"({"type": "BehaviorTree", "fields": {"root": {"task": "Probbe", "params": {"result": "Success"}}}})";
    LogCapture log;
    auto bad = SceneLoader::LoadFromText(R"({"objects": [{"name": "Worker", "components": [
        {"type": "BehaviorTreeRunner", "fields": {"tree": {"asset": "ai/Typo.json"}}}]}]})",
                                         "scenes/Port.json");
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(log.Contains(
        "scenes/Port.json: /objects/0/components/0/fields/tree: ai/Typo.json: /fields/root/task: unknown task 'Probbe'"))
        << bad.error;
}

TEST_F(BehaviourTreeTest, DeepOrHugeTreesAreRefused) {
    std::string deep = P("leaf", "Success");
    // Wraps the leaf from the inside out in one inverter more than kMaxDepth. The expected message
    // spells the limit out as 64, so it must change along with the constant.
    for (int i = 0; i < BehaviorTreeNodes::kMaxDepth + 1; ++i) deep = R"({"node": "Inverter", "child": )" + deep + "}";
    LogCapture log;
    EXPECT_EQ(Tree("ai/Deep.json", deep), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("the tree is nested deeper than 64 levels"));
}

}  // namespace
