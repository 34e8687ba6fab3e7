/*
 * Drives a ContainersPierBehavior on its own, with no harbor around it, and checks its worker
 * waiting points, hoverboard points, upgrade prices and fish. Tests that need upgrades build them
 * in memory: Register fills the database, StartUpgrades hands it to the static UpgradesController,
 * levels are set, and only then is a new dock made and given its Init. That order matters, since
 * the dock is checked straight after Init for the upgrades and the fish it found. Tests about
 * waiting points and hoverboard points use a dock that was never initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/economy/ResourcePileData.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/ShipUpgrade.h"
#include "game/progression/SimpleMultiChoiceUpgrade.h"
#include "game/progression/SimpleUpgrade.h"
#include "tests/support/PileLayouts.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

// One dock of world 1 (dock number 1) with its workers and boat upgrades registered.
class PierLayerTest : public PortTest {
protected:
    // The hoverboard search measures from this player, and a fish change rewrites what its storage
    // carries.
    void SetUp() override { player = Player(); }

    // Leaves the dock uninitialised, so a test can fill its public lists or set upgrade levels
    // before calling Init. Number 1 matches the D1 in the upgrade types registered below, such as
    // Boat_L1_D1_N1.
    ContainersPierBehavior* NewDock() {
        auto* dock = Dock<ContainersPierBehavior>("Dock", 0);
        dock->SetDockNumber(1);
        return dock;
    }
    // Stage prices, with a negative price for a premium stage.
    template <class U>
    U* Register(UpgradeType type, const std::vector<int>& prices) {
        auto u = std::make_shared<U>();
        u->upgradeType = type;
        u->upgrades.resize(prices.size());
        for (size_t i = 0; i < prices.size(); ++i) {
            // The sign only carries the premium flag and is stripped from the price: -300 becomes
            // a premium stage costing 300. A stage priced 0 is therefore never premium.
            u->upgrades[i].price = prices[i] < 0 ? -prices[i] : prices[i];
            u->upgrades[i].isPremium = prices[i] < 0;
        }
        database->upgrades.emplace_back("mem", u);
        registered.push_back(u);
        return u.get();
    }
    // Call it after the last Register, so that the controller is given a filled database.
    void StartUpgrades() { UpgradesController::Initialise(database); }

    PlayerBehavior* player = nullptr;
    std::shared_ptr<UpgradesDatabase> database = std::make_shared<UpgradesDatabase>();
    // A second owner beside the database. The raw pointers returned by Register stay valid even
    // when a test replaces the database.
    std::vector<std::shared_ptr<BaseUpgrade>> registered;
    PierData pierData;
};

// Two points for three workers, so that the list runs out and the third worker gets null until a
// point is released.
TEST_F(PierLayerTest, WaitingPointsAreHeldInListOrderAndFreedByTheirWorker) {
    ContainersPierBehavior* dock = NewDock();
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 2; ++i) {
        points.push_back(world.CreateGameObject("Wait")->GetTransform());
        WorkerWaitingPointData data;
        data.point = points.back();
        dock->workersWaitingPoints.push_back(data);
    }
    std::vector<WorkerBehavior*> workers;
    for (int i = 0; i < 3; ++i) workers.push_back(world.CreateGameObject("Worker")->AddComponent<WorkerBehavior>());

    EXPECT_EQ(dock->AssignWorkerWaitingPoint(workers[0]), points[0]);
    EXPECT_EQ(dock->AssignWorkerWaitingPoint(workers[1]), points[1]);
    EXPECT_EQ(dock->AssignWorkerWaitingPoint(workers[2]), nullptr);  // all taken

    // A release goes by the worker and not by position: a worker without a point, or a null one,
    // must not free a point held by somebody else.
    dock->ReleaseWorkerWaitingPoint(workers[2]);  // holds none: nothing changes
    dock->ReleaseWorkerWaitingPoint(nullptr);
    EXPECT_TRUE(dock->workersWaitingPoints[0].IsOccupied);
    EXPECT_TRUE(dock->workersWaitingPoints[1].IsOccupied);

    dock->ReleaseWorkerWaitingPoint(workers[1]);
    EXPECT_FALSE(dock->workersWaitingPoints[1].IsOccupied);
    EXPECT_EQ(dock->workersWaitingPoints[1].Worker.Get(), nullptr);
    // The first point is still held by worker 0, so the search passes over it and lands on the one
    // just freed.
    EXPECT_EQ(dock->AssignWorkerWaitingPoint(workers[2]), points[1]);
    EXPECT_EQ(dock->workersWaitingPoints[1].Worker.Get(), workers[2]);
}

TEST_F(PierLayerTest, TheClosestHoverboardPointIsStrictlyNearestToThePlayer) {
    ContainersPierBehavior* dock = NewDock();
    EXPECT_EQ(dock->GetClosestHoverboardPoint(), Vector3::Zero());  // no points: the origin
    for (Vector3 at : {Vector3{4, 0, 0}, Vector3{-4, 0, 0}, Vector3{0, 0, 3}}) {
        GameObject* g = world.CreateGameObject("Board");
        g->GetTransform()->SetPosition(at);
        dock->hoverboardRVPoints.emplace_back(g->GetTransform());
    }
    struct Case {
        Vector3 player, expected;
    };
    // From (5, 0, 1) the point (4, 0, 0) is about 1.4 away and wins. From (0, 0, -10) the points
    // at x 4 and x -4 are both about 10.8 away and the third is 13 away, so the tie falls to (4,
    // 0, 0), which was added first.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 3}}, Case{{5, 0, 1}, {4, 0, 0}}, Case{{-3, 0, 0}, {-4, 0, 0}},
                          Case{{0, 0, -10}, {4, 0, 0}}}) {  // a tie keeps the first in the list
        player->GetTransform()->SetPosition(c.player);
        EXPECT_EQ(dock->GetClosestHoverboardPoint(), c.expected) << c.player.x << " " << c.player.z;
    }
}

// The highest price on offer at the dock, premium stages left out, and 50 when nothing is.
TEST_F(PierLayerTest, TheMostExpensiveUpgradePriceLeavesOutPremiumAndMaxedUpgrades) {
    // Prices are listed by stage and a level is the index of the current stage, so the price on
    // offer is the one at level + 1.
    struct Case {
        std::vector<int> workers;
        int workersLevel;
        std::vector<int> boat;
        int boatLevel;
        int expected;
    };
    // In the first row the next stages cost 120 and 300, so 300 wins. In the second the workers
    // stand at level 1, which puts 400 on offer against the boat's 300. In the last row both next
    // stages cost 0, and the answer is still 50.
    const std::vector<Case> cases = {
        {{0, 120}, 0, {0, 300}, 0, 300},
        {{0, 120, 400}, 1, {0, 300}, 0, 400},
        {{0, 120}, 1, {0, -300}, 0, 50},  // workers maxed out, boat's next stage premium
        {{0, 0}, 0, {0, 0}, 0, 50},
    };
    for (const Case& c : cases) {
        // Each row registers the same two upgrade types again. Without a new database the upgrades
        // of the earlier rows would still be in its list, and the controller is reset so that it
        // starts over with the new one.
        UpgradesController::ResetState();
        database = std::make_shared<UpgradesDatabase>();
        auto* workers = Register<SimpleUpgrade>(UpgradeType::PierWorkers_L1_D1_N1, c.workers);
        auto* boat = Register<SimpleMultiChoiceUpgrade>(UpgradeType::Boat_L1_D1_N1, c.boat);
        StartUpgrades();
        // Levels go in after the controller has started and before the dock's Init, so the dock
        // meets the upgrades at the levels of this row.
        workers->SetUpgradeLevel(c.workersLevel);
        boat->SetUpgradeLevel(c.boatLevel);
        ContainersPierBehavior* dock = NewDock();
        dock->Init(pierData, true);
        EXPECT_EQ(dock->WorkersUpgrade(), workers);
        EXPECT_EQ(dock->ShipUpgrade(), boat);
        EXPECT_EQ(dock->GetTheMostExpenciveUpgradePrice(), c.expected) << c.expected;
    }
}

// The dock works the fish of the last boat stage whose part went in.
TEST_F(PierLayerTest, TheDocksFishComesFromTheBoatStageBelowItsLevel) {
    auto* boat = Register<ShipUpgrade>(UpgradeType::Boat_L1_D1_N1, {0, 10, 20, 30, 40});
    const std::vector<ResourceType> stageFish = {ResourceType::Fish_1, ResourceType::Fish_2, ResourceType::Fish_3,
                                                 ResourceType::Fish_4, ResourceType::Fish_5};
    for (size_t i = 0; i < stageFish.size(); ++i) boat->upgrades[i].basicResource = stageFish[i];
    StartUpgrades();
    struct Case {
        int level;
        int stage;  // whose fish the dock takes
    };
    // The stage is the level minus one, but not below 0: level 3 gives stage 2 and so Fish_3,
    // while levels 0 and 1 both give stage 0 and so Fish_1.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        boat->SetUpgradeLevel(c.level);
        ContainersPierBehavior* dock = NewDock();
        dock->Init(pierData, true);
        ASSERT_NE(dock->BaseResource(), nullptr);
        EXPECT_EQ(dock->BaseResource()->Type(), stageFish[static_cast<size_t>(c.stage)]) << c.level;
    }
}

TEST_F(PierLayerTest, AFishChangeTurnsTheCarriedFishAndItsProductsIntoTheNewOnes) {
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Carried");
    auto* stack = g->AddComponent<SimpleEntityStorageBehavior>();
    // The stack gets its layout and becomes the player's storage before the batch ends, so the
    // set-up is complete when EndBatch runs.
    stack->data = engine::AssetRef<ResourcePileData>("", test_support::StackLayout(10));
    player->storage = stack;
    world.EndBatch();
    // Two fish, one product of that fish and a box. The box appears in no relation below, so it
    // has to come through the change untouched.
    for (ResourceType t : {ResourceType::Fish_1, ResourceType::Fish_1, ResourceType::Fish_1_Can, ResourceType::Box})
        ASSERT_TRUE(stack->StoreInstant(ResourceManager::GetResource(t)));

    ContainersPierBehavior* dock = NewDock();
    // Ties each fish to its products. This is how a Fish_1_Can is known to belong to Fish_1 and
    // has Fish_2_Can as its counterpart.
    dock->resourceRelations = {{ResourceType::Fish_1, {ResourceType::Fish_1_Can}},
                               {ResourceType::Fish_2, {ResourceType::Fish_2_Can}}};
    dock->Init(pierData, true);
    ASSERT_NE(dock->BaseResource(), nullptr);
    EXPECT_EQ(dock->BaseResource()->Type(), ResourceType::Fish_1);

    dock->OnBasicResourceChanged(ResourceType::Fish_2);
    EXPECT_EQ(dock->BaseResource()->Type(), ResourceType::Fish_2);
    EXPECT_EQ(dock->PrevResourceType(), ResourceType::Fish_1);
    // Items are swapped one for one: 2 Fish_1 become 2 Fish_2 and 1 can becomes 1 can of the new
    // fish, so the stack still holds four items.
    EXPECT_EQ(stack->CountType(ResourceType::Fish_1), 0);
    EXPECT_EQ(stack->CountType(ResourceType::Fish_1_Can), 0);
    EXPECT_EQ(stack->CountType(ResourceType::Fish_2), 2);
    EXPECT_EQ(stack->CountType(ResourceType::Fish_2_Can), 1);
    EXPECT_EQ(stack->CountType(ResourceType::Box), 1);

    // The same fish again changes nothing.
    dock->OnBasicResourceChanged(ResourceType::Fish_2);
    // Had the repeated call been carried out, the previous type would now be Fish_2.
    EXPECT_EQ(dock->PrevResourceType(), ResourceType::Fish_1);
}

}  // namespace
}  // namespace port_test
