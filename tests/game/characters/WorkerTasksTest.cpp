#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ai/BehaviorTreeRunner.h"
#include "engine/ai/Blackboard.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Layers.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/WorkerKinds.h"
#include "game/characters/WorkerRegistration.h"
#include "game/characters/tasks/GoCarAction.h"
#include "game/characters/tasks/GoToWaitingPoint.h"
#include "game/characters/tasks/GoTurningPointAction.h"
#include "game/characters/tasks/HasFishAction.h"
#include "game/characters/tasks/IdleAction.h"
#include "game/characters/tasks/PickUpFishAction.h"
#include "game/characters/tasks/WaitForShipAction.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "tests/support/NavFloor.h"
#include "tests/support/PileLayouts.h"
#include "tests/support/PortTestFixture.h"

namespace workers_test {
namespace {

using namespace port_test;
using namespace Brightwell::HarborFalcon::Tasks;
using engine::TaskStatus;

constexpr int kWorkerLayer = 10;
const Vector3 kSourceAt{-8, 0, 0};
const Vector3 kTargetAt{8, 0, 0};
const Vector3 kSecondTargetAt{8, 0, 6};
const Vector3 kWaitAt{0, 0, 8};
// Just east of the hold's zone, inside the turning zone.
const Vector3 kByTheHold{-4, 0, 0};

// A small dock: the hold's pick-up zone inside a turning zone on the west, drop-off zones on the
// east, one waiting point to the north, all on a 30 by 30 floor.
class FakeDock : public GameplayLayerBehavior {
public:
    ResourcePileExtractorBehavior* source = nullptr;
    std::vector<EntityStorageExtractorBehavior*> targets;
    bool destinationsOpen = true;
    std::int32_t requirementLimit = -1;

    void RemoveWorkerFromPileExtractor(WorkerBehavior* worker) override {
        if (source) source->OnWorkerDisabled(worker);
    }
    bool IsInsideTurningZone(Vector3 p) override {
        return std::abs(p.x - kSourceAt.x) <= 3 && std::abs(p.z - kSourceAt.z) <= 3;
    }
    Vector3 GetRandomTurningPoint() override { return kSourceAt + Vector3{0, 0, 2}; }
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior*) override {
        for (EntityStorageExtractorBehavior* t : targets)
            if (t->IsActiveAndEnabled() && !t->IsFull()) return t;
        return nullptr;
    }
    bool HasAvailableExtractor(WorkerBehavior* w) override { return destinationsOpen && GetBestTargetExtractor(w); }
    std::int32_t GetTargetRequirementLimit(WorkerBehavior*) override { return requirementLimit; }
    ResourcePileExtractorBehavior* GetSourcePileExtractor(WorkerBehavior*) override { return source; }
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override { return nullptr; }
    std::int32_t GetTheMostExpenciveUpgradePrice() override { return 0; }
};

// What a tree instance gives its tasks: the worker in the shared slot.
struct TaskContext {
    explicit TaskContext(WorkerBehavior* w) : ctx(w->GetGameObject(), nullptr, shared) {
        shared.Set<SharedWorkerBehavior>(WorkerBehavior::SHARED_WORKER_NAME, SharedWorkerBehavior(w));
    }
    engine::Blackboard shared;
    engine::BehaviorContext ctx;
};

class WorkerTasksTest : public PortTest {
protected:
    void SetUp() override {
        engine::Layers::Define(kWorkerLayer, "Worker");
        engine::Random::InitState(5);
        RegisterWorkerComponents();
        NavMeshInitialiser::Initialise();
        ActiveWorkers::Initialise();
        world.CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
        engine::TemplateRef ref = engine::TemplateRef::Load("templates/workers/DockWorker.json");
        ASSERT_TRUE(ref);
        ASSERT_NE(PoolManager::AddPool(PoolSettings("Workers", PoolPrefab(ref), 0, true)), nullptr);

        ASSERT_NO_FATAL_FAILURE(test_support::BuildNavFloor(world, 30, kFrame));

        dock = world.CreateGameObject("Dock")->AddComponent<FakeDock>();
        sourcePile = Pile(2, 8);
        dock->source = Zone<ResourcePileExtractorBehavior>(kSourceAt);
        dock->source->sourceStorage = sourcePile;
        targetPiles = {Pile(1, 0), Pile(1, 0)};
        for (size_t i = 0; i < 2; ++i) {
            auto* zone = Zone<EntityStorageExtractorBehavior>(i == 0 ? kTargetAt : kSecondTargetAt);
            zone->SetDestinationStorage(targetPiles[i]);
            dock->targets.push_back(zone);
        }
        WorkerWaitingPointData point;
        point.point = world.CreateGameObject("Wait")->GetTransform();
        point.point->SetPosition(kWaitAt);
        dock->workersWaitingPoints.push_back(point);
    }
    void TearDown() override {
        NavMeshInitialiser::Initialise();
        ActiveWorkers::Initialise();
        engine::Layers::Reset();
    }

