#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/progression/IntVariable.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/ExactSteps.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;

namespace {

// Frames of 1/128 s and fixed steps of 1/64 s: both exact in binary, so frame times carry no
// rounding and "the first frame at or after t" is a whole number of frames.
constexpr float kDt = 1.0f / 128.0f;
constexpr int kPlayerLayer = 8;
constexpr int kWorkerLayer = 9;
const Vector3 kOutside{20, 0, 0};

// Frames from the first move to the first frame at or after `seconds` later.
int64_t FramesAfter(double seconds) { return static_cast<int64_t>(std::ceil(seconds * 128.0)); }

class TransferZoneTest : public test_support::EconomyTest {
protected:
    TransferZoneTest() : EconomyTest(17, test_support::ExactFixedSteps()) {}
    void SetUp() override {
        engine::Layers::Reset();
        engine::Physics::ResetLayerCollisionMatrix();
        engine::Layers::Define(kPlayerLayer, "Player");
        engine::Layers::Define(kWorkerLayer, "Worker");
        EconomyTest::SetUp();
        flights = world.CreateGameObject("Flights")->AddComponent<ResourcePileFlightBehavior>();
    }
    void TearDown() override {
        EconomyTest::TearDown();
        engine::Layers::Reset();
    }

    // A grid pile of `floors` floors of four cells, far from every zone.
    ResourcePileBehavior* Pile(int floors, ResourceType required = ResourceType::None, int fill = 0,
                               ResourceType fillType = ResourceType::Fish_1) {
        auto d = test_support::GridLayout(floors);
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Pile " + std::to_string(piles++));
        g->GetTransform()->SetPosition({-30, 0, 4.0f * static_cast<float>(piles)});
        auto* pile = g->AddComponent<ResourcePileBehavior>();
        pile->data = engine::AssetRef<ResourcePileData>("", d);
        pile->requiredResource = required;
        world.EndBatch();
        pile->BuildGrid();
        for (int i = 0; i < fill; ++i) EXPECT_TRUE(pile->StoreInstant(ResourceManager::GetResource(fillType)));
        return pile;
    }
    // A carried stack of `slots` floors on its own child of the carrier.
    SimpleEntityStorageBehavior* Stack(GameObject* carrier, int slots, ::EntityType entity, int fill = 0,
                                       ResourceType fillType = ResourceType::Fish_1) {
        auto d = test_support::StackLayout(slots);
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Stack", carrier->GetTransform());
        auto* stack = g->AddComponent<SimpleEntityStorageBehavior>();
        stack->data = engine::AssetRef<ResourcePileData>("", d);
        stack->entity = entity;
        world.EndBatch();
        for (int i = 0; i < fill; ++i) EXPECT_TRUE(stack->StoreInstant(ResourceManager::GetResource(fillType)));
        return stack;
    }
    // A moving body with a small sphere, outside every zone.
    GameObject* Body(const std::string& name, int layer) {
        GameObject* g = world.CreateGameObject(name);
        g->SetLayer(layer);
        g->GetTransform()->SetPosition(kOutside);
        g->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        g->AddComponent<engine::Rigidbody>();
        return g;
    }
    GameObject* Player(int slots, int fill = 0, SimpleEntityStorageBehavior** stack = nullptr) {
        GameObject* g = Body("Player", kPlayerLayer);
        auto* player = g->AddComponent<PlayerBehavior>();
        player->storage = Stack(g, slots, ::EntityType::Player, fill);
        if (stack) *stack = player->storage.Get();
        return g;
    }
    GameObject* Customer(int slots, SimpleEntityStorageBehavior** stack = nullptr) {
        GameObject* g = Body("Customer", engine::Layers::kDefault);
        auto* customer = g->AddComponent<CustomerBehavior>();
        customer->storage = Stack(g, slots, ::EntityType::Customer);
        if (stack) *stack = customer->storage.Get();
        return g;
    }
    template <class Zone>
    Zone* MakeZone(::EntityType supported) {
        GameObject* g = world.CreateGameObject("Zone");
        g->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        auto* zone = g->AddComponent<Zone>();
        zone->supportedEntities = supported;
        zones.push_back(zone);
        return zone;
    }
    ResourcePileExtractorBehavior* PickUpZone(AbstractStorage* source, ::EntityType supported = ::EntityType::Player) {
        auto* zone = MakeZone<ResourcePileExtractorBehavior>(supported);
        zone->sourceStorage = source;
        return zone;
    }
    EntityStorageExtractorBehavior* DropOffZone(std::vector<AbstractStorage*> destinations,
                                                ::EntityType supported = ::EntityType::Player) {
        auto* zone = MakeZone<EntityStorageExtractorBehavior>(supported);
        auto list = std::make_shared<EntityStorageExtractorBehavior::StorageList>();
        for (AbstractStorage* s : destinations) list->emplace_back(s);
        zone->SetDestinationStorages(list);
        return zone;
    }
    // Notes the frame of every item the zone moves.
    std::vector<int64_t>& Moves(ResourceExtractorBehavior* zone) {
        auto& frames = moveFrames.emplace_back(std::make_unique<std::vector<int64_t>>());
        std::vector<int64_t>* out = frames.get();
        zone->OnResourceExtracted += [this, out](ResourceBehavior*) { out->push_back(world.FrameCount()); };
        return *out;
    }
    // Walks the visitor into (or out of) the zone and steps until the trigger pass has seen it.
    void Enter(GameObject* visitor, const ResourceExtractorBehavior* zone) {
        visitor->GetTransform()->SetPosition(zone->GetTransform()->Position());
        world.StepFrames(2, kDt);
    }
    void Leave(GameObject* visitor) {
        visitor->GetTransform()->SetPosition(kOutside);
        world.StepFrames(2, kDt);
    }
    bool StepUntilMoves(const std::vector<int64_t>& frames, size_t count, int maxFrames = 600) {
        return world.StepUntil([&] { return frames.size() >= count; }, maxFrames, kDt);
    }

