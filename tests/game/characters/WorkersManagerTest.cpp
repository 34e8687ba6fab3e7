#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/IWorkerUpgradeText.h"
#include "game/characters/WorkerKinds.h"
#include "game/characters/WorkerRegistration.h"
#include "game/characters/WorkersManager.h"
#include "game/characters/WorkersUpgrade.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/LevelController.h"
#include "tests/support/PortTestFixture.h"

namespace workers_test {
namespace {

using namespace port_test;
using W = WorkerType;

// A location that sends its workers nowhere: the crew is only spawned, hired and replaced here.
class QuietLayer : public GameplayLayerBehavior {
public:
    void RemoveWorkerFromPileExtractor(WorkerBehavior*) override {}
    bool IsInsideTurningZone(Vector3) override { return false; }
    Vector3 GetRandomTurningPoint() override { return {}; }
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior*) override { return nullptr; }
    bool HasAvailableExtractor(WorkerBehavior*) override { return false; }
    ResourcePileExtractorBehavior* GetSourcePileExtractor(WorkerBehavior*) override { return nullptr; }
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override { return nullptr; }
    std::int32_t GetTheMostExpenciveUpgradePrice() override { return 0; }
};

Vector3 SpawnerPoint(size_t i) { return {2.0f * static_cast<float>(i), 0, 6}; }
Vector3 ActivePoint(size_t i) { return {2.0f * static_cast<float>(i), 0, -6}; }

// The dock crew's pools made from the authored templates, the navigation gate closed (so no
// agent moves), and one dock with three standing and three working places.
class WorkersManagerTest : public PortTest {
protected:
    void SetUp() override {
        RegisterWorkerComponents();
        WorkersManager::ResetState();
        NavMeshInitialiser::Initialise();
        ActiveWorkers::Initialise();
        world.CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
        for (const auto& [name, path] : {std::pair{"Workers", "templates/workers/DockWorker.json"},
                                         std::pair{"Trolley", "templates/workers/DockTrolley.json"}}) {
            engine::TemplateRef ref = engine::TemplateRef::Load(path);
            ASSERT_TRUE(ref) << path;
            ASSERT_NE(PoolManager::AddPool(PoolSettings(name, PoolPrefab(ref), 0, true)), nullptr);
        }
        layer = world.CreateGameObject("Dock")->AddComponent<QuietLayer>();
        upgradeText.texts = &texts;
        Collaborator<IWorkerUpgradeText>::Register(&upgradeText);
        workerUpgraded = WorkersManager::OnWorkerUpgraded.Connect([this](BaseUpgrade&) { ++checkpoints; });
    }
    void TearDown() override {
        WorkersManager::ResetState();
        NavMeshInitialiser::Initialise();
        ActiveWorkers::Initialise();
    }

    PierWorkersUpdate* Upgrade(const std::vector<std::vector<W>>& stages) {
        auto u = std::make_shared<PierWorkersUpdate>();
        u->upgradeType = UpgradeType::PierWorkers_L1_D1_N1;
        u->upgrades.resize(stages.size());
        for (size_t i = 0; i < stages.size(); ++i) {
            u->upgrades[i].workers = stages[i];
            u->upgrades[i].upgradeTextOffset = {0, 3, 0};
        }
        auto database = std::make_shared<UpgradesDatabase>();
        database->upgrades.emplace_back("mem", u);
        upgrades.push_back(u);
        UpgradesController::Initialise(database);
        return u.get();
    }
    WorkersManager* Manager() {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Workers Manager", layer->GetTransform());
        auto* manager = g->AddComponent<WorkersManager>();
        manager->upgradeType = UpgradeType::PierWorkers_L1_D1_N1;
        for (size_t i = 0; i < 3; ++i) {
            GameObject* stand = world.CreateGameObject("Stand", g->GetTransform());
            stand->GetTransform()->SetPosition(SpawnerPoint(i));
            manager->workerSpawnerPoints.emplace_back(stand->GetTransform());
            GameObject* work = world.CreateGameObject("Work", g->GetTransform());
            work->GetTransform()->SetPosition(ActivePoint(i));
            manager->activeWorkersSpawnPoints.emplace_back(work->GetTransform());
        }
        world.EndBatch();
        return manager;
    }
    std::vector<WorkerBehavior*> Roster(const WorkersManager* m) const {
        std::vector<WorkerBehavior*> out;
        for (const auto& ref : m->Workers()) out.push_back(ref.Get());
        return out;
    }
    static Vector3 At(const WorkerBehavior* w) { return w->GetTransform()->Position(); }