    // A grid pile of four items a floor, far from every zone, holding `fill` fish.
    ResourcePileBehavior* Pile(int floors, int fill) {
        auto d = test_support::GridLayout(floors);
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Pile");
        g->GetTransform()->SetPosition({-40, 0, 4.0f * static_cast<float>(++piles)});
        auto* pile = g->AddComponent<ResourcePileBehavior>();
        pile->data = engine::AssetRef<ResourcePileData>("", d);
        world.EndBatch();
        pile->BuildGrid();
        for (int i = 0; i < fill; ++i)
            EXPECT_TRUE(pile->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1)));
        return pile;
    }
    template <class Z>
    Z* Zone(Vector3 at) {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Zone");
        g->GetTransform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        auto* zone = g->AddComponent<Z>();
        zone->supportedEntities = ::EntityType::Player | ::EntityType::DockWorker;
        world.EndBatch();
        return zone;
    }
    // A dock worker of the authored template, working for the dock at the point. With the tree
    // its agent and tree start through the (open) gate; without, only its agent walks.
    WorkerBehavior* Worker(Vector3 at, int fish = 0, bool withTree = false) {
        GameObject* g = PoolManager::GetPoolByName("Workers")->GetPooledObject(true);
        auto* w = g->GetComponent<WorkerBehavior>();
        w->SetInResource(ResourceType::Fish_1);
        w->Init(dock);
        w->Spawn(at, false);
        if (withTree) {
            NavMeshInitialiser::ActivateAgents();
            w->Activate();
        } else {
            w->Agent()->SetEnabled(true);
        }
        w->FillStorage(fish);
        return w;
    }
    // Ticks the task once a frame until it ends; Running when it has not after maxFrames.
    template <class F = void (*)()>
    TaskStatus Run(
        engine::BehaviorTask& task, TaskContext& c, int maxFrames, F&& eachFrame = [] {}) {
        for (int i = 0; i < maxFrames; ++i) {
            const TaskStatus s = task.OnUpdate(c.ctx);
            if (s != TaskStatus::Running) return s;
            world.Step(kFrame);
            eachFrame();
        }
        return TaskStatus::Running;
    }
    static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    FakeDock* dock = nullptr;
    ResourcePileBehavior* sourcePile = nullptr;
    std::vector<ResourcePileBehavior*> targetPiles;
    int piles = 0;
};

}  // namespace

// The authored tree end to end: the worker walks to the hold, takes the fish, carries them over
// and unloads; then it goes back to wait by the (now empty) hold.
TEST_F(WorkerTasksTest, TheDockTreeFetchesTheHoldsFishAndUnloadsThem) {
    WorkerBehavior* w = Worker({0, 0, -8}, 0, true);
    ASSERT_TRUE(world.StepUntil([&] { return targetPiles[0]->Count() + targetPiles[1]->Count() == 8; }, 3000, kFrame));
    EXPECT_EQ(sourcePile->Count(), 0);
    EXPECT_EQ(targetPiles[0]->Count(), 4);  // the first zone until it was full, then the second
    ASSERT_TRUE(world.StepUntil([&] { return dock->IsInsideTurningZone(w->GetTransform()->Position()); }, 1000,
                                kFrame));
    EXPECT_EQ(w->PileCount(), 0);
    EXPECT_FALSE(w->Storage()->IsCapacityLimited());
}

