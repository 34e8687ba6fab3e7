#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Assets.h"
#include "framework/init/InitFixture.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelBehaviour.h"
#include "game/port/LevelController.h"
#include "game/port/LevelDatabase.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PhysicsHelper.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/PurchaseZoneBehavior.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/progression/LockedByXpIndicatorBase.h"

namespace {

using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::LogLevel;
using engine::Transform;

// The authored level scenes, loaded on their own (as the level controller adds them to the game
// scene) with every component type of the game registered.
class WorldScene : public init_test::InitFixture, public ::testing::WithParamInterface<const char*> {
protected:
    WorldScene() {
        UseRealData();
        // The layer table comes from the game at start-up; a bare test world may not have it yet.
        if (engine::Layers::NameToLayer(PhysicsHelper::LAYER_BUYINGPOINT.name) < 0)
            engine::Layers::Define(9, PhysicsHelper::LAYER_BUYINGPOINT.name);
    }

    // Loads the scene and returns its root; every line the load logged stays in `capture`.
    GameObject* Load() {
        const auto result = engine::SceneLoader::LoadFile(engine::SceneManager::PathOf(GetParam()));
        EXPECT_TRUE(result.ok) << result.error;
        return result.ok && result.roots.size() == 1 ? result.roots.front() : nullptr;
    }

    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        world.FindAll(
            [&out](GameObject* g) {
                for (T* c : g->GetComponents<T>()) out.push_back(c);
                return false;
            },
            true);
        return out;
    }
};

static void Collect(Transform* t, std::vector<Transform*>& out) {
    for (Transform* child : t->Children()) {
        out.push_back(child);
        Collect(child, out);
    }
}

TEST_P(WorldScene, LoadsCleanlyWithOnePortOfTheThreeDockKindsInOrder) {
    GameObject* root = Load();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 0);

    const auto levels = All<LevelBehaviour>();
    const auto harbors = All<HarborBehavior>();
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(harbors.size(), 1u);
    EXPECT_EQ(levels[0]->GetGameObject(), root);
    EXPECT_EQ(levels[0]->Harbor(), harbors[0]);
    EXPECT_NE(levels[0]->NavMeshSurface(), nullptr);

    HarborBehavior* harbor = harbors[0];
    ASSERT_EQ(harbor->piers.size(), 3u);
    EXPECT_NE(dynamic_cast<ContainersPierBehavior*>(harbor->GetPier(0)), nullptr);
    EXPECT_NE(dynamic_cast<MarketPierBehavior*>(harbor->GetPier(1)), nullptr);
    EXPECT_NE(dynamic_cast<FoodPlacePierBehavior*>(harbor->GetPier(2)), nullptr);
    EXPECT_NE(harbor->pierUnlockZone.Get(), nullptr);

    // The level record names this scene and has one dock entry per dock.
    const auto database = engine::Assets::Load<LevelDatabase>("levels/LevelDatabase.json");
    ASSERT_NE(database, nullptr);
    const LevelData* record = nullptr;
    for (const LevelData& level : database->levels)
        if (level.levelSceneName == GetParam()) record = &level;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->piersData.size(), harbor->piers.size());

    // Every dock has its two zones, its money stack and its ship points; the docks after the
    // first show a level sign while locked.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PierBehavior* pier = harbor->GetPier(i);
        EXPECT_NE(pier->WorkersUpgradePoint(), nullptr);
        EXPECT_NE(pier->ShipUpgradePoint(), nullptr);
        EXPECT_NE(pier->MoneyPile(), nullptr);
        EXPECT_TRUE(pier->GetMoneyStackData());
        EXPECT_NE(pier->ShipSpawnPosition(), nullptr);
        EXPECT_NE(pier->PierUnlockInteractiveZonePoint(), nullptr);
        EXPECT_FALSE(pier->workersWaitingPoints.empty());
        EXPECT_FALSE(pier->navigationColliders.empty());
        EXPECT_FALSE(pier->resourceRelations.empty());
        EXPECT_EQ(pier->LockedByLevelIndicator() != nullptr, i > 0);
    }
    EXPECT_NE(harbor->GetPier(0)->UpgradeBooth(), nullptr);

    // A new player starts at the first dock, a few steps from the first zone on offer.
    const engine::Vector3 spawn = harbor->GetPier(0)->GetTransform()->Position();
    const engine::Vector3 firstZone = harbor->GetPier(0)->WorkersUpgradePoint()->GetTransform()->Position();
    EXPECT_LE(engine::Vector3::Distance(spawn, firstZone), 6.0f);
}

