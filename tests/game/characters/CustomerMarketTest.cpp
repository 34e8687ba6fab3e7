#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/CustomerRegistration.h"
#include "game/characters/IMarketCustomersGate.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/economy/ResourceData.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "game/port/DistanceToggle.h"
#include "game/port/MarketCustomerMarketLink.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/tutorials/ITutorial.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialRegistration.h"
#include "tests/support/NavFloor.h"
#include "tests/support/PortTestFixture.h"

namespace customers_test {
namespace {

using namespace port_test;
using State = MarketCustomerBehavior::MarketState;

// A market with one stall per slot and a counter, answering from plain fields and recording
// what its customers do to it.
class FakeMarket : public MarketCustomerMarket {
public:
    struct Stall {
        ResourceType resource = ResourceType::Fish_1;
        std::vector<Vector3> spots;
        int taken = 0;  // spots handed out
        int count = 0;
        int capacity = 20;
        DuoInt bounds{1, 30};
        Vector3 position{0, 0, 10};
    };

    std::vector<Stall> stalls = std::vector<Stall>(1);
    int chosenStall = 0;
    Vector3 counterPosition{10, 0, 0};
    bool counterBusy = false;
    CustomerBehavior* served = nullptr;
    bool rush = false;
    MarketCustomersSpawner* spawner = nullptr;

    std::vector<Vector3> released;
    std::vector<std::string> events;  // "ban", "unban", "process" in call order
    std::vector<MarketCustomerBehavior*> processed;

    Stall& At(int i) { return stalls[static_cast<size_t>(i)]; }

    int GetIndexOfAwailableStall() override { return chosenStall; }
    ResourceType StallResource(int i) override { return At(i).resource; }
    Vector3 GetCustomerPosition(int i) override {
        Stall& s = At(i);
        const Vector3 spot = s.spots.empty() ? s.position : s.spots[static_cast<size_t>(s.taken) % s.spots.size()];
        ++s.taken;
        return spot;
    }
    void OnPositionReleased(int i, Vector3 position) override {
        released.push_back(position);
        --At(i).taken;
    }
    int GetAmountOfOcupiedPositions(int i) override { return At(i).taken; }
    int StallStorageCount(int i) override { return At(i).count; }
    int StallStorageCapacity(int i) override { return At(i).capacity; }
    DuoInt StallOrderSize(int i) override { return At(i).bounds; }
    Vector3 StallPosition(int i) override { return At(i).position; }
    void BanCustomer(int, CustomerBehavior*) override { events.push_back("ban"); }
    void UnbanCustomer(int, CustomerBehavior*) override { events.push_back("unban"); }
    Vector3 CounterPosition() override { return counterPosition; }
    bool IsCounterBusy() override { return counterBusy; }
    CustomerBehavior* CounterCustomer() override { return served; }
    void ProcessCustomer(MarketCustomerBehavior* customer) override {
        events.push_back("process");
        processed.push_back(customer);
        counterBusy = true;
        served = customer;
    }
    MarketCustomersSpawner* Spawner() override { return spawner; }
    bool IsWorkersRushActive() override { return rush; }
    ResourceType ConvertedResource() override { return ResourceType::Fish_1_Can; }
};

// The market dock's tutorial at a chosen step.
class FakeTutorial : public ITutorial {
public:
    bool finished = false;
    int progress = 0;
    TutorialID GetTutorialID() const override { return TutorialID::SecondDock; }
    bool IsActive() const override { return true; }
    bool IsFinished() const override { return finished; }
    bool IsInitialised() const override { return true; }
    int Progress() const override { return progress; }
    void Initialise() override {}
    void StartTutorial() override {}
    void FinishTutorial() override { finished = true; }
};

// The customer template in its pool, a closed navigation gate (agents stay off, so customers
// are moved by hand and their remaining path reads 0), and a spawner with a 4 x 4 box at
// (20, 0, 20) that the fake market knows.
class CustomerTest : public PortTest {
protected:
    void SetUp() override {
        RegisterCustomerComponents();
        RegisterTutorialTypes();  // the market dock tutorial's gate
        NavMeshInitialiser::Initialise();
        TutorialController::ResetState();
        DistanceToggle::Initialise(nullptr);  // the scan the badges register with, as in a level
        engine::Random::InitState(7);
        world.CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
        for (const auto& [name, path] :
             {std::pair{MarketCustomersSpawner::POOL_NAME, "templates/customers/MarketCustomer.json"},
              std::pair{CustomerBehavior::HATS_POOL_NAME, "templates/customers/Hat.json"}}) {
            engine::TemplateRef ref = engine::TemplateRef::Load(path);
            ASSERT_TRUE(ref) << path;
            ASSERT_NE(PoolManager::AddPool(PoolSettings(name, PoolPrefab(ref), 0, true)), nullptr);
        }
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Market Customers");
        GameObject* zone = world.CreateGameObject("Spawn Zone", g->GetTransform());
        zone->GetTransform()->SetPosition({19, 3, 20});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->center = {1, 0, 0};
        box->size = {4, 1, 4};
        spawner = g->AddComponent<MarketCustomersSpawner>();
        spawner->spawnZone = box;
        world.EndBatch();
        market->spawner = spawner;
        market->At(0).spots = {{0, 0, 8}, {2, 0, 8}, {4, 0, 8}};
    }
    void TearDown() override {
        TutorialController::ResetState();
        NavMeshInitialiser::Initialise();
        DistanceToggle::Unload();
    }