// The conditions, case by case.
TEST_F(WorkerTasksTest, TheConditionsAskTheStackAndTheSource) {
    struct Case {
        const char* name;
        int fish;        // carried
        int sourceFish;  // in the hold
        bool sourceOpen;
        bool hasSource;
        TaskStatus hasFish, waitForShip;
    };
    const Case cases[] = {
        {"carrying", 2, 8, true, true, TaskStatus::Success, TaskStatus::Failure},
        {"empty-handed at a full hold", 0, 8, true, true, TaskStatus::Failure, TaskStatus::Success},
        {"the hold is closed", 0, 8, false, true, TaskStatus::Failure, TaskStatus::Failure},
        {"the hold is empty", 0, 0, true, true, TaskStatus::Failure, TaskStatus::Failure},
        {"no ship", 0, 8, true, false, TaskStatus::Failure, TaskStatus::Failure},
    };
    ResourcePileExtractorBehavior* source = dock->source;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sourcePile->Clear();
        for (int i = 0; i < c.sourceFish; ++i)
            sourcePile->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1));
        source->SetAvailable(c.sourceOpen);
        dock->source = c.hasSource ? source : nullptr;
        WorkerBehavior* w = Worker({0, 0, -8}, c.fish);
        TaskContext context(w);
        HasFishAction hasFish;
        WaitForShipAction waitForShip;
        hasFish.OnStart(context.ctx);
        waitForShip.OnStart(context.ctx);
        EXPECT_EQ(hasFish.OnUpdate(context.ctx), c.hasFish);
        EXPECT_EQ(waitForShip.OnUpdate(context.ctx), c.waitForShip);
        w->Disable();
    }
}

// Empty-handed it walks into the turning zone; inside it is done at once; loaded it refuses.
// A new hold re-decides while it walks, and the subscription ends with the task.
TEST_F(WorkerTasksTest, GoingToTheTurningPointWalksEmptyHandedWorkersIntoTheZone) {
    struct Case {
        Vector3 from;
        int fish;
        TaskStatus result;
        int maxFrames;
    };
    for (const Case& c : {Case{{0, 0, -8}, 0, TaskStatus::Success, 400}, Case{kSourceAt, 0, TaskStatus::Success, 1},
                          Case{{0, 0, -8}, 3, TaskStatus::Failure, 1}}) {
        SCOPED_TRACE(c.from.x);
        WorkerBehavior* w = Worker(c.from, c.fish);
        TaskContext context(w);
        GoTurningPointAction task;
        task.OnStart(context.ctx);
        EXPECT_EQ(dock->OnPileExtractorChanged.Count(), 1u);
        dock->InvokeOnPileExtractorChanged(dock->source);  // a new ship: decided again, same outcome
        EXPECT_EQ(Run(task, context, c.maxFrames), c.result);
        task.OnEnd(context.ctx);
        EXPECT_EQ(dock->OnPileExtractorChanged.Count(), 0u);
        if (c.result == TaskStatus::Success) {
            EXPECT_TRUE(dock->IsInsideTurningZone(w->GetTransform()->Position()));
        }
        w->Disable();
    }
}

// A destination needing 3 caps the stack at 3 once the first fish is in; the cap goes when the
// next pick-up starts and when the stack empties at the destination.
TEST_F(WorkerTasksTest, APickUpTakesNoMoreThanTheDestinationNeeds) {
    dock->requirementLimit = 3;
    WorkerBehavior* w = Worker({-8, 0, 6});
    EntityStorageBehavior* stack = w->Storage();
    TaskContext context(w);
    PickUpFishAction pickUp;
    pickUp.OnStart(context.ctx);
    EXPECT_FALSE(stack->IsLocked());
    int firstCapped = -1;
    ASSERT_EQ(Run(pickUp, context, 600,
                  [&] {
                      if (firstCapped < 0 && stack->IsCapacityLimited()) firstCapped = stack->Count();
                  }),
              TaskStatus::Success);
    pickUp.OnEnd(context.ctx);
    EXPECT_EQ(firstCapped, 1);
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->Capacity(), 3);
    EXPECT_EQ(sourcePile->Count(), 5);

    pickUp.OnStart(context.ctx);  // the next pick-up lifts the cap
    EXPECT_FALSE(stack->IsCapacityLimited());
    pickUp.OnEnd(context.ctx);

    stack->LimitStorageCapacity(3);
    GoCarAction deliver;
    deliver.OnStart(context.ctx);
    ASSERT_EQ(Run(deliver, context, 800), TaskStatus::Success);
    EXPECT_FALSE(stack->IsCapacityLimited());
    EXPECT_EQ(targetPiles[0]->Count(), 3);

    // An emptied hold ends the pick-up with a failure, and so does a pick-up with nothing to take.
    sourcePile->Clear();
    pickUp.OnStart(context.ctx);
    EXPECT_EQ(pickUp.OnUpdate(context.ctx), TaskStatus::Failure);
}