// Places are found by name below their dock ("Dock 1/Workers Zone"): no two siblings share a
// name, and neither do the dock's own parts or any of its zones, stacks, signs and booths.
TEST_P(WorldScene, NamesAreUniqueWithinEachDock) {
    GameObject* root = Load();
    ASSERT_NE(root, nullptr);
    const auto harbors = All<HarborBehavior>();
    ASSERT_EQ(harbors.size(), 1u);
    std::set<std::string> dockNames;
    for (const auto& ref : harbors[0]->piers) {
        PierBehavior* pier = ref.Get();
        ASSERT_NE(pier, nullptr);
        Transform* dock = pier->GetTransform();
        EXPECT_TRUE(dockNames.insert(pier->GetGameObject()->Name()).second) << pier->GetGameObject()->Name();

        std::vector<Transform*> parts;
        Collect(dock, parts);
        std::map<const Transform*, std::set<std::string>> siblings;
        std::set<std::string> places;
        for (Transform* t : parts) {
            GameObject* g = t->GetGameObject();
            EXPECT_TRUE(siblings[t->Parent()].insert(g->Name()).second)
                << pier->GetGameObject()->Name() << ": two children of " << t->Parent()->GetGameObject()->Name()
                << " are named " << g->Name();
            const bool place = t->Parent() == dock || g->GetComponent<PurchaseZoneBehavior>() ||
                               g->GetComponent<MoneyStackBehaviour>() || g->GetComponent<LockedByXpIndicatorBase>() ||
                               g->GetComponent<UpgradeBoothBehavior>() ||
                               g->GetComponent<PlayerUpgradeEntranceBehavior>();
            if (place) {
                EXPECT_TRUE(places.insert(g->Name()).second) << pier->GetGameObject()->Name() << ": " << g->Name();
            }
        }
        EXPECT_EQ(dock->Find("Workers Zone"), pier->WorkersUpgradePoint()->GetTransform());
        EXPECT_EQ(dock->Find("Boat Zone"), pier->ShipUpgradePoint()->GetTransform());
    }
}

// The zones' pads are on the "Buying Point" layer, which the zones' own player checks leave out,
// and each has a trigger box that the player walks into.
TEST_P(WorldScene, EveryPadIsATriggerOnTheBuyingPointLayer) {
    ASSERT_NE(Load(), nullptr);
    const int layer = PhysicsHelper::LAYER_BUYINGPOINT;
    ASSERT_GE(layer, 0);

    const auto zones = All<PurchaseZoneBehavior>();
    ASSERT_GE(zones.size(), 6u);  // at least a workers and a boat zone per dock
    for (PurchaseZoneBehavior* zone : zones) {
        GameObject* g = zone->GetGameObject();
        SCOPED_TRACE(g->Name());
        EXPECT_EQ(g->Layer(), layer);
        engine::BoxCollider* trigger = zone->trigger.Get();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->GetGameObject(), g);
        EXPECT_TRUE(trigger->isTrigger);
    }
    EXPECT_EQ(All<MultiUpgradePurchaseZoneBehavior>().size(), 3u);

    for (PierUnlockZone* unlock : All<PierUnlockZone>()) {
        EXPECT_EQ(unlock->GetGameObject()->Layer(), layer);
        const auto* box = unlock->GetGameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldScene, ::testing::Values("World1", "World2"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