    // A customer out of the pool, spawned and started the way the spawner does it.
    MarketCustomerBehavior* Customer(Vector3 at = {20, 0, 20}) {
        GameObject* g = PoolManager::GetPoolByName(MarketCustomersSpawner::POOL_NAME)->GetPooledObject(true);
        auto* customer = g->GetComponent<MarketCustomerBehavior>();
        customer->Spawn(at, true);
        customer->StartBehaviour(market);
        return customer;
    }
    static void Place(CustomerBehavior* c, Vector3 at) { c->GetTransform()->SetPosition(at); }
    static void Fill(CustomerBehavior* c, int n) {
        for (ResourceBehavior* item : ResourceManager::GetResources(ResourceType::Fish_1, n))
            c->Storage()->StoreInstant(item);
    }
    // To the stall, served in full, and on its way to the counter.
    void ToCounter(MarketCustomerBehavior* c) {
        Place(c, c->MarketPosition());
        world.StepFrames(2, kFrame);
        Fill(c, c->Storage()->Capacity());
        world.StepFrames(3, kFrame);
        ASSERT_EQ(c->State(), State::MovingToTheCounter);
    }
    std::vector<MarketCustomerBehavior*> Spawned() const {
        std::vector<MarketCustomerBehavior*> out;
        for (const auto& r : spawner->GetCustomers()) out.push_back(dynamic_cast<MarketCustomerBehavior*>(r.Get()));
        return out;
    }