    QuietLayer* layer = nullptr;
    std::vector<std::shared_ptr<PierWorkersUpdate>> upgrades;
    // The floating texts over replaced workers, where they appeared.
    struct UpgradeText final : IWorkerUpgradeText {
        std::vector<Vector3>* texts = nullptr;
        void SpawnWorkerUpgradeText(Vector3 at) override { texts->push_back(at); }
    } upgradeText;
    std::vector<Vector3> texts;
    int checkpoints = 0;
    Connection workerUpgraded;
};

}  // namespace

// The design's three purchases: two hires in place, then the switch to the vehicle upgrade,
// which replaces the crew by trolleys where the old workers stood, with their loads.
TEST_F(WorkersManagerTest, HiringKeepsTheCrewAndTheLastHireLeadsToTheVehicleUpgrade) {
    PierWorkersUpdate* upgrade = Upgrade({{W::SimpleDock, W::IdleDock, W::IdleDock},
                                          {W::SimpleDock, W::SimpleDock, W::IdleDock},
                                          {W::SimpleDock, W::SimpleDock, W::SimpleDock},
                                          {W::TrolleyDock, W::TrolleyDock, W::TrolleyDock}});
    WorkersManager* manager = Manager();
    manager->UpdateResource(ResourceType::Fish_1);
    manager->Init(layer);

    // One working worker at the first working place, two waiting at standing places 1 and 2.
    const std::vector<WorkerBehavior*> first = Roster(manager);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->State(), WorkerState::Working);
    EXPECT_EQ(At(first[0]), ActivePoint(0));
    EXPECT_EQ(first[0]->GetTransform()->Parent(), nullptr);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(first[i]->State(), WorkerState::Idle);
        EXPECT_EQ(At(first[i]), SpawnerPoint(i));
        EXPECT_EQ(first[i]->GetTransform()->Parent(), manager->GetTransform());
    }
    EXPECT_EQ(NavMeshInitialiser::WaitingCount(), 1u);  // only the working one waits for the mesh
    EXPECT_EQ(manager->GetWorkersAmount(), 1);
    EXPECT_TRUE(manager->IsHiring());
    EXPECT_EQ(ActiveWorkers::Count(), 3);

    struct Purchase {
        std::vector<WorkerState> states;
        bool stillHiring;
    };
    const Purchase purchases[] = {
        {{WorkerState::Working, WorkerState::Working, WorkerState::Idle}, true},
        {{WorkerState::Working, WorkerState::Working, WorkerState::Working}, false},
    };
    int bought = 0;
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(++bought);
        upgrade->UpgradeStage();
        const std::vector<WorkerBehavior*> roster = Roster(manager);
        EXPECT_EQ(roster, first);  // the same people, in place
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(roster[i]->State(), p.states[i]) << i;
        for (size_t i : {1u, 2u}) {
            EXPECT_EQ(At(roster[i]), SpawnerPoint(i));  // hired where it stood
            EXPECT_EQ(roster[i]->GetTransform()->Parent() == nullptr, p.states[i] == WorkerState::Working);
        }
        EXPECT_EQ(manager->IsHiring(), p.stillHiring);
    }
    EXPECT_EQ(checkpoints, 2);
    EXPECT_TRUE(texts.empty());

    // The vehicles: the camera looks at the first worker, the crew is replaced on its arrival.
    first[0]->SetInResource(ResourceType::Fish_1);
    first[0]->FillStorage(2);
    const Vector3 focus = At(first[0]) + WorkersManager::FOCUS_OFFSET;
    upgrade->UpgradeStage();
    ASSERT_FALSE(TutorialCamera::Requests().empty());
    EXPECT_EQ(TutorialCamera::Requests().back().position, focus);
    EXPECT_FLOAT_EQ(TutorialCamera::Requests().back().freezeTime, WorkersManager::FOCUS_FREEZE_TIME);
    EXPECT_TRUE(TutorialCamera::Requests().back().debug);  // a real camera move, not a skipped one
    ASSERT_TRUE(world.StepUntil([&] { return Roster(manager) != first; }, 400, kFrame));

    const std::vector<WorkerBehavior*> trolleys = Roster(manager);
    ASSERT_EQ(trolleys.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(first[i]->GetGameObject()->ActiveSelf());  // back in its pool
        ASSERT_NE(dynamic_cast<TrolleyWorkerBehavior*>(trolleys[i]), nullptr);
        EXPECT_EQ(trolleys[i]->Type(), W::TrolleyDock);
        EXPECT_EQ(trolleys[i]->State(), WorkerState::Working);
        EXPECT_EQ(At(trolleys[i]), i == 0 ? ActivePoint(0) : SpawnerPoint(i));
        EXPECT_EQ(texts[i], At(trolleys[i]) + (Vector3{0, 3, 0}));
    }
    EXPECT_EQ(trolleys[0]->PileCount(), 2);
    EXPECT_EQ(trolleys[0]->Storage()->CurrentResourceType(), ResourceType::Fish_1);
    EXPECT_EQ(trolleys[1]->PileCount(), 0);
    EXPECT_EQ(layer->DockNumber(), 1);
    EXPECT_EQ(checkpoints, 3);
    // They start when the camera lets go: with the mesh not built yet, they queue at the gate.
    ASSERT_TRUE(world.StepUntil([] { return NavMeshInitialiser::WaitingCount() >= 1u + 2u + 3u; }, 400, kFrame));
    EXPECT_FALSE(manager->IsHiring());
}

