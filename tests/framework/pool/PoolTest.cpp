/*
 * Exercises the pool classes directly, without a manager in the scene. A pool clones its template
 * into a list of inactive instances, and a request scans that list for the first free one, sets
 * its parent and pose, and switches it on unless told otherwise; switching an instance off is what
 * makes it free again. Multi pools keep one list per template and draw one by weight, and typed
 * pools keep a list of components that must stay index for index in step with the instances. The
 * last two tests cover the weight sharing and ObjectPool, a stack of plain objects that needs no
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolGeneric.h"
#include "framework/pool/PoolManager.h"

using namespace Brightwell;
using engine::GameObject;
using engine::LogCapture;
using engine::Vector3;

namespace {

// Carries no data; it only gives the typed pools a component type to cache and to name in their
// log messages.
class PoolTestItem : public engine::Component {};

class PoolTest : public ::testing::Test {
protected:
    // Resetting restarts the numbering in instance names, which several tests compare literally.
    // The crate is inactive, so its copies start out free.
    void SetUp() override {
        PoolManager::ResetState();
        engine::ComponentRegistry::Register<PoolTestItem>("PoolTestItem");
        crate = world.CreateGameObject("Crate");
        crate->AddComponent<PoolTestItem>();
        crate->SetActive(false);
    }

    engine::World world;
    GameObject* crate = nullptr;
};

TEST_F(PoolTest, SizeTwoPoolGrowsWithTheGrowthInfixOnlyWhenAllowed) {
    for (bool grow : {true, false}) {
        SCOPED_TRACE(grow);
        // Without this the second pass would go on counting and the names below would not start at
        // 1 again.
        PoolManager::ResetState();
        Pool pool(PoolSettings("Crates", crate, 2, grow));
        pool.Initialize();
        ASSERT_EQ(pool.PooledObjects().size(), 2u);
        EXPECT_EQ(pool.PooledObjects()[0]->Name(), "Crate(Clone) 1");
        EXPECT_EQ(pool.PooledObjects()[1]->Name(), "Crate(Clone) 2");
        EXPECT_FALSE(pool.PooledObjects()[0]->ActiveSelf());

        GameObject* a = pool.GetPooledObject();
        // Being handed out switched the first instance on, so the scan passes over it.
        GameObject* b = pool.GetPooledObject();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        GameObject* c = pool.GetPooledObject();
        if (grow) {
            ASSERT_NE(c, nullptr);
            // The number continues from the two initial instances, and the "e" tells a grown
            // instance from an initial one.
            EXPECT_EQ(c->Name(), "Crate(Clone) e3");
            EXPECT_TRUE(c->ActiveSelf());
            EXPECT_EQ(pool.PooledObjects().size(), 3u);
        } else {
            // Running out is an expected outcome when growth is off: the caller gets null and the
            // list stays as it was.
            EXPECT_EQ(c, nullptr);
            EXPECT_EQ(pool.PooledObjects().size(), 2u);
        }
    }
}

TEST_F(PoolTest, AuthoredTemplateFilesMakeInstancesToo) {
    // The document is handed over already parsed, so this covers a template given as data instead
    // of as a scene object.
    auto data = std::make_shared<engine::TemplateData>();
    data->path = "templates/Barrel.json";
    data->document = nlohmann::json::parse(R"({"objects": [{"name": "Barrel", "scale": [2, 2, 2]}]})");
    const PoolPrefab prefab(engine::TemplateRef(data->path, data));
    EXPECT_EQ(prefab.Name(), "Barrel");
    Pool pool(PoolSettings("Barrels", prefab, 1, true));
    GameObject* g = pool.GetPooledObject();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Name(), "Barrel(Clone) 1");
    EXPECT_EQ(g->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    // Settings can be read back from a pool, and they carry the template along.
    EXPECT_TRUE(PoolSettings(pool).singlePoolPrefab.IsSet());
}

TEST_F(PoolTest, TheFirstFreeInstanceInListOrderIsHandedOutNext) {
    Pool pool(PoolSettings("Crates", crate, 3, false));
    GameObject* a = pool.GetPooledObject();  // initialises on first use
    GameObject* b = pool.GetPooledObject();
    GameObject* c = pool.GetPooledObject();
    ASSERT_TRUE(a && b && c);
    c->SetActive(false);
    b->SetActive(false);
    // c was released before b, yet b comes back first: the order in the list decides, not the
    // order of release.
    EXPECT_EQ(pool.GetPooledObject(), b);

    // Under an inactive parent an instance is active itself but not in the hierarchy: only the
    // hierarchy form sees it as free.
    GameObject* closedBox = world.CreateGameObject("Closed box");
    closedBox->SetActive(false);
    a->GetTransform()->SetParent(closedBox->GetTransform());
    // a is still switched on itself and b was just handed out again, so c is the only one this
    // form counts as free.
    EXPECT_EQ(pool.GetPooledObject(), c);
    c->SetActive(false);
    // b is in use, while a and c are both inactive in the hierarchy; a comes first in the list and
    // wins over c.
    EXPECT_EQ(pool.GetHierarchyPooledObject(), a);
}

TEST_F(PoolTest, HandedOutInstanceTakesParentThenPoseThenActivation) {
    GameObject* shelf = world.CreateGameObject("Shelf");
    shelf->GetTransform()->SetPosition({10, 0, 0});
    Pool pool(PoolSettings("Crates", crate, 1, false));
    // The settings only record what was asked for, so the order of the chained calls does not
    // matter. The parent has to be applied before the local position: 10 from the shelf plus 1
    // gives the x of 11 checked below. The false leaves the instance switched off.
    GameObject* g = pool.GetPooledObject(PooledObjectSettings(false)
                                             .SetParrent(shelf->GetTransform())
                                             .SetLocalPosition({1, 2, 0})
                                             .SetEulerRotation({0, 90, 0})
                                             .SetLocalScale(2.0f));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetTransform()->Parent(), shelf->GetTransform());
    EXPECT_NEAR(g->GetTransform()->Position().x, 11, 1e-5);
    EXPECT_NEAR(g->GetTransform()->EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(g->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(g->ActiveSelf());

    GameObject* placed = nullptr;
    g->SetActive(false);
    // With one instance and no growth the same object must come back. This short form takes a
    // position and switches the instance on.
    placed = pool.GetPooledObject(Vector3{5, 6, 7});
    EXPECT_EQ(placed, g);
    EXPECT_NEAR(placed->GetTransform()->Position().y, 6, 1e-5);
    EXPECT_TRUE(placed->ActiveSelf());
}

TEST_F(PoolTest, MultiPoolPicksTheTemplateWhoseRunningWeightSumReachesTheDraw) {
    GameObject* fishB = world.CreateGameObject("Perch");
    fishB->SetActive(false);
    // One draw r against two weights. expected is the index of the template that must be used, and
    // error tells whether the draw lies beyond the sum of the weights.
    struct Case {
        int weightA, weightB, r, expected;
        bool error;
    };
    // With 70 and 30, draws 1 to 70 reach the first sum and 71 to 100 the second. With 60 and 30
    // the sum is only 90, so 91 and above match nothing: the first template is used and an error
    // is logged.
    const Case cases[] = {
        {70, 30, 1, 0, false},  {70, 30, 70, 0, false}, {70, 30, 71, 1, false}, {70, 30, 100, 1, false},
        {60, 30, 90, 1, false}, {60, 30, 91, 0, true},  {60, 30, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weightA << "/" << c.weightB << " r=" << c.r);
        Pool pool(PoolSettings("Fish", {MultiPoolPrefab(crate, c.weightA), MultiPoolPrefab(fishB, c.weightB)}, 1,
                               true));
        // Replaces the random draw with a fixed one before the first request. The lambda holds its
        // own copy of r.
        pool.SetRandomSource([r = c.r] { return r; });
        LogCapture log;
        GameObject* g = pool.GetPooledObject();
        ASSERT_NE(g, nullptr);
        const auto& lists = pool.MultiPooledObjects();
        ASSERT_EQ(lists.size(), 2u);
        // The pool is new for each case, so the instance handed out must be the first in the list
        // of the chosen template.
        EXPECT_EQ(lists[static_cast<size_t>(c.expected)][0].Get(), g);
        const std::string error =
            "[Pool Manager] Random value(" + std::to_string(c.r) + ") is out of weights sum range at pool: \"Fish\"";
        EXPECT_EQ(log.Contains(error), c.error);
    }
}

TEST_F(PoolTest, MultiPoolScansPastDestroyedInstancesAndRebuildsAfterClear) {
    Pool pool(PoolSettings("Fish", {MultiPoolPrefab(crate, 100)}, 2, true));
    pool.Initialize();
    ASSERT_EQ(pool.MultiPooledObjects()[0].size(), 2u);
    GameObject* second = pool.MultiPooledObjects()[0][1].Get();
    world.DestroyImmediate(pool.MultiPooledObjects()[0][0].Get());
    // The dead entry at index 0 is skipped and the second instance is used, so nothing has to be
    // cloned.
    EXPECT_EQ(pool.GetPooledObject(), second);

    pool.Clear();
    // Clearing empties the lists but leaves the pool marked as initialised, so the next request
    // must rebuild the missing lists itself.
    EXPECT_TRUE(pool.Inited());
    EXPECT_TRUE(pool.MultiPooledObjects().empty());
    GameObject* fresh = pool.GetMultiPooledObjectByIndex(0, PooledObjectSettings(true));
    ASSERT_NE(fresh, nullptr);
    // The new instance is made on demand and not by initialisation, so its name carries the growth
    // infix.
    EXPECT_NE(fresh->Name().find(" e"), std::string::npos);
    EXPECT_EQ(pool.MultiPooledObjects().size(), 1u);
}

TEST_F(PoolTest, MissingTemplateIsLoggedAndRetriedOnEveryRequest) {
    Pool pool(PoolSettings("Empty", PoolPrefab{}, 3, true));
    LogCapture log;
    pool.Initialize();
    // A failed set-up leaves the pool uninitialised, so the request below tries again and logs a
    // second time, hence the count of 2.
    EXPECT_FALSE(pool.Inited());
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_EQ(log.Count("[PoolManager] There's no attached prefab at pool: \"Empty\""), 2);

    Pool multi(PoolSettings("Mixed", {MultiPoolPrefab(PoolPrefab{}, 50), MultiPoolPrefab(crate, 50)}, 1, true));
    multi.Initialize();
    // A multi pool counts as initialised even if a template is missing. That template keeps an
    // empty list, so list indices still match template indices.
    EXPECT_TRUE(multi.Inited());
    EXPECT_TRUE(log.Contains("[PoolManager] There's not attached prefab at pool: \"Mixed\""));
    EXPECT_EQ(multi.MultiPooledObjects()[0].size(), 0u);
    EXPECT_EQ(multi.MultiPooledObjects()[1].size(), 1u);
    EXPECT_FALSE(multi.IsAllPrefabsAssigned());
}

TEST_F(PoolTest, ReturnToPoolEverythingDeactivatesAndOptionallyReparents) {
    GameObject* container = world.CreateGameObject("Container");
    GameObject* hand = world.CreateGameObject("Hand");
    for (bool resetParent : {true, false}) {
        SCOPED_TRACE(resetParent);
        Pool pool(PoolSettings("Crates", crate, 2, true, container->GetTransform()));
        GameObject* carried = pool.GetPooledObject(PooledObjectSettings(true).SetParrent(hand->GetTransform()));
        // carried and this one use up the two initial instances. Passing a null parent is an
        // explicit request for the scene root.
        GameObject* grown = pool.GetPooledObject(PooledObjectSettings(true).SetParrent(nullptr));
        GameObject* third = pool.GetPooledObject();  // grown past the initial size
        ASSERT_TRUE(carried && grown && third);
        pool.ReturnToPoolEverything(resetParent);
        // Without the reset each instance stays where its user put it, under the hand or at the
        // root; with it they all go back to the container.
        EXPECT_EQ(carried->GetTransform()->Parent(), resetParent ? container->GetTransform() : hand->GetTransform());
        EXPECT_EQ(grown->GetTransform()->Parent(), resetParent ? container->GetTransform() : nullptr);
        for (const auto& instance : pool.PooledObjects()) EXPECT_FALSE(instance->ActiveSelf());
        pool.Clear();
    }
}

TEST_F(PoolTest, TypedPoolReplacesADestroyedInstanceAndStaysParallel) {
    PoolGeneric<PoolTestItem> pool(PoolSettings("Items", crate, 3, false));
    // A typed pool fills itself on construction, with no Initialize call.
    ASSERT_EQ(pool.PooledComponents().size(), 3u);
    world.DestroyImmediate(pool.PooledObjects()[0].Get());

    LogCapture log;
    PoolTestItem* item = pool.GetPooledComponent();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.Contains("Destroyed pool object located: Crate"));
    // The replacement goes into slot 0, where the destroyed instance was, although growth is off;
    // the list keeps its length.
    EXPECT_EQ(item->GetGameObject(), pool.PooledObjects()[0].Get());
    ASSERT_EQ(pool.PooledComponents().size(), pool.PooledObjects().size());
    for (size_t i = 0; i < pool.PooledObjects().size(); ++i)
        EXPECT_EQ(pool.PooledComponents()[i]->GetGameObject(), pool.PooledObjects()[i].Get()) << i;

    // Forgetting destroyed instances keeps the lists in step too.
    world.DestroyImmediate(pool.PooledObjects()[1].Get());
    pool.DeleteAllNullRefsInSpawnedObjects();
    EXPECT_TRUE(log.Contains("Found null ref in pool: Items"));
    ASSERT_EQ(pool.PooledObjects().size(), 2u);
    ASSERT_EQ(pool.PooledComponents().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(pool.PooledComponents()[i]->GetGameObject(), pool.PooledObjects()[i].Get()) << i;
    // Slot 0 is still in use, so the free instance that moved up to index 1 is the one returned.
    EXPECT_EQ(pool.GetPooledComponent()->GetGameObject(), pool.PooledObjects()[1].Get());
}

TEST_F(PoolTest, GetPooledComponentsTakesFreeInstancesThenMakesTheRestEvenWithoutGrowth) {
    PoolGeneric<PoolTestItem> pool(PoolSettings("Items", crate, 3, false));
    // Sets up one of each state: slot 0 in use, slot 1 destroyed, slot 2 free. Only one instance
    // can be taken over.
    pool.PooledObjects()[0]->SetActive(true);
    world.DestroyImmediate(pool.PooledObjects()[1].Get());
    LogCapture log;
    std::vector<PoolTestItem*> items = pool.GetPooledComponents(3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(log.Contains("Found null object - and removed"));
    // 3 - 1 destroyed + 2 made = 4. Asking for a fixed number of components overrides the ban on
    // growth.
    EXPECT_EQ(pool.PooledObjects().size(), 4u);  // one taken over, two made
    for (PoolTestItem* item : items) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
        EXPECT_NE(item->GetGameObject(), pool.PooledObjects()[0].Get());
    }
    // Free instances come first in the result and new ones after them, so the last item must be a
    // grown one.
    EXPECT_NE(items[2]->GetGameObject()->Name().find(" e"), std::string::npos);
    EXPECT_TRUE(pool.GetPooledComponents(0).empty());
}

TEST_F(PoolTest, TypedPoolLogsATemplateWithoutTheComponent) {
    GameObject* plain = world.CreateGameObject("Plain");
    plain->SetActive(false);
    LogCapture log;
    PoolGeneric<PoolTestItem> pool(PoolSettings("Plain items", plain, 1, false));
    EXPECT_TRUE(
        log.Contains("There's no attached component of type: PoolTestItem on prefab at pool called: Plain items"));
    // The missing component is reported when the pool is built; later requests give null instead
    // of failing. The lists still have equal lengths, so an index remains valid in both.
    EXPECT_EQ(pool.GetPooledComponent(), nullptr);
    EXPECT_EQ(pool.PooledComponents().size(), pool.PooledObjects().size());
}

TEST(PoolWeightsTest, UnlockedEntriesShareWhatTheLockedOnesLeave) {
    struct Case {
        // Pairs of weight and lock flag.
        std::vector<std::pair<int, bool>> in;
        std::vector<int> out;
    };
    // The locked weights are taken from 100 and the rest is divided in whole numbers, with what is
    // left over going one each to the first unlocked entries. In the third case 80 / 3 is 26 with
    // 2 over, so the unlocked ones get 27, 27 and 26; their old weights 40, 0 and 9 play no part.
    const Case cases[] = {
        {{{0, false}, {0, false}, {0, false}}, {34, 33, 33}},
        {{{50, true}, {0, false}, {7, false}}, {50, 25, 25}},
        {{{40, false}, {20, true}, {0, false}, {9, false}}, {27, 20, 27, 26}},
        {{{70, true}, {30, true}}, {70, 30}},  // nothing unlocked: unchanged
    };
    for (const Case& c : cases) {
        std::vector<MultiPoolPrefab> list;
        // Sharing weights does not look at the templates, so empty ones will do.
        for (auto [w, locked] : c.in) list.emplace_back(PoolPrefab{}, w, locked);
        MultiPoolPrefab::RecalculateWeights(list);
        std::vector<int> got;
        for (const auto& p : list) got.push_back(p.weight);
        EXPECT_EQ(got, c.out);
    }
}

TEST(ObjectPoolTest, ReleasingTheTopObjectAgainIsReportedAndStillPushed) {
    int gets = 0, releases = 0;
    // The first callback runs on each Get, whether the object is new or reused, and the second on
    // each Release.
    ObjectPool<std::vector<int>> pool([&](std::vector<int>*) { ++gets; },
                                      [&](std::vector<int>* v) {
                                          ++releases;
                                          v->clear();
                                      });
    std::vector<int>* a = pool.Get();
    std::vector<int>* b = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    pool.Release(a);
    EXPECT_EQ(pool.Get(), a);  // reused, not made

    LogCapture log;
    pool.Release(b);
    // b is on top of the stack at this point, which is how the repeat is noticed. It is logged and
    // b is pushed again, so the inactive count is 2 and the active one, 2 - 2, is 0.
    pool.Release(b);
    EXPECT_EQ(log.Count("Internal error. Trying to destroy object that is already released to pool."), 1);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.countActive(), 0);
    EXPECT_EQ(pool.countAll(), 2);
    // Two new objects and one reuse of a. The three releases are a once and b twice, so the
    // callback also runs for the reported one.
    EXPECT_EQ(gets, 3);
    EXPECT_EQ(releases, 3);
}

}  // namespace