    std::shared_ptr<FakeMarket> market = std::make_shared<FakeMarket>();
    MarketCustomersSpawner* spawner = nullptr;
};

}  // namespace

// --- The market customer ----------------------------------------------------------------------

TEST_F(CustomerTest, OrderSizeFollowsTheStockWhenAloneAndAShareOfTheRoomOtherwise) {
    struct Case {
        int others;  // other customers holding a spot at the stall
        int count;
        int capacity;
        DuoInt bounds;
        int low, high;
    };
    const Case cases[] = {
        {0, 7, 20, {1, 30}, 7, 7},                              // alone: the whole stock
        {1, 7, 20, {1, 30}, 12, 16},                            // shared: 60 to 80 % of the room
        {0, 7, 20, {2, 5}, 5, 5},                               // the stall's bounds win
        {0, 0, 20, {2, 5}, 2, 2},    {1, 7, 3, {0, 30}, 1, 2},  // 0.6 x 3 truncates to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "others " << c.others << " count " << c.count << " cap " << c.capacity);
        FakeMarket::Stall& stall = market->At(0);
        stall = FakeMarket::Stall{};
        stall.spots = {{0, 0, 8}, {2, 0, 8}};
        stall.taken = c.others;
        stall.count = c.count;
        stall.capacity = c.capacity;
        stall.bounds = c.bounds;
        MarketCustomerBehavior* customer = Customer();
        for (int draw = 0; draw < 40; ++draw) {
            const int order = customer->CalculateOrderSize();
            EXPECT_GE(order, c.low);
            EXPECT_LE(order, c.high);
        }
        customer->ResetCustomer();
    }
}

// The road from the stall to the counter and home: the basket stays shut on the way, opens at
// the stall with the order as its size, the spot is freed and the zone bans the customer once
// it is full; it waits behind the served customer while the counter is busy, pays once, and
// is let back into the zone only when its exit begins.
TEST_F(CustomerTest, AVisitRunsFromTheStallThroughTheCounterBackToThePool) {
    engine::LogCapture log;
    market->At(0).count = 5;
    auto served = std::make_shared<IntVariable>();
    MarketCustomerBehavior* c = Customer();
    c->customersServedCounter = engine::AssetRef<IntVariable>("mem", served);
    SimpleEntityStorageBehavior* basket = c->Storage();
    ResourceIndicator* badge = c->indicator.Get();
    ASSERT_NE(badge, nullptr);

    EXPECT_EQ(c->State(), State::MovingToTheStall);
    EXPECT_EQ(c->Behavior(), CustomerBehavior::BehaviorType::Market);
    EXPECT_EQ(c->MarketPosition(), (Vector3{0, 0, 8}));
    EXPECT_EQ(c->Destination(), c->MarketPosition());
    EXPECT_TRUE(basket->IsLocked());
    EXPECT_EQ(basket->RequiredResource(), ResourceType::Fish_1);
    EXPECT_TRUE(badge->IsIconOnly());
    EXPECT_TRUE(badge->IsShowing());
    EXPECT_EQ(badge->CurrentIcon(), ResourceManager::GetResourceData(ResourceType::Fish_1)->MinimalisticIcon());

    world.StepFrames(10, kFrame);
    EXPECT_EQ(c->State(), State::MovingToTheStall);  // still on its way

    // Just inside the arrival distance (squared 1.2): the order is set up.
    Place(c, c->MarketPosition() + Vector3{1.0f, 0, 0});
    world.StepFrames(2, kFrame);
    EXPECT_EQ(c->State(), State::WaitingForTheStorageFill);
    EXPECT_FALSE(basket->IsLocked());
    EXPECT_EQ(c->ProductsNumber(), 5);
    EXPECT_EQ(basket->Capacity(), 5);
    EXPECT_FALSE(badge->IsIconOnly());
    EXPECT_EQ(badge->MaxCapacity(), 5);
    Fill(c, 3);
    world.StepFrames(5, kFrame);
    EXPECT_EQ(badge->Amount(), 3);
    EXPECT_EQ(c->State(), State::WaitingForTheStorageFill);  // waits as long as the stall is short
    EXPECT_TRUE(market->events.empty());

    Fill(c, 2);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(c->State(), State::MovingToTheCounter);
    EXPECT_EQ(market->released, std::vector<Vector3>{c->MarketPosition()});
    EXPECT_EQ(market->events, std::vector<std::string>{"ban"});
    EXPECT_EQ(c->Destination(), market->counterPosition);

    // The counter serves someone else: wait 2.5 behind it, even standing on the counter point.
    GameObject* other = world.CreateGameObject("Served");
    auto* first = other->AddComponent<CustomerBehavior>();
    other->GetTransform()->SetPositionAndRotation({10, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
    market->counterBusy = true;
    market->served = first;
    Place(c, market->counterPosition);
    world.StepFrames(5, kFrame);
    EXPECT_EQ(c->State(), State::MovingToTheCounter);
    EXPECT_LT((c->Destination() - Vector3{7.5f, 0, 0}).Magnitude(), 1e-4f);
    EXPECT_TRUE(market->processed.empty());

    market->counterBusy = false;
    market->served = nullptr;
    world.StepFrames(3, kFrame);
    EXPECT_EQ(c->State(), State::Packaging);
    EXPECT_EQ(market->processed, std::vector<MarketCustomerBehavior*>{c});

    world.StepFrames(5, kFrame);
    EXPECT_EQ(market->events, (std::vector<std::string>{"ban", "process"}));  // no unban while packed
    c->SetBoxData();
    EXPECT_EQ(c->State(), State::Leaving);
    EXPECT_TRUE(basket->IsLocked());
    EXPECT_FALSE(c->trigger->Enabled());

    world.StepFrames(2, kFrame);
    EXPECT_TRUE(c->heartsTrail->GetGameObject()->ActiveSelf());
    EXPECT_EQ(served->Value(), 1);
    const Vector3 home = c->Destination();
    EXPECT_GE(home.x, 18.0f);
    EXPECT_LE(home.x, 22.0f);
    EXPECT_GE(home.z, 18.0f);
    EXPECT_LE(home.z, 22.0f);
    EXPECT_EQ(home.y, 0.0f);

    // With the agent off there is no path left: the exit shrink runs at once and ends the visit.
    ASSERT_TRUE(world.StepUntil([&] { return !c->GetGameObject()->ActiveSelf(); }, 40, kFrame));
    EXPECT_EQ(market->events, (std::vector<std::string>{"ban", "process", "unban"}));
    EXPECT_EQ(basket->Count(), 0);
    EXPECT_TRUE(c->TweenCases().empty());
    // The stand-in served customer has no basket: the only complaint of the whole visit.
    for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Warning) << e.text;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(CustomerTest, TheWalkingSpeedIsSetOnceAtTheStart) {
    for (bool rush : {false, true}) {
        SCOPED_TRACE(rush);
        market->rush = rush;
        MarketCustomerBehavior* c = Customer();
        const float expected = rush ? MarketCustomerBehavior::RUSH_SPEED : c->DefaultMoveSpeed();
        EXPECT_FLOAT_EQ(c->agent->speed, expected);
        market->rush = !rush;  // a rush that starts or ends later changes nothing
        world.StepFrames(3, kFrame);
        EXPECT_FLOAT_EQ(c->agent->speed, expected);
        c->ResetCustomer();
    }
    EXPECT_GT(PoolManager::GetPoolByName(MarketCustomersSpawner::POOL_NAME)->PooledObjects().size(), 0u);
}

// Only customers still at or on the way to a stall take a new spot and the new goods; the spot
// taken before is not given back.
TEST_F(CustomerTest, AMarketChangeRedirectsOnlyCustomersStillShopping) {
    struct Case {
        State reached;
        bool reacts;
    };
    const Case cases[] = {{State::MovingToTheStall, true},
                          {State::WaitingForTheStorageFill, true},
                          {State::MovingToTheCounter, false},
                          {State::Leaving, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumToString(k.reached));
        market->At(0) = FakeMarket::Stall{};
        market->At(0).spots = {{0, 0, 8}, {2, 0, 8}, {4, 0, 8}};
        market->At(0).count = 2;
        market->released.clear();
        MarketCustomerBehavior* c = Customer();
        if (k.reached != State::MovingToTheStall) {
            Place(c, c->MarketPosition());
            world.StepFrames(2, kFrame);
        }
        if (k.reached == State::MovingToTheCounter || k.reached == State::Leaving) {
            Fill(c, 2);
            world.StepFrames(3, kFrame);
        }
        if (k.reached == State::Leaving) c->SetBoxData();
        ASSERT_EQ(c->State(), k.reached);
        const Vector3 before = c->MarketPosition();
        const int takenBefore = market->At(0).taken;
        const size_t releasedBefore = market->released.size();

        market->At(0).resource = ResourceType::Fish_2;
        c->OnMarketUpdated();
        world.StepFrames(2, kFrame);
        if (k.reacts) {
            EXPECT_EQ(c->State(), State::MovingToTheStall);
            EXPECT_NE(c->MarketPosition(), before);
            EXPECT_EQ(market->At(0).taken, takenBefore + 1);
            EXPECT_EQ(c->Storage()->RequiredResource(), ResourceType::Fish_2);
            EXPECT_EQ(c->indicator->CurrentIcon(),
                      ResourceManager::GetResourceData(ResourceType::Fish_2)->MinimalisticIcon());
            EXPECT_TRUE(c->IsStallRoutineRunning());
        } else {
            EXPECT_EQ(c->State(), k.reached);
            EXPECT_EQ(c->MarketPosition(), before);
            EXPECT_EQ(c->Storage()->RequiredResource(), ResourceType::Fish_1);
        }
        EXPECT_EQ(market->released.size(), releasedBefore);
        c->ResetCustomer();
    }
}

// The game's market behind the link, here one with no stall and no counter yet: the customer
// orders nothing, checks out at the market's own position and leaves unpacked.
TEST_F(CustomerTest, ThroughTheLinkAMarketWithoutStationsLetsItsCustomerGoHome) {
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Market Place");
    g->GetTransform()->SetPosition({5, 0, 5});
    auto* place = g->AddComponent<MarketPlaceBehavior>();
    world.EndBatch();
    auto link = std::make_shared<MarketCustomerMarketLink>(place);
    EXPECT_EQ(link->Place(), place);
    EXPECT_EQ(link->StallResource(0), ResourceType::None);
    EXPECT_EQ(link->StallResource(-1), ResourceType::None);
    EXPECT_FALSE(link->IsCounterBusy());
    EXPECT_EQ(link->Spawner(), nullptr);

    GameObject* pooled = PoolManager::GetPoolByName(MarketCustomersSpawner::POOL_NAME)->GetPooledObject(true);
    auto* c = pooled->GetComponent<MarketCustomerBehavior>();
    c->Spawn({0, 0, 0}, false);  // where a missing stall's spot is
    c->StartBehaviour(place);
    EXPECT_EQ(c->Marketplace(), place);
    ASSERT_TRUE(world.StepUntil([&] { return c->State() == State::MovingToTheCounter; }, 20, kFrame));
    EXPECT_EQ(c->Destination(), (Vector3{5, 0, 5}));
    Place(c, {5, 0, 5});
    ASSERT_TRUE(world.StepUntil([&] { return c->State() == State::Leaving; }, 20, kFrame));
    EXPECT_EQ(c->ProductsNumber(), 0);
    ASSERT_TRUE(world.StepUntil([&] { return !pooled->ActiveSelf(); }, 40, kFrame));
}

// On a real mesh: the customer waits at the gate, is released onto the mesh, walks to its spot
// by itself at its authored speed, and stands there to be served.
TEST_F(CustomerTest, OnANavigationMeshTheCustomerWalksToItsSpotAfterTheGateOpens) {
    ASSERT_NO_FATAL_FAILURE(test_support::BuildNavFloor(world, 60, kFrame));

    market->At(0).count = 4;
    MarketCustomerBehavior* c = Customer({8, 0, 0});
    EXPECT_FALSE(c->agent->Enabled());  // held at the gate
    world.StepFrames(5, kFrame);
    EXPECT_EQ(c->GetTransform()->Position(), (Vector3{8, 0, 0}));

    NavMeshInitialiser::ActivateAgents();
    EXPECT_TRUE(c->agent->IsActiveAndEnabled());
    ASSERT_TRUE(world.StepUntil([&] { return c->State() == State::WaitingForTheStorageFill; }, 200, kFrame));
    const Vector3 at = c->GetTransform()->Position();
    EXPECT_LT((Vector3{at.x, 0, at.z} - c->MarketPosition()).SqrMagnitude(), MarketCustomerBehavior::STALL_REACHED_SQR);
    world.StepFrames(1, kFrame);  // the order is set up in the frame after the arrival
    EXPECT_EQ(c->ProductsNumber(), 4);
    world.StepFrames(20, kFrame);
    EXPECT_LT((c->GetTransform()->Position() - at).Magnitude(), 0.5f);  // it stays to be served
}

// --- The spawner ------------------------------------------------------------------------------

TEST_F(CustomerTest, TheTutorialGateHoldsCustomersBackUntilItsFirstStepIsDone) {
    struct Case {
        bool registered, finished;
        int progress;
        bool spawnsAtOnce;
    };
    const Case cases[] = {
        {true, false, 0, false}, {true, false, 1, true}, {true, true, 0, true}, {false, false, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.registered << k.finished << k.progress);
        TutorialController::ResetState();
        FakeTutorial tutorial;
        tutorial.finished = k.finished;
        tutorial.progress = k.progress;
        if (k.registered) TutorialController::RegisterTutorial(&tutorial);
        world.BeginBatch();
        auto* s = world.CreateGameObject("Spawner")->AddComponent<MarketCustomersSpawner>();
        world.EndBatch();
        s->StartSpawning(market);
        world.StepFrames(3, kFrame);
        EXPECT_EQ(s->CurrentCustomersAmount(), k.spawnsAtOnce ? 1 : 0);
        if (!k.spawnsAtOnce) {
            Step(5.0f);
            EXPECT_EQ(s->CurrentCustomersAmount(), 0);
            tutorial.progress = 1;
            Step(0.6f);
            EXPECT_EQ(s->CurrentCustomersAmount(), 1);
        }
        world.Destroy(s->GetGameObject());
        world.StepFrames(1, kFrame);
    }
}

// A game without its tutorials: nothing answers the gate, so customers come at once and the
// spawner says why, once.
TEST_F(CustomerTest, WithNothingAnsweringTheGateCustomersComeAtOnce) {
    struct Restore {
        IMarketCustomersGate* gate = Collaborator<IMarketCustomersGate>::Find();
        Restore() { Collaborator<IMarketCustomersGate>::Register(nullptr); }
        ~Restore() { Collaborator<IMarketCustomersGate>::Register(gate); }
    } restore;
    engine::LogCapture log;
    spawner->StartSpawning(market);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(spawner->CurrentCustomersAmount(), 1);
    Step(10.0f);
    EXPECT_EQ(
        log.Count("[Market Customers]: nothing holds the customers of 'Market Customers' back; they come at once."), 1);
}

// Spawns 3 to 5.5 s apart up to the limit; a customer that left its stall frees its place at
// once, while it still queues.
TEST_F(CustomerTest, TheSpawnerKeepsItsPaceAndItsLimit) {
    spawner->maxMarketCustomers = 2;
    market->At(0).count = 1;
    spawner->StartSpawning(market);
    std::vector<float> times;
    float t = 0;
    while (t < 30.0f && times.size() < 2) {
        const size_t before = static_cast<size_t>(spawner->CurrentCustomersAmount());
        world.Step(kFrame);
        t += kFrame;
        if (static_cast<size_t>(spawner->CurrentCustomersAmount()) > before) times.push_back(t);
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_LE(times[0], 2 * kFrame);  // at the first check
    EXPECT_GE(times[1] - times[0], 3.0f - kFrame);
    EXPECT_LE(times[1] - times[0], 5.5f + kFrame);
    for (MarketCustomerBehavior* c : Spawned()) {
        const Vector3 p = c->GetTransform()->Position();
        EXPECT_TRUE(p.x >= 18 && p.x <= 22 && p.z >= 18 && p.z <= 22 && p.y == 0) << p.x << " " << p.y << " " << p.z;
    }

    Step(10.0f);
    EXPECT_EQ(spawner->ActiveMarketCustomers(), 2);  // the limit holds

    MarketCustomerBehavior* leaving = Spawned()[0];
    ToCounter(leaving);
    EXPECT_EQ(spawner->ActiveMarketCustomers(), 1);
    EXPECT_EQ(spawner->CurrentCustomersAmount(), 1);
    ASSERT_TRUE(world.StepUntil([&] { return spawner->ActiveMarketCustomers() == 2; }, 200, kFrame));
    EXPECT_TRUE(leaving->GetGameObject()->ActiveSelf());  // still queueing
    EXPECT_EQ(leaving->State(), State::MovingToTheCounter);

    // A second start changes nothing; resets never count below zero.
    auto other = std::make_shared<FakeMarket>();
    spawner->StartSpawning(other);
    EXPECT_EQ(spawner->Market(), market.get());
    for (int i = 0; i < 4; ++i) spawner->OnCustomerReset(nullptr);
    EXPECT_EQ(spawner->ActiveMarketCustomers(), 0);
    EXPECT_EQ(spawner->GetCustomer(5), Spawned()[1]);  // modulo the list's length
}

TEST_F(CustomerTest, TheSpawnerPassesAMarketChangeToItsListedCustomers) {
    spawner->StartSpawning(market);
    world.StepFrames(2, kFrame);
    ASSERT_EQ(spawner->CurrentCustomersAmount(), 1);
    MarketCustomerBehavior* c = Spawned()[0];
    const Vector3 before = c->MarketPosition();
    market->At(0).resource = ResourceType::Fish_2;
    spawner->OnMarketUpdated();
    EXPECT_NE(c->MarketPosition(), before);
    EXPECT_EQ(c->Storage()->RequiredResource(), ResourceType::Fish_2);

    spawner->HideCustomers();
    EXPECT_FALSE(c->graphicsTransform->GetGameObject()->ActiveSelf());
    // Hidden at once means shrunk to nothing, not switched off: it can grow again.
    EXPECT_FALSE(c->indicator->IsVisible());
    EXPECT_EQ(c->indicator->GetTransform()->LocalScale(), Vector3::Zero());
    spawner->ShowCustomers();
    EXPECT_TRUE(c->graphicsTransform->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(c->indicator->IsShowing());
}

}  // namespace customers_test
