#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/economy/ChaoticPileAbstract.h"
#include "game/port/ShipPartBehavior.h"
#include "tests/game/port/ShipTestSupport.h"

namespace ship_test {
namespace {

using engine::LogCapture;

constexpr const char* kFirstDockBoat = "upgrades/world1/Boat_L1_D1_N1.json";

// Sits beside the hull's animator and writes down the bridge clips' events as they fire.
class BridgeEventProbe final : public engine::Component {
public:
    std::function<void(const std::string&)> note;
    void Awake() override {
        for (const char* name : {"OnBridgeShown", "OnBridgeDropped", "OnBridgeRaised", "OnBridgeHidden"})
            RegisterMessageHandler(name, [this, name](const std::string&) {
                if (note) note(name);
            });
    }
};

class ShipCycleTest : public ShipTest {
protected:
    void SetUp() override { Start(kFirstDockBoat, 1); }
    void TearDown() override {
        if (navListener) engine::NavMesh::RemoveBuiltListener(navListener);
    }

    // The ship's events, the bridge clips' events and every finished mesh rebuild, in order.
    void Record() {
        ShipBehavior* ship = Ship();
        ship->OnArrived.Add([this] { Note("arrived"); });
        ship->OnDeparted.Add([this] { Note("departed"); });
        ship->OnEmptied.Add([this] { Note("emptied"); });
        navListener = engine::NavMesh::AddBuiltListener([this](const engine::NavBuildReport&) { Note("nav"); });
        Hull()->shipAnimator->GetGameObject()->AddComponent<BridgeEventProbe>()->note = [this](const std::string& e) {
            Note(e);
        };
    }
    void Note(const std::string& what) {
        events.push_back(what);
        times.push_back(engine::Time::TimeAsDouble());
    }
    double TimeOf(const std::string& what, size_t from = 0) const {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i] == what) return times[i];
        return -1;
    }
    bool DeckWalkable() const {
        for (const auto& source : Hull()->navMeshColliders)
            if (!source->GetGameObject()->ActiveSelf()) return false;
        return true;
    }

    std::vector<std::string> events;
    std::vector<double> times;
    int navListener = 0;
};