    ResourcePileFlightBehavior* flights = nullptr;
    std::vector<ResourceExtractorBehavior*> zones;
    std::vector<std::unique_ptr<std::vector<int64_t>>> moveFrames;
    int piles = 0;
};

}  // namespace

// The rhythm: the first item at once, then 0.2, 0.16, 0.13, 0.1, 0.08, 0.065, 0.05, 0.04 s and
// 0.03 s from then on; a full stack ends the routine. Each item counts once.
TEST_F(TransferZoneTest, APickUpZoneHandsTwelveItemsOutOnTheAcceleratingRhythm) {
    ResourcePileBehavior* hold = Pile(5, ResourceType::None, 20);
    ResourcePileExtractorBehavior* zone = PickUpZone(hold);
    auto counter = std::make_shared<IntVariable>();
    counter->uniqueName = "Fish handed out";
    zone->SetVariable(engine::AssetRef<IntVariable>("", counter));
    SimpleEntityStorageBehavior* stack = nullptr;
    GameObject* player = Player(12, 0, &stack);
    const auto& moves = Moves(zone);
    world.Step(kDt);

    player->GetTransform()->SetPosition({0, 0, 0});
    ASSERT_TRUE(StepUntilMoves(moves, 12));
    const double expected[] = {0, 0.2, 0.36, 0.49, 0.59, 0.67, 0.735, 0.785, 0.825, 0.855, 0.885, 0.915};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(moves[i] - moves[0], FramesAfter(expected[i])) << "item " << i;
    EXPECT_TRUE(stack->IsFull());
    EXPECT_EQ(hold->Count(), 8);
    EXPECT_EQ(counter->Value(), 12);
    EXPECT_TRUE(zone->IsServing(player));

    // The next tick finds the stack full: the routine ends but stays remembered.
    world.StepFrames(FramesAfter(0.03), kDt);
    EXPECT_FALSE(zone->IsServing(player));
    EXPECT_EQ(zone->RoutineCount(), 1);
    world.StepFrames(64, kDt);
    EXPECT_EQ(moves.size(), 12u);
    EXPECT_EQ(hold->Count(), 8);
}

// Leaving stops the routine; coming back starts the rhythm over at 0.2 s. A stack that filled
// up gets nothing more while its carrier stands still, even once it has room again.
TEST_F(TransferZoneTest, OnlyANewEntryStartsAPickUpOverAtTheSlowestPace) {
    ResourcePileBehavior* hold = Pile(5, ResourceType::None, 20);
    ResourcePileExtractorBehavior* zone = PickUpZone(hold);
    SimpleEntityStorageBehavior* stack = nullptr;
    GameObject* player = Player(5, 0, &stack);
    const auto& moves = Moves(zone);

    Enter(player, zone);
    ASSERT_TRUE(StepUntilMoves(moves, 3));
    Leave(player);
    EXPECT_FALSE(zone->IsServing(player));
    EXPECT_EQ(zone->RoutineCount(), 0);
    world.StepFrames(128, kDt);
    ASSERT_EQ(moves.size(), 3u);

    Enter(player, zone);
    ASSERT_TRUE(StepUntilMoves(moves, 5));
    EXPECT_EQ(moves[4] - moves[3], FramesAfter(0.2));
    world.StepFrames(64, kDt);
    EXPECT_TRUE(stack->IsFull());
    EXPECT_FALSE(zone->IsServing(player));

    for (int i = 0; i < 2; ++i) stack->WithdrawFromTop()->ReturnToPool();
    world.StepFrames(128, kDt);
    EXPECT_EQ(moves.size(), 5u);
    Leave(player);
    Enter(player, zone);
    ASSERT_TRUE(StepUntilMoves(moves, 6, 4));
}