// With nobody working the vehicle purchase changes nothing (and asks for no camera move).
TEST_F(WorkersManagerTest, TheVehicleUpgradeWithoutAWorkingWorkerDoesNothing) {
    PierWorkersUpdate* upgrade = Upgrade({{W::SimpleDock}, {W::TrolleyDock}});
    WorkersManager* manager = Manager();
    manager->Init(layer);
    ASSERT_FALSE(manager->IsHiring());
    WorkerBehavior* only = Roster(manager).at(0);
    only->SetState(WorkerState::Idle);
    upgrade->UpgradeStage();
    world.StepFrames(5, kFrame);
    EXPECT_TRUE(TutorialCamera::Requests().empty());
    EXPECT_EQ(Roster(manager), (std::vector<WorkerBehavior*>{only}));
    EXPECT_EQ(checkpoints, 0);
}

// The workers purchase zone shows the first waiting worker only, and hides all of them.
TEST_F(WorkersManagerTest, TheWorkersZoneShowsTheFirstIdleWorkerAndHidesThemAll) {
    struct Case {
        std::vector<W> stage;
        std::vector<bool> shown;  // models after the zone went away and came back
    };
    const Case cases[] = {
        {{W::SimpleDock, W::IdleDock, W::IdleDock}, {true, true, false}},
        {{W::SimpleDock, W::SimpleDock}, {true, true}},  // nobody idle: nothing to show or hide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage.size());
        UpgradesController::ResetState();
        Upgrade({c.stage});
        WorkersManager* manager = Manager();
        manager->Init(layer);
        manager->OnWorkerUpgradeDisabled();
        manager->OnWorkerUpgradeActivated();
        const std::vector<WorkerBehavior*> roster = Roster(manager);
        for (size_t i = 0; i < roster.size(); ++i)
            EXPECT_EQ(roster[i]->GetAnimator()->GetGameObject()->ActiveSelf(), c.shown[i]) << i;
        world.StepFrames(14, kFrame);  // the grow-in takes at most 0.55 s
        for (WorkerBehavior* w : roster) EXPECT_EQ(w->GetAnimator()->GetTransform()->LocalScale(), Vector3::One());
        manager->Clear();
        EXPECT_EQ(ActiveWorkers::Count(), 0);
        EXPECT_TRUE(manager->Workers().empty());
    }
}

// Disabling every registered worker empties the registry although each disable shrinks it.
TEST_F(WorkersManagerTest, DisablingTheRegisteredWorkersDisablesEveryOne) {
    WorkersManager* manager = Manager();
    std::vector<WorkerBehavior*> spawned;
    for (int i = 0; i < 4; ++i) spawned.push_back(manager->SpawnWorker(W::SimpleDock));
    for (WorkerBehavior* w : spawned) ASSERT_NE(w, nullptr);
    EXPECT_TRUE(manager->Workers().empty());  // the rush's workers are not the roster
    EXPECT_EQ(ActiveWorkers::Count(), 4);
    ActiveWorkers::DisableWorkers();
    EXPECT_EQ(ActiveWorkers::Count(), 0);
    for (WorkerBehavior* w : spawned) {
        EXPECT_FALSE(w->GetGameObject()->ActiveSelf());
        EXPECT_EQ(w->State(), WorkerState::Idle);
    }
    engine::LogCapture log;
    EXPECT_EQ(manager->SpawnWorker(W::DroneDock), nullptr);  // no such pool in this level
    EXPECT_TRUE(log.ContainsSubstring("\"Drone Worker\""));
}

