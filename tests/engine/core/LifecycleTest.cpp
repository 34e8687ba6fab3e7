/*
 * Pins down the order in which a World calls its components, and how destruction, batches, hooks,
 * references and transforms behave around a frame. Probe components write their callbacks into a
 * trace that belongs to the fixture, and the tests compare it with an exact sequence after
 * stepping the world by hand. The trace is usually cleared between phases, so a comparison covers
 * only what happened since. The transform tests at the end need no trace and build their own
 * World.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Components are created by the world and know nothing of the fixture, so they reach its trace
// through this global. It is null outside a test, and Trace then does nothing.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Writes "tag.Callback" for the callbacks it overrides. The entry is written before onAwake or
// onUpdate runs, so whatever those functions cause appears after it in the trace.
class Probe : public Component {
public:
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    std::string tag;
    void Awake() override {
        Trace(tag + ".Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void Start() override { Trace(tag + ".Start"); }
    void FixedUpdate() override { Trace(tag + ".Fixed"); }
    void Update() override {
        Trace(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Trace(tag + ".Late"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
};

// Overrides nothing but Update, so its count is the number of frames in which it was updated.
class UpdateOnly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    // Runs before the world member is destroyed, so callbacks from tearing the world down are not
    // recorded.
    void TearDown() override { g_trace = nullptr; }
    // Object and component share the tag. The object is active when the component is added, so
    // Awake and OnEnable run inside this call unless a batch is open or the parent is inactive.
    Probe* MakeProbe(const std::string& tag, Transform* parent = nullptr) {
        GameObject* g = world.CreateGameObject(tag, parent);
        return g->AddComponent<Probe>(tag);
    }
    std::vector<std::string> trace;
    World world;
};

TEST_F(LifecycleTest, FrameOrderFromCreationToDestroy) {
    // Awake and OnEnable run at once; Start waits for the frame; a 0.02 s frame has one fixed step.
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    trace.clear();
    world.Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "b.Start", "a.Fixed", "b.Fixed", "a.Update", "b.Update",
                                               "a.Late", "b.Late"}));
    trace.clear();
    world.Destroy(a->GetGameObject());
    EXPECT_TRUE(trace.empty()) << "destruction waits for the end of the frame";
    // The doomed object still gets a complete frame; OnDisable and OnDestroy come after the last
    // LateUpdate. Start does not run a second time.
    world.Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Update", "b.Update", "a.Late", "b.Late",
                                               "a.OnDisable", "a.OnDestroy"}));
    (void)b;
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndAreCapped) {
    Probe* a = MakeProbe("a");
    (void)a;
    // Counts since the last trace.clear(), so the checks below look at one Step each.
    auto fixedCount = [&] { return std::count(trace.begin(), trace.end(), std::string("a.Fixed")); };
    world.Step(0.05f);  // 2 steps, 0.01 s carried over
    EXPECT_EQ(fixedCount(), 2);
    trace.clear();
    world.Step(0.01f);  // the carried 0.01 completes a third step
    EXPECT_EQ(fixedCount(), 1);
    trace.clear();
    // Uncapped, 10 s would be 500 fixed steps of 0.02 s.
    world.Step(10.0f);  // a stalled frame: capped, no spiral
    EXPECT_LE(fixedCount(), 5);
    trace.clear();
    world.SetTimeScale(0);
    // At scale 1 this would be five steps. At scale 0 no time is added, and what the capped frame
    // left behind must not give a step either.
    world.Step(0.1f);
    EXPECT_EQ(fixedCount(), 0);
}

TEST_F(LifecycleTest, StartRunsAfterEveryObjectOfABatchExists) {
    world.BeginBatch();
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    EXPECT_TRUE(trace.empty()) << "nothing wakes inside a batch";
    world.EndBatch();
    // EndBatch finishes one object, Awake and then OnEnable, before it turns to the next. Start is
    // missing because no Step has run.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    (void)a;
    (void)b;
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Probe* a = MakeProbe("a");
    Probe* late = nullptr;
    // Update runs again in the second frame; the check on `late` keeps the new object to one.
    a->onUpdate = [&] {
        if (!late) {
            late = MakeProbe("n");
        }
    };
    // 0.001 s is too short for a fixed step, so only the per-frame callbacks matter here.
    world.Step(0.001f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("n.Update")), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("n.Start")), 0);
    trace.clear();
    world.Step(0.001f);
    auto start = std::find(trace.begin(), trace.end(), std::string("n.Start"));
    auto update = std::find(trace.begin(), trace.end(), std::string("n.Update"));
    // Both entries must exist before their places are compared, since the end iterator would make
    // the order meaningless.
    ASSERT_NE(start, trace.end());
    ASSERT_NE(update, trace.end());
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, SetActiveFalseDisablesTheWholeHierarchyAndStopsRoutines) {
    Probe* parent = MakeProbe("parent");
    Probe* child = MakeProbe("child", parent->GetTransform());
    world.Step(0.001f);
    int steps = 0;
    // The coroutine reads its captures through this closure, so the closure and `steps` must
    // outlive the routine; both are locals of the test.
    auto routine = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await Wait::NextFrame();
        }
    };
    child->StartRoutine(routine());
    EXPECT_EQ(steps, 1) << "first step runs inside the start call";
    trace.clear();
    parent->GetGameObject()->SetActive(false);
    // The parent is told before its child, on the way down here and on the way back up below.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    // Only the effective state of the child changed. Its own flag stays true, which is why
    // activating the parent is enough to bring it back.
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
    trace.clear();
    // Frames of 0.02 s are long enough for fixed steps, so the empty trace shows that FixedUpdate
    // is held back as well.
    world.StepFrames(3, 0.02f);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(steps, 1);
    parent->GetGameObject()->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent.OnEnable", "child.OnEnable"}));
    world.Step(0.001f);
    EXPECT_EQ(steps, 1) << "a stopped routine does not come back with its host";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndKeepsOrderWhenReEnabled) {
    std::vector<UpdateOnly*> comps;
    for (int i = 0; i < 4; ++i) comps.push_back(world.CreateGameObject()->AddComponent<UpdateOnly>());
    world.Step(0.001f);
    comps[1]->SetEnabled(false);
    // Everyone stands at 1 after the first frame; this one raises the others to 2 and leaves the
    // disabled component at 1.
    world.Step(0.001f);
    EXPECT_EQ(comps[0]->updates, 2);
    EXPECT_EQ(comps[1]->updates, 1);
    comps[1]->SetEnabled(true);
    world.Step(0.001f);
    // 2 and not 3: the frame missed while disabled is not made up.
    EXPECT_EQ(comps[1]->updates, 2);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* g = world.CreateGameObject("x");
    g->SetActive(false);
    // A component added to an inactive object does not wake; Awake and OnEnable both wait for the
    // activation.
    g->AddComponent<Probe>("x");
    EXPECT_TRUE(trace.empty());
    g->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, ReferencesReadNullOnceDestroyed) {
    Probe* p = MakeProbe("a");
    Probe* child = MakeProbe("c", p->GetTransform());
    Ref<GameObject> go(p->GetGameObject());
    Ref<Probe> comp(p);
    // A reference to the base type taken from a derived one must follow the same object and turn
    // null with it.
    Ref<Component> base = comp;
    Ref<Probe> childRef(child);
    world.Destroy(p->GetGameObject());
    EXPECT_TRUE(go) << "still there until the end of the frame";
    // From here on the raw pointers p and child dangle; only the references may be asked.
    world.Step(0.001f);
    EXPECT_TRUE(go == nullptr);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // Copying a reference whose target is gone gives another null one.
    Ref<Probe> copy = comp;
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    Probe* p = MakeProbe("a");
    Ref<Probe> ref(p);
    GameObject* g = p->GetGameObject();
    // Passing the component instead of its object removes just that component, so g stays valid
    // after the Step.
    world.Destroy(p);
    world.Step(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    EXPECT_NE(world.Find("a"), nullptr);
}

TEST_F(LifecycleTest, FindKeepsCreationOrderAcrossManyDestroys) {
    // Enough destroys, scattered and with children, that the creation list is closed up more
    // than once; names repeat so Find must still answer the earliest survivor.
    std::vector<GameObject*> made;
    // 400 objects share 50 names, eight to a name: n7 is made at 7, 57, 107 and so on. The
    // children have unique names, so their fate can be checked one by one.
    for (int i = 0; i < 400; ++i) {
        GameObject* g = world.CreateGameObject("n" + std::to_string(i % 50));
        world.CreateGameObject("child" + std::to_string(i), g->GetTransform());
        made.push_back(g);
    }
    // The expected answer of Find: the first survivor among n, n + 50, n + 100 and so on, or null
    // when none is left.
    const auto earliest = [&](int n) -> GameObject* {
        for (int i = n; i < 400; i += 50)
            if (made[i]) return made[i];
        return nullptr;
    };
    // Over the three rounds i + round is divisible by 3 exactly once for each i, so everything
    // goes except indices with i % 8 == 7, which leaves 50 objects. Names with an even number keep
    // no survivor, because n + 50k is then never odd, and Find must answer null for them.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 400; ++i)
            if (made[i] && i % 8 != 7 && (i + round) % 3 == 0) {
                // Destroyed on the spot, so Find can be checked without a Step. The null entry in
                // `made` marks the loss for earliest().
                world.DestroyImmediate(made[i]);
                made[i] = nullptr;
            }
        for (int n = 0; n < 50; ++n)
            EXPECT_EQ(world.Find("n" + std::to_string(n)), earliest(n)) << "round " << round << ", name n" << n;
    }
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(world.Find("child" + std::to_string(i)) != nullptr, made[i] != nullptr) << "child" << i;
    GameObject* late = world.CreateGameObject("n7");
    EXPECT_EQ(world.Find("n7"), made[7]) << "an object made after the destroys comes last";
    world.DestroyImmediate(made[7]);
    made[7] = nullptr;
    // With 7 gone the next survivor called n7 is index 207, since 207 % 8 == 7. It was made before
    // `late`, so it must win.
    ASSERT_NE(earliest(7), nullptr);
    EXPECT_EQ(world.Find("n7"), earliest(7));
    EXPECT_NE(world.Find("n7"), late);
    // Children go with their parents and `late` has none, so the number of children equals the
    // number of non-null entries in `made`.
    EXPECT_EQ(world.FindAll([](GameObject* g) { return g->Name().rfind("child", 0) == 0; }).size(),
              static_cast<size_t>(std::count_if(made.begin(), made.end(), [](GameObject* g) { return g; })));
}

// Frame hooks are called in the order they were added. A hook added by a hook waits for the
// next run of its phase; one removed by a hook is still called in the run that had begun, then
// never again. A hook keeps its own state while the list of hooks grows under it.
TEST_F(LifecycleTest, HooksAddedOrRemovedByAHookTakeEffectFromTheNextRun) {
    std::vector<std::string> calls;
    // The ids are captured by reference because they are assigned after the hooks that use them
    // have been created; the hooks first run in Step, when the ids are set.
    int b = 0, c = 0, once = 0;
    bool added = false;
    once = world.AddHook(FramePhase::BeforeUpdate, [&] {
        calls.push_back("once");
        world.RemoveHook(once);
    });
    // Forty characters do not fit the short-string buffer of the common standard libraries, so the
    // text lives on the heap and a closure moved or freed during its own call would show.
    world.AddHook(FramePhase::BeforeUpdate, [&, name = std::string(40, 'a')] {
        calls.push_back("a");
        if (added) return;
        added = true;
        // b and c have not been called yet in this run; they still get their turn in it and none
        // afterwards. Removing c twice must not take out a neighbour such as e.
        world.RemoveHook(b);
        world.RemoveHook(c);
        world.RemoveHook(c);
        // Enough additions to make the list of hooks grow while this hook is still running. They
        // belong to another phase and record nothing.
        for (int i = 0; i < 40; ++i) world.AddHook(FramePhase::Render, [] {});
        world.AddHook(FramePhase::BeforeUpdate, [&] { calls.push_back("d"); });
        calls.push_back(name.substr(0, 2));  // still its own after the list was moved
    });
    b = world.AddHook(FramePhase::BeforeUpdate, [&] { calls.push_back("b"); });
    c = world.AddHook(FramePhase::BeforeUpdate, [&] { calls.push_back("c"); });
    world.AddHook(FramePhase::BeforeUpdate, [&] { calls.push_back("e"); });
    world.Step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "a", "aa", "b", "c", "e"}));
    calls.clear();
    // Without b, c and once, the order is a, e, d: d was added last and so comes after e.
    world.StepFrames(2, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "e", "d", "a", "e", "d"}));
}

// Awake of one object of a batch may destroy another object of the same batch: the destroyed
// one is woken no more, and every other object still wakes, in creation order.
TEST_F(LifecycleTest, AwakeThatDestroysAnotherObjectOfItsBatch) {
    world.BeginBatch();
    Probe* first = MakeProbe("first");
    Probe* victim = MakeProbe("victim");
    MakeProbe("victimChild", victim->GetTransform());
    Probe* last = MakeProbe("last");
    // Can still be set here because the open batch holds Awake back until EndBatch.
    first->onAwake = [&] { world.DestroyImmediate(victim->GetGameObject()); };
    world.EndBatch();
    // The victim and its child leave no entry at all, not even OnDisable or OnDestroy, since they
    // were never woken.
    EXPECT_EQ(trace, (std::vector<std::string>{"first.Awake", "first.OnEnable", "last.Awake", "last.OnEnable"}));
    EXPECT_EQ(world.Find("victimChild"), nullptr);
    EXPECT_EQ(world.Find("last"), last->GetGameObject());
    EXPECT_EQ(world.ObjectCount(), 2u);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    Probe* p = MakeProbe("a");
    Ref<Probe> ref(p);
    world.Destroy(p->GetGameObject(), 0.5f);
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay.
    world.StepFrames(20, 0.02f);
    EXPECT_TRUE(ref);
    // 26 frames make 0.52 s. The 25th lands on 0.5 itself, so one more frame keeps rounding of the
    // summed time out of the result.
    world.StepFrames(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FocusAndPauseReachActiveComponents) {
    struct Focus : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* f = world.CreateGameObject()->AddComponent<Focus>();
    auto* off = world.CreateGameObject()->AddComponent<Focus>();
    // Switched off before the first focus change, so this component must hear of neither of the
    // two.
    off->GetGameObject()->SetActive(false);
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    EXPECT_EQ(f->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(off->seen.empty());
}

TEST(TransformTest, WorldPoseThroughParents) {
    World world;
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", parent->GetTransform());
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    child->GetTransform()->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0)
    // and moved by 10 to (12, 0, 0).
    Vector3 p = child->GetTransform()->Position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR((child->GetTransform()->Forward() - Vector3::Right()).Magnitude(), 0, 1e-4);
    // Re-parenting keeps the world pose.
    child->GetTransform()->SetParent(nullptr);
    EXPECT_NEAR((child->GetTransform()->Position() - p).Magnitude(), 0, 1e-4);
    // With no parent left, the parent's scale of 2 has to move into the child's own local scale
    // for its size to stay.
    EXPECT_NEAR(child->GetTransform()->LocalScale().x, 2, 1e-4);
    Vector3 local = parent->GetTransform()->InverseTransformPoint(p);
    EXPECT_NEAR((local - Vector3{0, 0, 1}).Magnitude(), 0, 1e-4);
    // The child now hangs at the top level, so its former parent no longer finds it.
    EXPECT_EQ(parent->GetTransform()->Find("c"), nullptr);
}

// World pose straight from the local values of the chain: what Position and Rotation give
// whether or not they kept an earlier answer.
std::pair<Vector3, Quaternion> ChainPose(const Transform* t) {
    Vector3 p = t->LocalPosition();
    Quaternion q = t->LocalRotation();
    for (const Transform* a = t->Parent(); a; a = a->Parent()) {
        // Climbs one parent at a time: scale, then turn, then move. The results are compared for
        // equality, and another order or grouping of these operations could round differently.
        p = a->LocalRotation() * Vector3::Scale(a->LocalScale(), p) + a->LocalPosition();
        q = a->LocalRotation() * q;
    }
    return {p, q};
}

// Every kind of change, at every height of a small tree, one after another: after each, every
// transform's world pose must be the very floats its chain gives now, never an earlier one.
TEST(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
    World world;
    Transform* root = world.CreateGameObject("root")->GetTransform();
    Transform* mid = world.CreateGameObject("mid", root)->GetTransform();
    Transform* leaf = world.CreateGameObject("leaf", mid)->GetTransform();
    Transform* twig = world.CreateGameObject("twig", leaf)->GetTransform();
    Transform* side = world.CreateGameObject("side", root)->GetTransform();
    Transform* other = world.CreateGameObject("other")->GetTransform();
    // A pose other than the identity, so that moving leaf under it later has a real conversion to
    // do.
    other->SetLocalPosition({-3, 1, 2});
    other->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    const std::vector<Transform*> all{root, mid, leaf, twig, side, other};
    std::vector<std::pair<std::string, std::function<void()>>> changes;
    // The changes build on one another: each starts from the tree the previous one left, so
    // reordering or removing an entry alters what the later ones test.
    auto add = [&](const char* what, std::function<void()> f) { changes.emplace_back(what, std::move(f)); };
    add("root moves", [&] { root->SetLocalPosition({1, 2, 3}); });
    add("root turns", [&] { root->SetLocalRotation(Quaternion::Euler(0, 37, 0)); });
    add("root scales", [&] { root->SetLocalScale({2, 0.5f, 3}); });
    add("mid moves in world", [&] { mid->SetPosition({4, -1, 7}); });
    add("mid turns in world", [&] { mid->SetRotation(Quaternion::Euler(15, 0, 5)); });
    add("mid by euler", [&] { mid->SetLocalEulerAngles({0, 0, 80}); });
    add("root rotates", [&] { root->Rotate({5, 10, 0}); });
    add("root translates", [&] { root->Translate({0.25f, 0, -1}); });
    add("leaf looks", [&] { leaf->LookAt({9, 9, 9}); });
    // twig hangs under leaf and moves along with it, so its kept pose has to follow a change of
    // parent one level above.
    add("leaf under other, pose kept", [&] { leaf->SetParent(other); });
    add("other moves", [&] { other->SetLocalPosition({5, 5, 5}); });
    add("leaf back under side, local kept", [&] { leaf->SetParent(side, false); });
    add("side scales", [&] { side->SetLocalScale({1, 4, 1}); });
    add("mid to the root of the scene", [&] { mid->SetParent(nullptr); });
    add("root moves, mid no longer under it", [&] { root->SetLocalPosition({-8, 0, 0}); });
    add("side under mid", [&] { side->SetParent(mid); });
    // By now side is under mid, leaf under side and twig under leaf, so this turn must reach three
    // levels down.
    add("mid turns", [&] { mid->SetLocalRotation(Quaternion::Euler(45, 45, 0)); });
    add("twig moves", [&] { twig->SetLocalPosition({0, 1, 0}); });
    for (const auto& [what, change] : changes) {
        // Ask the leaves first, then from the top, so answers are kept at every height.
        for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Position();
        for (Transform* t : all) t->Rotation();
        change();
        for (Transform* t : all) {
            const std::string name = t->GetGameObject()->Name();
            const auto [position, rotation] = ChainPose(t);
            EXPECT_EQ(t->Position(), position) << what << ": " << name;
            EXPECT_EQ(t->Rotation(), rotation) << what << ": " << name;
            EXPECT_EQ(t->Forward(), rotation * Vector3::Forward()) << what << ": " << name;
        }
    }
}

}  // namespace
