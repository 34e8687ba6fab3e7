/*
 * Checks the registry side of pooling: how pools get into the PoolManager, how they are found by
 * name and what happens to them on unload. Pools come in either from the authored list, which
 * takes effect when Initialise runs, or at run time through AddPool and AddGenericPool. The
 * manager in charge and the number used in instance names are static and shared by all pools, so
 * SetUp resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolRegistry.h"

using namespace Brightwell;
using engine::GameObject;
using engine::LogCapture;

namespace {

// An empty component that gives the typed pools something to look up.
class PoolManagerTestItem : public engine::Component {};

class PoolManagerTest : public ::testing::Test {
protected:
    // The static state of the previous test is cleared first. The component types are registered
    // by name because the scene text below refers to them by name.
    void SetUp() override {
        PoolManager::ResetState();
        RegisterPoolComponents();
        engine::ComponentRegistry::Register<PoolManagerTestItem>("PoolManagerTestItem");
    }

    engine::World world;
};

TEST_F(PoolManagerTest, AuthoredPoolsAreRegisteredAndMadeByInitialise) {
    const char* scene = R"({"objects": [
        {"id": 1, "name": "Crate", "active": false},
        {"id": 2, "name": "Pools", "components": [{"type": "PoolManager", "fields": {"poolsList": [
            {"name": "Crates", "type": "Single", "singlePoolObject": {"ref": 1}, "size": 2,
             "autoSizeIncrement": false, "objectsContainer": {"ref": 2}},
            {"name": "Fish", "type": "Multi", "size": 1,
             "multiPoolPrefabsList": [{"prefabObject": {"ref": 1}, "weight": 100}]}
        ]}}]}
    ]})";
    // Captures from before the load, so the error count further down covers loading, start-up and
    // the failed lookup.
    LogCapture log;
    auto result = engine::SceneLoader::LoadFromText(scene, "pools.json");
    ASSERT_TRUE(result.ok) << result.error;
    auto* manager = world.FindObjectOfType<PoolManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(PoolManager::PoolExists("Crates"));  // nothing before start-up

    manager->Initialise();
    ASSERT_TRUE(PoolManager::PoolExists("Crates"));
    Pool* crates = PoolManager::GetPoolByName("Crates");
    ASSERT_NE(crates, nullptr);
    EXPECT_FALSE(crates->IsRuntimeCreated());
    ASSERT_EQ(crates->PooledObjects().size(), 2u);
    // The scene names object 2 as the container, which is the manager's own object, so the
    // instances hang under it.
    EXPECT_EQ(crates->PooledObjects()[0]->GetTransform()->Parent(), manager->GetTransform());
    Pool* fish = PoolManager::GetPoolByName("Fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->Type(), PoolType::Multi);
    // In a multi pool the size applies to each template: one template with size 1 gives one list
    // holding one instance.
    EXPECT_EQ(fish->MultiPooledObjects()[0].size(), 1u);
    // The counter runs over all pools: two crates and one fish.
    EXPECT_EQ(PoolManager::SpawnedObjectsAmount(), 3);
    // An unknown name gives null without an error being logged, as the next check confirms.
    EXPECT_EQ(PoolManager::GetPoolByName("Nets"), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    // A second manager (say, from an additive scene) leaves the first one in charge.
    auto* other = world.CreateGameObject("Other")->AddComponent<PoolManager>();
    other->Initialise();
    EXPECT_EQ(PoolManager::Instance(), manager);
}

TEST_F(PoolManagerTest, AddingANameTwiceLogsAndReturnsTheFirstPool) {
    world.CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
    GameObject* crate = world.CreateGameObject("Crate");
    crate->SetActive(false);

    Pool* first = PoolManager::AddPool(PoolSettings("Crates", crate, 1, true));
    ASSERT_NE(first, nullptr);
    // A pool added by code is marked as created at run time, unlike the authored ones, and is
    // filled at once instead of on its first use.
    EXPECT_TRUE(first->IsRuntimeCreated());
    EXPECT_TRUE(first->Inited());
    LogCapture log;
    Pool* second = PoolManager::AddPool(PoolSettings("Crates", crate, 5, false));
    EXPECT_EQ(second, first);
    EXPECT_TRUE(log.Contains("[Pool manager] Adding a new pool failed. Name \"Crates\" already exists."));
    // The settings of the refused call are dropped entirely: the pool keeps its one instance and
    // does not grow to five.
    EXPECT_EQ(first->PooledObjects().size(), 1u);

    // Typed lookups only find typed pools of the asked type.
    EXPECT_EQ(PoolManager::GetGenericPool<PoolManagerTestItem>("Crates"), nullptr);
    // The component has to be on the template before the typed pool is made, since the instances
    // are copied from it.
    crate->AddComponent<PoolManagerTestItem>();
    auto* typed = PoolManager::AddGenericPool<PoolManagerTestItem>(PoolSettings("Items", crate, 1, true));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(PoolManager::GetGenericPool<PoolManagerTestItem>("Items"), typed);
    EXPECT_NE(typed->GetPooledComponent(), nullptr);
}

TEST_F(PoolManagerTest, UnloadReturnsEveryInstanceAndRemoveAllNullObjectsForgetsDestroyedOnes) {
    GameObject* crate = world.CreateGameObject("Crate");
    crate->SetActive(false);
    GameObject* container = world.CreateGameObject("Container");
    GameObject* hand = world.CreateGameObject("Hand");
    // Looked up before start-up: the manager is found in the scene and still initialises later.
    auto* manager = world.CreateGameObject("Pools")->AddComponent<PoolManager>();
    manager->AuthoredPools().push_back(PoolSettings("Crates", crate, 2, true, container->GetTransform()));
    // The entry is in the authored list but is not registered yet, so the lookup finds the manager
    // and still returns null.
    EXPECT_EQ(PoolManager::GetPoolByName("Crates"), nullptr);
    manager->Initialise();
    Pool* pool = PoolManager::GetPoolByName("Crates");
    ASSERT_NE(pool, nullptr);

    // Taken out and parented under another object, so the unload has both an active state and a
    // parent to undo.
    GameObject* carried = pool->GetPooledObject(PooledObjectSettings(true).SetParrent(hand->GetTransform()));
    ASSERT_NE(carried, nullptr);
    PoolManager::Unload();
    EXPECT_FALSE(carried->ActiveSelf());
    EXPECT_EQ(carried->GetTransform()->Parent(), container->GetTransform());

    // Destroying an instance directly leaves its dead reference in the pool's list until
    // RemoveAllNullObjects drops it.
    world.DestroyImmediate(pool->PooledObjects()[1].Get());
    LogCapture log;
    PoolManager::RemoveAllNullObjects();
    // Exactly one message: one reference was dead, and the other instance is kept.
    EXPECT_EQ(log.Count("Found null ref in pool: Crates"), 1);
    EXPECT_EQ(pool->PooledObjects().size(), 1u);
}

TEST_F(PoolManagerTest, PoolsAreNamedWithTheSceneWideCounter) {
    GameObject* crate = world.CreateGameObject("Crate");
    crate->SetActive(false);
    Pool a(PoolSettings("A", crate, 1, true));
    Pool b(PoolSettings("B", crate, 1, true));
    a.Initialize();
    b.Initialize();
    EXPECT_EQ(a.PooledObjects()[0]->Name(), "Crate(Clone) 1");
    EXPECT_EQ(b.PooledObjects()[0]->Name(), "Crate(Clone) 2");
    a.GetPooledObject();
    // The first request takes the free instance 1 and the second has to grow. The new number is 3,
    // not 2, because pool b has used 2; the "e" marks an instance made by growth.
    EXPECT_EQ(a.GetPooledObject()->Name(), "Crate(Clone) e3");
    // There is no manager in this world, so there is no default container, and the pools work
    // without one.
    EXPECT_EQ(PoolManager::ObjectsContainerTransform(), nullptr);
}

}  // namespace