// A station's body stands on the back of a zone and a little past its side, as the fillet
// station does on its pick-up zone: a point drawn there is off the walkable mesh, and the mesh's
// nearest point to some of them lies beside the zone. Wherever its point is drawn, a worker sent
// to fetch or to unload stands in the zone and trades there; none waits outside for good.
TEST_F(WorkerTasksTest, AWorkerSentToAZonePartlyUnderAStationStandsInItAndTrades) {
    struct Case {
        const char* name;
        bool pickUp;
        ResourceExtractorBehavior* zone;
    };
    const Case cases[] = {{"fetching at the hold", true, dock->source}, {"unloading", false, dock->targets[0]}};
    for (const Case& c : cases) {
        GameObject* body = world.CreateGameObject("Station");
        body->GetTransform()->SetPosition(c.zone->GetTransform()->Position() + Vector3{-0.45f, 0.5f, -1.6f});
        body->AddComponent<engine::NavMeshSource>()->size = {3.1f, 1, 2.8f};
    }
    engine::NavMesh::Build();
    world.StepFrames(3, kFrame);
    dock->requirementLimit = 3;  // a load, not the whole hold
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The premise: the back of the zone is off the mesh, and beside it the mesh goes on.
        const Vector3 at = c.zone->GetTransform()->Position();
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(at + Vector3{0.7f, 0, -0.7f}, 3, engine::NavAreas::AllAreas, hit));
        EXPECT_FALSE(c.zone->IsPointInside(hit.position)) << "the mesh nearest the zone's back lies in the zone";
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(round);
            for (ResourcePileBehavior* pile : targetPiles) pile->Clear();
            sourcePile->Clear();
            for (int i = 0; i < 8; ++i) sourcePile->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1));
            WorkerBehavior* w = Worker({0, 0, 4}, c.pickUp ? 0 : 2);
            TaskContext context(w);
            PickUpFishAction pickUp;
            GoCarAction deliver;
            engine::BehaviorTask& task = c.pickUp ? static_cast<engine::BehaviorTask&>(pickUp) : deliver;
            task.OnStart(context.ctx);
            const TaskStatus result = Run(task, context, 900);
            const Vector3 stood = w->GetTransform()->Position();
            const int carried = w->PileCount();
            task.OnEnd(context.ctx);
            w->Disable();
            ASSERT_EQ(result, TaskStatus::Success) << "the worker waits at " << stood.x << ", " << stood.z;
            EXPECT_EQ(carried, c.pickUp ? 3 : 0);
            EXPECT_EQ(targetPiles[0]->Count(), c.pickUp ? 0 : 2);
        }
    }
}

// Delivering: the stack is locked until the path's end is within the unlock distance, so the
// items go only into the destination; a full destination sends the worker to the next one.
TEST_F(WorkerTasksTest, ADeliveryUnlocksTheStackNearTheDestinationAndRetargetsWhenItFills) {
    WorkerBehavior* w = Worker(kByTheHold, 4);
    EntityStorageBehavior* stack = w->Storage();
    TaskContext context(w);
    GoCarAction task;
    task.OnStart(context.ctx);
    ASSERT_EQ(task.Target(), dock->targets[0]);
    bool everLocked = false;
    bool unlockedFar = false;
    bool refilled = false;
    const TaskStatus result = Run(task, context, 1200, [&] {
        const float remaining = w->RemainingDistance();
        everLocked = everLocked || stack->IsLocked();
        if (!stack->IsLocked() && remaining > w->storageUnlockDistance + 0.5f && task.Target() == dock->targets[0])
            unlockedFar = true;
        // Half-way the first destination fills up from elsewhere.
        if (!refilled && Flat(w->GetTransform()->Position(), kSourceAt) > 8) {
            refilled = true;
            EXPECT_EQ(targetPiles[0]->Count(), 0);
            for (int i = 0; i < 4; ++i)
                targetPiles[0]->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_2));
        }
    });
    EXPECT_EQ(result, TaskStatus::Success);
    EXPECT_TRUE(everLocked);
    EXPECT_FALSE(unlockedFar);
    EXPECT_TRUE(refilled);
    EXPECT_EQ(task.Target(), dock->targets[1]);
    EXPECT_EQ(targetPiles[0]->CountType(ResourceType::Fish_1), 0);
    EXPECT_EQ(targetPiles[1]->CountType(ResourceType::Fish_1), 4);
    EXPECT_EQ(stack->Count(), 0);
}