// Capacity and time at sea follow the recorded choices: the hull's count plus every part's,
// parts in the slots in order, and a later hull starts over without the parts.
TEST_F(ShipCycleTest, TheRebuiltShipHoldsTheHullsFishPlusItsParts) {
    // A later stage that offers a bigger hull.
    ShipPartData medium;
    medium.isShip = true;
    medium.fishesCount = 45;
    medium.fishingTime = 7;
    medium.prefub = engine::TemplateRef::Load("templates/ships/Hull_Medium.json");
    boat->upgrades[3].choiceData[0] = medium;

    struct Case {
        std::vector<std::int32_t> choices;
        const char* hull;
        std::vector<const char*> parts;
        int capacity;
        float fishingTime;
    };
    const std::vector<Case> cases = {
        {{0}, "Hull Small", {}, 30, 8},
        {{0, 2, 1}, "Hull Small", {"Cabin", "Barrels"}, 30 + 6 + 12, 8 - 1.5f - 0.5f},
        {{0, 0, 0, 2}, "Hull Small", {"Nets", "Engine", "Nets"}, 30 + 10 + 10 + 10, 8 - 0.5f - 1 - 0.5f},
        {{0, 1, 2, 0}, "Hull Medium", {}, 45, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        boat->SetUpgradeLevel(static_cast<std::int32_t>(c.choices.size()));
        boat->multiSave->choices = c.choices;
        GameObject* object = engine::Instantiate(engine::TemplateRef::Load("templates/ships/Ship.json"));
        auto* ship = object->GetComponent<ShipBehavior>();
        ship->SetUpgrade(boat.get());
        ship->Initialize(dock, ResourceType::Fish_1);

        ShipBodyBehavior* hull = ship->ShipBody();
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(NameOf(hull), c.hull);
        EXPECT_EQ(hull->GetTransform()->Parent(), ship->GetTransform());
        ASSERT_EQ(hull->Parts().size(), c.parts.size());
        for (size_t k = 0; k < c.parts.size(); ++k) {
            const engine::Transform* part = hull->Parts()[k]->GetTransform();
            EXPECT_EQ(NameOf(hull->Parts()[k].Get()), c.parts[k]);
            const Vector3 slot = hull->upgradePoints[k]->PartPosition()->Position();
            EXPECT_LT((part->Position() - slot).Magnitude(), 1e-4f) << k;
        }
        EXPECT_EQ(hull->GetFishCount(), c.capacity);
        EXPECT_EQ(ship->Hold()->Capacity(), c.capacity);
        EXPECT_FLOAT_EQ(ship->FishingTime(), c.fishingTime);
        EXPECT_EQ(ShipUpgradeManager::GetShip(boat->UpgradeType()), ship);
        ASSERT_TRUE(StepUntil([ship, &c] { return ship->Hold()->Count() == c.capacity; }, 1));
        world->Destroy(object);
        Step(kFrame);
    }
}

// Moored -> unloaded -> away -> back: the bridge's clips and the mesh rebuilds in order, 2 s each
// way for a spawn point 80 units out, nobody leaving with fish aboard, the hold cleared at sea.
TEST_F(ShipCycleTest, AFullCycleMoorsUnloadsDepartsAndComesBackFull) {
    ShipBehavior* ship = Ship();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(dock->PileExtractor(), ship->PileComplex()->Extractor());
    EXPECT_EQ(ship->GetTransform()->Position(), dock->ShipDockPosition());
    EXPECT_TRUE(ship->IsAvailable());
    Record();

    ASSERT_TRUE(StepUntil([&] { return events.size() >= 4; }, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"OnBridgeShown", "OnBridgeDropped", "nav", "arrived"}));
    EXPECT_TRUE(Hull()->Bridge()->ActiveSelf());
    EXPECT_TRUE(DeckWalkable());
    EXPECT_EQ(Hold()->Count(), 30);

    // Aboard and off again while fish remain: nobody sends the ship away.
    engine::Collider* player = Visitor("Player");
    engine::Collider* worker = Visitor("Worker");
    Hull()->OnTriggerEnter(player);
    Hull()->OnTriggerEnter(worker);
    Hull()->OnTriggerExit(worker);
    Hull()->OnTriggerExit(player);
    EXPECT_TRUE(Hull()->InsideList().empty());
    Hull()->OnTriggerEnter(player);
    EmptyHold();
    Step(0.1f);
    EXPECT_TRUE(ship->IsAvailable());  // the player is still aboard
    Hull()->OnTriggerExit(player);
    EXPECT_FALSE(ship->IsAvailable());
    EXPECT_FALSE(ship->PileComplex()->Extractor()->IsAvailable());
    EXPECT_FALSE(DeckWalkable());
    const double departed = TimeOf("departed");

    ASSERT_TRUE(StepUntil([&] { return ship->GetTransform()->Position().x >= kSpawnDistance - 1e-3f; }, 3));
    Note("at sea");
    EXPECT_NEAR(engine::Time::TimeAsDouble() - departed, 2.0, 2 * kFrame);
    Step(kFrame);
    EXPECT_GT(Hold()->Count(), 0) << "the hold fills again on the way back";
    ASSERT_TRUE(StepUntil([&] { return ship->GetTransform()->Position().x <= 1e-3f; }, 3));
    Note("docked");
    EXPECT_NEAR(engine::Time::TimeAsDouble() - TimeOf("at sea"), 2.0, 2 * kFrame);
    EXPECT_FALSE(ship->IsAvailable());  // not before the bridge is down and the mesh rebuilt
    ASSERT_TRUE(StepUntil([&] { return events.back() == "arrived"; }, 2));

    EXPECT_EQ(events, (std::vector<std::string>{"OnBridgeShown", "OnBridgeDropped", "nav", "arrived", "emptied",
                                                "departed", "nav", "OnBridgeRaised", "OnBridgeHidden", "at sea",
                                                "docked", "OnBridgeShown", "OnBridgeDropped", "nav", "arrived"}));
    EXPECT_TRUE(ship->IsAvailable());
    EXPECT_TRUE(ship->PileComplex()->Extractor()->IsAvailable());
    EXPECT_TRUE(DeckWalkable());
    EXPECT_EQ(Hold()->Count(), 30);
    EXPECT_EQ(ship->departedAmountVariable->Value(), 1);
}

// Emptied from the quay with nobody aboard: the check every 20 s plus its 10 s confirmation
// send the ship away, once, and say so.
TEST_F(ShipCycleTest, AnEmptyHoldThatNobodyLeavesStartsAnEmergencyDeparture) {
    ShipBehavior* ship = Ship();
    Step(1.0f);
    ASSERT_TRUE(ship->IsAvailable());
    LogCapture log;
    double departedAt = -1;
    ship->OnDeparted.Add([&] { departedAt = engine::Time::TimeAsDouble(); });
    EmptyHold();
    const double emptiedAt = engine::Time::TimeAsDouble();

    ASSERT_TRUE(StepUntil([&] { return departedAt >= 0; }, 35));
    EXPECT_GE(departedAt - emptiedAt, 10.0);
    EXPECT_LE(departedAt - emptiedAt, 30.0);
    EXPECT_EQ(log.Count(ShipBehavior::EMERGENCY_DEPARTURE_LOG), 1);
    Step(60.0f);  // back with a full hold: no second one
    EXPECT_EQ(log.Count(ShipBehavior::EMERGENCY_DEPARTURE_LOG), 1);
    EXPECT_TRUE(ship->IsAvailable());
    EXPECT_EQ(Hold()->Count(), 30);
}

}  // namespace
}  // namespace ship_test