// Full destinations are skipped and the turn goes on from the one used last.
TEST_F(TransferZoneTest, ADropOffZoneTakesTurnsOverTheDestinationsThatHaveRoom) {
    ResourcePileBehavior* a = Pile(1, ResourceType::None, 4);
    ResourcePileBehavior* b = Pile(1);
    ResourcePileBehavior* c = Pile(1);
    ASSERT_TRUE(a->IsFull());
    EntityStorageExtractorBehavior* zone = DropOffZone({a, b, c});
    std::vector<char> order;
    a->OnItemStored += [&](ResourceType) { order.push_back('A'); };
    b->OnItemStored += [&](ResourceType) { order.push_back('B'); };
    c->OnItemStored += [&](ResourceType) { order.push_back('C'); };
    SimpleEntityStorageBehavior* stack = nullptr;
    GameObject* player = Player(6, 6, &stack);
    const auto& moves = Moves(zone);

    Enter(player, zone);
    ASSERT_TRUE(StepUntilMoves(moves, 3));
    EXPECT_EQ(order, (std::vector<char>{'B', 'C', 'B'}));
    a->Clear();  // room in A again
    ASSERT_TRUE(StepUntilMoves(moves, 6));
    EXPECT_EQ(order, (std::vector<char>{'B', 'C', 'B', 'C', 'A', 'B'}));
    EXPECT_TRUE(stack->IsEmpty());
    world.StepFrames(64, kDt);
    EXPECT_FALSE(zone->IsServing(player));  // an empty stack ends the routine
}

// A destination that wants another type gets nothing; the tick still waits at the depth it
// reached, and the turn passes on.
TEST_F(TransferZoneTest, ADestinationAskingForAnotherTypeIsPassedOverAtTheSamePace) {
    ResourcePileBehavior* wantsFish2 = Pile(2, ResourceType::Fish_2);
    ResourcePileBehavior* any = Pile(2);
    EntityStorageExtractorBehavior* zone = DropOffZone({wantsFish2, any});
    GameObject* player = Player(3, 3);
    const auto& moves = Moves(zone);

    player->GetTransform()->SetPosition({0, 0, 0});
    ASSERT_TRUE(world.StepUntil([&] { return zone->IsServing(player); }, 4, kDt));
    const int64_t entered = world.FrameCount();
    ASSERT_TRUE(StepUntilMoves(moves, 3));
    // Ticks at 0 (wants Fish_2: nothing), 0.2 (moves), 0.4 (nothing, waits 0.16), 0.56 (moves),
    // 0.72 (nothing, waits 0.13), 0.85 (moves).
    EXPECT_EQ(moves[0] - entered, FramesAfter(0.2));
    EXPECT_EQ(moves[1] - entered, FramesAfter(0.56));
    EXPECT_EQ(moves[2] - entered, FramesAfter(0.85));
    EXPECT_EQ(wantsFish2->Count(), 0);
    EXPECT_EQ(any->Count(), 3);
}

// A locked stack is checked every frame; once unlocked it trades at once and the pace goes on
// from the depth it had reached.
TEST_F(TransferZoneTest, ALockedStackPausesTheRoutineWithoutChangingItsPace) {
    ResourcePileBehavior* into = Pile(2);
    EntityStorageExtractorBehavior* zone = DropOffZone({into});
    SimpleEntityStorageBehavior* stack = nullptr;
    GameObject* player = Player(6, 6, &stack);
    const auto& moves = Moves(zone);
    zone->OnResourceExtracted += [&](ResourceBehavior*) {
        if (moves.size() == 2) stack->LockStorage();
    };
    Enter(player, zone);
    ASSERT_TRUE(StepUntilMoves(moves, 2));
    world.StepFrames(100, kDt);
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_TRUE(zone->IsServing(player));

    stack->UnlockStorage();
    const int64_t unlocked = world.FrameCount();
    ASSERT_TRUE(StepUntilMoves(moves, 5));
    EXPECT_EQ(moves[2], unlocked + 1);
    EXPECT_EQ(moves[3] - moves[2], FramesAfter(0.13));
    EXPECT_EQ(moves[4] - moves[2], FramesAfter(0.13 + 0.1));
}