// With nowhere to unload, a waiter on its first loop drops the load and is done; anyone else fails.
TEST_F(WorkerTasksTest, WithoutADestinationOnlyAFirstLoopWaiterDropsItsLoad) {
    dock->destinationsOpen = false;
    struct Case {
        WorkerType type;
        WorkerLoop loop;
        TaskStatus result;
        int left;
    };
    for (const Case& c : {Case{WorkerType::SimpleWaiter, WorkerLoop::First, TaskStatus::Success, 0},
                          Case{WorkerType::SimpleWaiter, WorkerLoop::Second, TaskStatus::Failure, 2},
                          Case{WorkerType::SimpleDock, WorkerLoop::First, TaskStatus::Failure, 2}}) {
        SCOPED_TRACE(engine::EnumToString(c.type) + std::string(" ") + engine::EnumToString(c.loop));
        WorkerBehavior* w = Worker(kByTheHold, 2);
        w->type = c.type;
        w->SetCurrentLoop(c.loop);
        TaskContext context(w);
        GoCarAction task;
        task.OnStart(context.ctx);
        EXPECT_EQ(task.OnUpdate(context.ctx), c.result);
        EXPECT_EQ(w->PileCount(), c.left);
        w->type = WorkerType::SimpleDock;
        w->Disable();
    }
}