// The skin boost and the coffee effect multiply the authored speed; the boost outlives the coffee.
TEST_F(WorkersManagerTest, SpeedBoostAndCoffeeMultiplyTheAuthoredSpeed) {
    Upgrade({{W::SimpleDock}});
    WorkersManager* manager = Manager();
    manager->Init(layer);
    WorkerBehavior* w = Roster(manager).at(0);
    const float base = w->DefaultSpeed();
    ASSERT_GT(base, 0);
    const float coffee = w->coffeeSpeedMult;
    manager->ApplySpeedBoost(1.2f);
    EXPECT_FLOAT_EQ(w->Agent()->speed, base * 1.2f);
    manager->StartCoffeeEffect();
    manager->StartCoffeeEffect();  // once only
    EXPECT_FLOAT_EQ(w->Agent()->speed, base * 1.2f * coffee);
    EXPECT_FLOAT_EQ(w->CoffeeMovementMultiplier(), 2.0f);
    manager->ApplySpeedBoost(1.5f);
    EXPECT_FLOAT_EQ(w->Agent()->speed, base * 1.5f * coffee);
    manager->CompleteCoffeeEffect();
    EXPECT_FLOAT_EQ(w->Agent()->speed, base * 1.5f);
    EXPECT_FLOAT_EQ(w->CoffeeMovementMultiplier(), 1.0f);
}

// A new fish changes what the crew carries, item for item; fillets stay fillets.
TEST_F(WorkersManagerTest, ANewResourceRefillsTheCarriedItemsExceptFillets) {
    Upgrade({{W::SimpleDock, W::SimpleDock}});
    WorkersManager* manager = Manager();
    manager->Init(layer);
    const std::vector<WorkerBehavior*> roster = Roster(manager);
    roster[0]->SetInResource(ResourceType::Fish_1);
    roster[0]->FillStorage(3);
    roster[1]->SetInResource(ResourceType::Fish_Fillet);
    roster[1]->FillStorage(2);
    roster[0]->FillStorage(100);  // cut to the free room
    const int capacity = roster[0]->Storage()->Capacity();
    EXPECT_EQ(roster[0]->PileCount(), capacity);
    manager->UpdateResource(ResourceType::Fish_2);
    EXPECT_EQ(roster[0]->PileCount(), capacity);
    EXPECT_EQ(roster[0]->Storage()->CountType(ResourceType::Fish_2), capacity);
    EXPECT_EQ(roster[1]->Storage()->CountType(ResourceType::Fish_Fillet), 2);
    EXPECT_EQ(roster[1]->InResource(), ResourceType::Fish_2);
}

// The dock's calls reach the crew of the dock's manager object; the level's teardown and load
// (ActiveWorkers and the first dock's pools) leave no worker about.
TEST_F(WorkersManagerTest, TheDockAndTheLevelReachTheDocksCrew) {
    Upgrade({{W::SimpleDock, W::IdleDock}});
    auto* dock = Dock<ContainersPierBehavior>("Dock 1", 20);
    EXPECT_EQ(dock->WorkersAmount(), 0) << "no crew object yet";
    WorkersManager* manager = Manager();
    dock->workerManager = manager->GetGameObject();
    dock->OnResourceUpdate(ResourceManager::GetResourceData(ResourceType::Fish_3));
    EXPECT_EQ(manager->InResource(), ResourceType::Fish_3);
    dock->SpawnWorkers();
    EXPECT_EQ(manager->GameplayLayer(), dock);
    EXPECT_EQ(manager->InResource(), ResourceType::Fish_3);
    EXPECT_EQ(dock->WorkersAmount(), 1);
    dock->ApplySpeedBoost(2.0f);
    EXPECT_FLOAT_EQ(manager->SpeedBoostValue(), 2.0f);

    ActiveWorkers::DisableWorkers();
    EXPECT_EQ(ActiveWorkers::Count(), 0);
    dock->Clear();
    EXPECT_EQ(dock->WorkersAmount(), 0);
    manager->ClearPools();
    EXPECT_TRUE(PoolManager::GetPoolByName("Workers")->PooledObjects().empty());
    ActiveWorkers::Initialise();
    EXPECT_EQ(ActiveWorkers::Count(), 0);
}

}  // namespace workers_test