// Nothing to drop: no routine, and none starts later while the player keeps standing there.
TEST_F(TransferZoneTest, AnEmptyStackStartsNoDropOffEvenWhenItemsArriveWhileInside) {
    ResourcePileBehavior* into = Pile(2);
    EntityStorageExtractorBehavior* zone = DropOffZone({into});
    SimpleEntityStorageBehavior* stack = nullptr;
    GameObject* player = Player(4, 0, &stack);
    Enter(player, zone);
    EXPECT_EQ(zone->RoutineCount(), 0);
    ASSERT_TRUE(stack->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1)));
    world.StepFrames(64, kDt);
    EXPECT_EQ(into->Count(), 0);
    EXPECT_FALSE(zone->IsServing(player));
}

// Which carriers a zone serves, and which workers it counts as inside.
TEST_F(TransferZoneTest, AZoneServesOnlyTheCarriersItSupports) {
    struct Row {
        const char* name;
        int layer;
        ::EntityType entity;     // of the visitor's stack
        ::EntityType supported;  // by the zone
        bool withComponent;      // the worker or customer component is there
        bool served;
        bool countedInside;
    };
    const auto none = static_cast<::EntityType>(0);
    const Row rows[] = {
        {"dock worker at a player and customer zone", kWorkerLayer, ::EntityType::DockWorker,
         ::EntityType::Player | ::EntityType::Customer, true, false, false},
        {"market worker at a market worker zone", kWorkerLayer, ::EntityType::MarketWorker,
         ::EntityType::MarketWorker | ::EntityType::Player, true, true, true},
        {"a stack of no kind qualifies anywhere", kWorkerLayer, none, ::EntityType::Player, true, true, true},
        {"worker layer without a worker", kWorkerLayer, ::EntityType::MarketWorker, ::EntityType::MarketWorker, false,
         false, false},
        {"customer", engine::Layers::kDefault, ::EntityType::Customer, ::EntityType::Customer, true, true, false},
        {"customer at a player zone", engine::Layers::kDefault, ::EntityType::Customer, ::EntityType::Player, true,
         false, false},
        {"another layer without a customer", engine::Layers::kDefault, ::EntityType::Customer, ::EntityType::Customer,
         false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResourcePileExtractorBehavior* zone = PickUpZone(Pile(1, ResourceType::None, 4), row.supported);
        GameObject* visitor = Body("Visitor", row.layer);
        SimpleEntityStorageBehavior* stack = Stack(visitor, 4, row.entity);
        WorkerBehavior* worker = nullptr;
        if (row.withComponent && row.layer == kWorkerLayer) {
            worker = visitor->AddComponent<WorkerBehavior>();
            worker->storage = stack;
        } else if (row.withComponent) {
            visitor->AddComponent<CustomerBehavior>()->storage = stack;
        }
        Enter(visitor, zone);
        EXPECT_EQ(zone->IsServing(visitor), row.served);
        EXPECT_EQ(stack->Count(), row.served ? 1 : 0);
        EXPECT_EQ(zone->WorkersInsideCount(), row.countedInside ? 1 : 0);
        if (worker) {
            EXPECT_EQ(zone->OccupiedBy(worker), row.countedInside);
            zone->OnWorkerDisabled(worker);
            EXPECT_FALSE(zone->IsServing(visitor));
            EXPECT_EQ(zone->WorkersInsideCount(), 0);
        }
        Leave(visitor);
        EXPECT_EQ(zone->WorkersInsideCount(), 0);
        EXPECT_EQ(zone->RoutineCount(), 0);
        stack->Clear();  // its items go back to their pool before the carrier goes
        world.DestroyImmediate(visitor);
        world.DestroyImmediate(zone->GetGameObject());
    }
}

// A banned customer walks in for nothing (a ban added twice needs two removals); AddCustomer
// serves it anyway.
TEST_F(TransferZoneTest, ABannedCustomerIsNotServedUntilTheStallAddsItItself) {
    ResourcePileBehavior* shelf = Pile(2, ResourceType::None, 8);
    ResourcePileExtractorBehavior* zone = PickUpZone(shelf, ::EntityType::Customer);
    SimpleEntityStorageBehavior* basket = nullptr;
    GameObject* customer = Customer(3, &basket);
    zone->AddBannedObject(customer);
    zone->AddBannedObject(customer);
    zone->RemoveBannedObject(customer);
    Enter(customer, zone);
    EXPECT_EQ(zone->RoutineCount(), 0);
    EXPECT_TRUE(basket->IsEmpty());

    zone->AddCustomer(customer->GetComponent<CustomerBehavior>());
    EXPECT_TRUE(zone->IsServing(customer));
    EXPECT_EQ(basket->Count(), 1);  // the first step runs at once
    zone->OnCustomerDisabled(customer->GetComponent<CustomerBehavior>());
    EXPECT_FALSE(zone->IsServing(customer));

    zone->RemoveBannedObject(customer);
    Leave(customer);
    Enter(customer, zone);
    EXPECT_TRUE(zone->IsServing(customer));
    EXPECT_EQ(basket->Count(), 2);
}

// A stack that asks for one type is only served by a pick-up zone whose source holds it.
TEST_F(TransferZoneTest, APickUpZoneServesAStackAskingForATypeOnlyFromASourceOfThatType) {
    struct Row {
        ResourceType asked;
        bool served;
    };
    const Row rows[] = {{ResourceType::None, true}, {ResourceType::Fish_1, true}, {ResourceType::Fish_2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(engine::EnumToString(row.asked));
        ResourcePileExtractorBehavior* zone = PickUpZone(Pile(1, ResourceType::Fish_1, 4));
        EXPECT_EQ(zone->StorageResourceType(), ResourceType::Fish_1);
        SimpleEntityStorageBehavior* stack = nullptr;
        GameObject* player = Player(4, 0, &stack);
        stack->requiredResource = row.asked;
        Enter(player, zone);
        EXPECT_EQ(zone->IsServing(player), row.served);
        EXPECT_EQ(stack->Count(), row.served ? 1 : 0);
        stack->Clear();
        world.DestroyImmediate(player);
        world.DestroyImmediate(zone->GetGameObject());
    }
}

// Off screen (the destination and the item unseen) an item is placed at once; seen, it flies.
TEST_F(TransferZoneTest, AnItemMovedOffScreenIsPlacedAtOnceAndOnScreenItFlies) {
    for (bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "on screen" : "off screen");
        ResourcePileBehavior* into = Pile(1);
        auto* renderer = into->GetGameObject()->AddComponent<engine::MeshRenderer>();
        renderer->SetVisible(seen);
        into->renderer = renderer;
        EntityStorageExtractorBehavior* zone = DropOffZone({into});
        SimpleEntityStorageBehavior* stack = nullptr;
        GameObject* player = Player(2, 2, &stack);
        Enter(player, zone);
        ASSERT_EQ(into->Count(), 1);
        const ResourceBehavior* item = into->Layers()[0].fullSlots.front()->Item();
        EXPECT_EQ(flights->Count() + flights->PendingCount(), seen ? 1 : 0);
        EXPECT_EQ(item->GetTransform()->Parent() == into->GetTransform(), !seen);
        stack->Clear();
        world.DestroyImmediate(player);
        world.DestroyImmediate(zone->GetGameObject());
        into->Clear();
    }
}

// The footprint test and the walking targets use the trigger's size around the zone's
// position, not its centre offset or its height.
TEST_F(TransferZoneTest, TheFootprintAndRandomPointsFollowTheTriggerSizeAroundTheZone) {
    ResourcePileExtractorBehavior* zone = PickUpZone(nullptr);
    zone->GetTransform()->SetPosition({10, 3, -4});
    zone->ConfigureColliderSize({4, 1, 2}, {5, 5, 5});
    EXPECT_EQ(zone->TriggerSize(), (Vector3{2, 2, 2}));  // recorded at creation
    EXPECT_TRUE(zone->IsPointInside({12, -40, -3}));     // on the edge, any height
    EXPECT_TRUE(zone->IsPointInside({8, 0, -5}));
    EXPECT_FALSE(zone->IsPointInside({12.01f, 3, -4}));
    EXPECT_FALSE(zone->IsPointInside({15, 3, 1}));  // the centre offset does not count
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = zone->GetRandomPosition();
        EXPECT_TRUE(zone->IsPointInside(p));
        EXPECT_EQ(p.y, 3);
    }
    zone->overrideDropZone = true;
    zone->dropZoneCenter = {0, 0, 10};
    zone->dropZoneSize = {1, 9, 1};
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = zone->GetRandomPosition();
        EXPECT_LE(std::fabs(p.x - 10), 0.5f);
        EXPECT_LE(std::fabs(p.z - 6), 0.5f);
        EXPECT_EQ(p.y, 3);
    }
    // Without a source there is nothing to hand out and no room to count on.
    EXPECT_TRUE(zone->IsEmpty());
    EXPECT_FALSE(zone->IsAvailableAndNotFull());
}