// Parking: no parking with a free destination or with every point taken; otherwise the worker
// holds the point until a destination opens, then gives it back.
TEST_F(WorkerTasksTest, AWorkerParksAtAWaitingPointUntilADestinationOpens) {
    struct Case {
        const char* name;
        bool open;
        bool pointTaken;
        TaskStatus first;
    };
    const Case cases[] = {
        {"a destination is free", true, false, TaskStatus::Success},
        {"every point is taken", false, true, TaskStatus::Success},
        {"a point is free", false, false, TaskStatus::Running},
    };
    WorkerBehavior* other = Worker({0, 0, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dock->destinationsOpen = c.open;
        if (c.pointTaken) dock->AssignWorkerWaitingPoint(other);
        WorkerBehavior* w = Worker(kByTheHold, 2);
        TaskContext context(w);
        GoToWaitingPoint task;
        task.OnStart(context.ctx);
        EXPECT_EQ(task.OnUpdate(context.ctx), c.first);
        if (c.first == TaskStatus::Running) {
            EXPECT_EQ(dock->workersWaitingPoints[0].Worker.Get(), w);
            EXPECT_EQ(Run(task, context, 300), TaskStatus::Running);
            EXPECT_LT(Flat(w->GetTransform()->Position(), kWaitAt), 0.5f);
            dock->destinationsOpen = true;
            EXPECT_EQ(task.OnUpdate(context.ctx), TaskStatus::Success);
            task.OnEnd(context.ctx);
        }
        EXPECT_EQ(dock->workersWaitingPoints[0].IsOccupied, c.pointTaken);
        dock->ReleaseWorkerWaitingPoint(other);
        w->Disable();
    }
}

// Stopping a worker mid-task (its tree disabled) gives back what the running task holds: the
// waiting point, and the subscription to new holds.
TEST_F(WorkerTasksTest, AnAbortedTaskGivesBackItsWaitingPointAndSubscription) {
    dock->destinationsOpen = false;
    sourcePile->Clear();
    WorkerBehavior* w = Worker({0, 0, -8}, 0, true);
    world.StepFrames(5, kFrame);  // empty-handed: on its way to the turning zone
    EXPECT_EQ(dock->OnPileExtractorChanged.Count(), 1u);
    w->StopBehavior();
    EXPECT_EQ(dock->OnPileExtractorChanged.Count(), 0u);

    w->Storage()->UnlockStorage();
    w->FillStorage(2);
    w->OnNavMeshUpdated();  // the tree starts over: loaded, with nowhere to go, it parks
    world.StepFrames(5, kFrame);
    ASSERT_TRUE(dock->workersWaitingPoints[0].IsOccupied);
    EXPECT_EQ(dock->workersWaitingPoints[0].Worker.Get(), w);
    w->Disable();
    EXPECT_FALSE(dock->workersWaitingPoints[0].IsOccupied);
    EXPECT_EQ(dock->OnPileExtractorChanged.Count(), 0u);
}

// Waiting to be hired: near the player (within 15 on the ground) only the waves play, farther
// away any of the five; the player coming close waves at once; hiring ends the task.
TEST_F(WorkerTasksTest, AnIdleWorkerWavesOnlyWhileThePlayerIsNear) {
    PlayerBehavior* player = Player({0, 5, 0});
    WorkerBehavior* w = Worker({0, 0, 0});
    w->IdleSpawn(w->GetTransform());
    w->Tree()->SetEnabled(false);  // the task alone draws the animations here
    TaskContext context(w);
    IdleAction task;
    struct Case {
        float distance;
        std::set<int> expected;
    };
    for (const Case& c : {Case{14, {3, 4}}, Case{16, {0, 1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.distance);
        player->GetTransform()->SetPosition({c.distance, 5, 0});
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            task.OnStart(context.ctx);
            seen.insert(task.LastInstantAnimation());
            task.OnEnd(context.ctx);
            world.Step(kFrame);
        }
        EXPECT_EQ(seen, c.expected);
    }
    task.OnStart(context.ctx);
    EXPECT_FALSE(task.IsPlayerClose());
    EXPECT_TRUE(task.IsTimerRunning());
    player->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_EQ(task.OnUpdate(context.ctx), TaskStatus::Running);
    EXPECT_TRUE(task.IsPlayerClose());
    EXPECT_GE(task.LastInstantAnimation(), IdleAction::FIRST_WAVE);
    w->SetState(WorkerState::Working);
    EXPECT_EQ(task.OnUpdate(context.ctx), TaskStatus::Success);
    EXPECT_FALSE(task.IsTimerRunning());
}

// The authored crew data: the tree and every template load, each template is the kind its pool
// serves, and its stack and agent are wired.
TEST_F(WorkerTasksTest, TheAuthoredWorkerTemplatesAndTreeLoad) {
    engine::LogCapture log;
    ASSERT_NE(engine::Assets::Load<engine::BehaviorTree>("ai/DockWorker.json"), nullptr);
    struct Case {
        const char* path;
        WorkerType type;
    };
    for (const Case& c : {Case{"templates/workers/DockWorker.json", WorkerType::SimpleDock},
                          Case{"templates/workers/DockTrolley.json", WorkerType::TrolleyDock},
                          Case{"templates/workers/DockForklift.json", WorkerType::ForkliftDock},
                          Case{"templates/workers/DockDrone.json", WorkerType::DroneDock}}) {
        SCOPED_TRACE(c.path);
        engine::TemplateRef ref = engine::TemplateRef::Load(c.path);
        ASSERT_TRUE(ref);
        PoolPrefab prefab(ref);
        GameObject* g = prefab.Instantiate(nullptr);
        ASSERT_NE(g, nullptr);
        auto* w = g->GetComponent<WorkerBehavior>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Type(), c.type);
        EXPECT_EQ(g->Layer(), kWorkerLayer);
        EXPECT_NE(w->Storage(), nullptr);
        EXPECT_NE(w->Agent(), nullptr);
        EXPECT_NE(w->Tree(), nullptr);
        EXPECT_FALSE(w->Agent()->Enabled());
        EXPECT_FALSE(w->Tree()->Enabled());
        EXPECT_FALSE(WorkerTypes::PoolName(c.type).empty());
        world.DestroyImmediate(g);
    }
    for (const auto& e : log.Entries())
        if (e.level != engine::LogLevel::Info) ADD_FAILURE() << e.text;
}

}  // namespace workers_test
