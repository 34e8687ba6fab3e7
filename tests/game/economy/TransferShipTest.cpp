/*
 * Checks how a ship's pile complex ties together a hold, a pick-up zone and two areas for workers.
 * The one test builds the ship by hand, calls Init with a position other than the ship's own, and
 * compares the cached positions and random points with values worked out from the transforms and
 * box sizes. The parts must be assigned before Init, which takes their positions once, whereas the
 * empty and null checks follow the current state of the hold and the references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;
using test_support::ExpectNear;

namespace {

class TransferShipTest : public test_support::EconomyTest {
protected:
    TransferShipTest() : EconomyTest(8, {}, 16) {}

    // Size and centre are in the object's local space, so its position and scale decide where the
    // box ends up in the world.
    static engine::BoxCollider* Area(GameObject* g, Vector3 size, Vector3 center = {}) {
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->center = center;
        return box;
    }
};

}  // namespace

// A ship at its dock: the hold, its pick-up zone, and the areas where workers wait and turn.
TEST_F(TransferShipTest, AShipCachesItsAreasAtInitAndDrawsWorkerPointsInsideThem) {
    GameObject* ship = world.CreateGameObject("Ship");
    ship->GetTransform()->SetPosition({100, 0, 0});

    auto data = test_support::GridLayout(1);
    world.BeginBatch();
    GameObject* holdObject = world.CreateGameObject("Hold", ship->GetTransform());
    holdObject->GetTransform()->SetLocalPosition({1, 0.5f, -2});
    auto* hold = holdObject->AddComponent<ResourcePileBehavior>();
    hold->data = engine::AssetRef<ResourcePileData>("", data);
    world.EndBatch();
    hold->BuildGrid();

    GameObject* zoneObject = world.CreateGameObject("PickUp", ship->GetTransform());
    zoneObject->GetTransform()->SetLocalPosition({0, 0, 3});
    // The zone sits at z = 3 and its box centre is 1 further on, which puts the middle of the area
    // at {100, 0, 4} in the world.
    Area(zoneObject, {2, 2, 2}, {0, 0, 1});
    auto* zone = zoneObject->AddComponent<ResourcePileExtractorBehavior>();
    zone->sourceStorage = hold;

    GameObject* waiting = world.CreateGameObject("Waiting");
    waiting->GetTransform()->SetPosition({90, 2, 10});
    GameObject* turning = world.CreateGameObject("Turning");
    turning->GetTransform()->SetPosition({80, 0, -5});
    // The box is 2 wide locally, so this scale makes it 4 wide in the world and points may lie up
    // to 2 from x = 80.
    turning->GetTransform()->SetLocalScale({2, 1, 1});  // world bounds, not the local size, count

    auto* complex = ship->AddComponent<ShipPileComplex>();
    complex->storage = hold;
    complex->extractor = zone;
    complex->waitingZone = Area(waiting, {4, 1, 2});
    complex->turningZone = Area(turning, {2, 1, 6});
    EXPECT_FALSE(complex->IsNull());
    EXPECT_EQ(complex->Storage(), hold);
    EXPECT_EQ(complex->Extractor(), zone);

    // The hold's position is the argument plus its local offset, 200 + 1 = 201 on x, although the
    // ship still stands at 100. The extractor and waiting positions come from where their boxes
    // are now.
    complex->Init({200, 0, 0});
    ExpectNear(complex->StoragePosition(), {201, 0.5f, -2});
    ExpectNear(complex->ExtractorPosition(), {100, 0, 4});
    ExpectNear(complex->WaitingZonePosition(), {90, 2, 10});

    // The points are random, so many are drawn. Each bound is half the box's world size, and y is
    // 0 even for the waiting area, which stands at height 2.
    for (int i = 0; i < 100; ++i) {
        const Vector3 w = complex->GetRandomWaitingPoint();
        EXPECT_LE(std::fabs(w.x - 90), 2.0f);
        EXPECT_LE(std::fabs(w.z - 10), 1.0f);
        EXPECT_EQ(w.y, 0);
        const Vector3 t = complex->GetRandomTurningPoint();
        EXPECT_LE(std::fabs(t.x - 80), 2.0f);
        EXPECT_LE(std::fabs(t.z + 5), 3.0f);
        EXPECT_TRUE(complex->IsInsideTurningZone(t));
        const Vector3 e = complex->GetRandomExtractorPoint();
        EXPECT_LE(std::fabs(e.x - 100), 1.0f);
        EXPECT_LE(std::fabs(e.z - 4), 1.0f);
        EXPECT_EQ(e.y, 0);
    }
    // This is the exact corner, 80 + 2 and -5 - 3.
    EXPECT_TRUE(complex->IsInsideTurningZone({82, 50, -8}));  // edges count, height does not
    EXPECT_FALSE(complex->IsInsideTurningZone({82.01f, 0, -5}));

    // The cache is Init's: moving an area later changes nothing until the next Init.
    waiting->GetTransform()->SetPosition({0, 0, 0});
    ExpectNear(complex->WaitingZonePosition(), {90, 2, 10});

    EXPECT_TRUE(complex->IsEmpty());
    ASSERT_TRUE(hold->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1)));
    EXPECT_FALSE(complex->IsEmpty());
    hold->Clear();

    // A single missing part is enough to make the whole complex count as null.
    complex->turningZone = nullptr;
    EXPECT_TRUE(complex->IsNull());
}
