#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/economy/BoxResourceBehavior.h"
#include "game/economy/EconomyRegistry.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/CounterPackerBehavior.h"
#include "game/port/MarketCounterBehavior.h"
#include "game/port/MarketCounterRegistration.h"
#include "tests/support/AuthoredResources.h"
#include "tests/support/ExactSteps.h"
#include "tests/support/PileLayouts.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;
using State = MarketCustomerBehavior::MarketState;

namespace {

// Frames of 1/128 s: exact in binary, so flight times add up without rounding.
constexpr float kDt = 1.0f / 128.0f;

// The authored counter on an empty market floor, with the item records of the game (a few
// prices changed by the test) and a money stack that keeps its amount in the save.
class MarketCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test_support::FreshTestFolder("marketcounter");
        engine::DataFolder::Set(dir);
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::RegisterEngineComponents();
        RegisterEconomyComponents();
        RegisterMarketCounterComponents();
        engine::Random::InitState(5);
        Tween::ResetState();
        MoneyStackBehaviour::ResetState();
        SaveController::Reset();
        SaveController::Initialise(0, true);
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(64, 8, 8, false);
    }
    void TearDown() override {
        ResourceManager::Reset();
        MoneyStackBehaviour::ResetState();
        SaveController::Reset();
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // The item records, with the given sell prices; without the box record when asked.
    void Resources(std::vector<std::pair<ResourceType, std::int32_t>> prices = {}, bool withBox = true) {
        auto db = std::make_shared<ResourceDatabase>(*test_support::AuthoredResources());
        std::erase_if(db->resources,
                      [withBox](const ResourceData& r) { return !withBox && r.type == ResourceType::Box; });
        for (ResourceData& r : db->resources)
            for (auto [type, price] : prices)
                if (r.type == type) r.price = price;
        ResourceManager::Initialise(db);
    }

    MarketCounterBehavior* Counter() {
        GameObject* g = engine::Instantiate(engine::TemplateRef::Load("templates/market/Counter.json"));
        EXPECT_NE(g, nullptr);
        counter = g ? g->GetComponent<MarketCounterBehavior>() : nullptr;
        GameObject* stackObject = world.CreateGameObject("Market Money");
        money = stackObject->AddComponent<MoneyStackBehaviour>();
        money->Init(MoneyStackBehaviour::GetMoneyStackHash("Market", 1, 2, 1));
        if (counter) counter->Init(money);
        return counter;
    }

    // A customer at the point with an order of `count` items of the type in its basket.
    MarketCustomerBehavior* Customer(int count, ResourceType type, Vector3 at) {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Customer " + std::to_string(customers++));
        g->GetTransform()->SetPosition(at);
        auto* customer = g->AddComponent<MarketCustomerBehavior>();
        GameObject* basket = world.CreateGameObject("Basket", g->GetTransform());
        basket->GetTransform()->SetLocalPosition({0, 1, 0.4f});
        auto* stack = basket->AddComponent<SimpleEntityStorageBehavior>();
        stack->data = engine::AssetRef<ResourcePileData>("", test_support::StackLayout(1));
        stack->entity = ::EntityType::Customer;
        stack->isCustomHeight = true;
        customer->storage = stack;
        customer->boxData = engine::AssetRef<ResourcePileData>("", test_support::StackLayout(1));
        world.EndBatch();
        // The stall sizes the basket to the order, as a shopping customer's is.
        stack->SetStorageCapacity(count);
        for (int i = 0; i < count; ++i) EXPECT_TRUE(stack->StoreInstant(ResourceManager::GetResource(type)));
        customer->marketState = State::MovingToTheCounter;
        return customer;
    }

    // The checkout as the customer's routine makes it: the state first, then the payment.
    void Checkout(MarketCustomerBehavior* customer) {
        ASSERT_FALSE(counter->IsBusy());
        customer->marketState = State::Packaging;
        counter->ProcessCustomer(customer);
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1024) {
        return world.StepUntil(done, maxFrames, kDt);
    }

    engine::World world{test_support::ExactFixedSteps()};
    fs::path dir;
    MarketCounterBehavior* counter = nullptr;
    MoneyStackBehaviour* money = nullptr;
    int customers = 0;
};

}  // namespace

// The price of one item: the record's price, except that the first three fish sell 3 dearer in
// the first world and for a flat 900 in any other.
TEST_F(MarketCounterTest, AnItemSellsForItsRecordedPriceWithTheFirstFishPricedByWorld) {
    Resources({{ResourceType::Fish_2, 4}, {ResourceType::Fish_1_Can, 12}});
    struct Case {
        ResourceType type;
        std::int32_t level;
        std::int32_t price;
    } cases[] = {
        {ResourceType::Fish_2, 1, 7},   {ResourceType::Fish_1, 1, 6},      {ResourceType::Fish_3, 1, 11},
        {ResourceType::Fish_1, 2, 900}, {ResourceType::Fish_3, 3, 900},    {ResourceType::Fish_4, 1, 4},
        {ResourceType::Fish_4, 2, 4},   {ResourceType::Fish_1_Can, 1, 12}, {ResourceType::Fish_1_Can, 2, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarketCounterBehavior::GetProductPrice(c.type, c.level), c.price)
            << engine::EnumToString(c.type) << " in world " << c.level;
    // The loaded world is the first while no level is held.
    EXPECT_EQ(MarketCounterBehavior::GetProductPrice(ResourceType::Fish_2), 7);

    engine::LogCapture log;
    EXPECT_EQ(MarketCounterBehavior::GetProductPrice(ResourceType::None, 1), 0);
    EXPECT_TRUE(log.ContainsSubstring("no resource record for None"));
}

// Paying: price x ordered items into the market's stack at once; the counter is busy and an
// open box stands at the pack point.
TEST_F(MarketCounterTest, ACustomerPaysPriceTimesItsOrderIntoTheMarketsMoneyStack) {
    Resources({{ResourceType::Fish_2, 4}, {ResourceType::Fish_1_Can, 12}});
    ASSERT_NE(Counter(), nullptr);
    struct Case {
        ResourceType type;
        int count;
        std::int32_t paid;
    } cases[] = {{ResourceType::Fish_1_Can, 8, 96}, {ResourceType::Fish_2, 5, 35}};
    std::int32_t total = 0;
    for (const Case& c : cases) {
        MarketCustomerBehavior* customer = Customer(c.count, c.type, counter->CounterPosition());
        Checkout(customer);
        total += c.paid;
        EXPECT_EQ(money->Amount(), total) << engine::EnumToString(c.type);
        EXPECT_TRUE(counter->IsBusy());
        EXPECT_EQ(counter->Customer(), customer);
        CounterPackerBehavior* packer = counter->Packer();
        ASSERT_NE(packer->Box(), nullptr);
        EXPECT_TRUE(packer->BoxAvailable());
        EXPECT_FALSE(packer->IsFull());
        EXPECT_EQ(packer->Box()->GetTransform()->Position(), packer->packPoint->Position());
        ASSERT_TRUE(StepUntil([&] { return !counter->IsBusy(); }));
    }
}

// The whole checkout: every item flies into the box, the box closes once nothing is in flight,
// its closing animation hands it to the customer (who leaves), the items go back to their pool
// and the cashier works. A second customer meanwhile finds the counter busy until the hand-over.
TEST_F(MarketCounterTest, TheBoxedGoodsGoBackToTheCustomerAndFreeTheCounter) {
    Resources();
    ASSERT_NE(Counter(), nullptr);
    CounterPackerBehavior* packer = counter->Packer();
    engine::Animator* cashier = counter->counterAnimator.Get();
    ASSERT_NE(cashier, nullptr);
    MarketCustomerBehavior* customer = Customer(5, ResourceType::Fish_1_Can, counter->CounterPosition());
    SimpleEntityStorageBehavior* basket = customer->Storage();
    std::vector<ResourceBehavior*> cans;
    for (const auto& slot : basket->Slots()) cans.push_back(slot->Item());

    Checkout(customer);
    // The first can leaves the basket as the box is placed.
    EXPECT_EQ(basket->Count(), 4);
    EXPECT_EQ(packer->FlightCases().size(), 1u);
    BoxResourceBehavior* box = packer->Box();
    engine::Ref<BoxResourceBehavior> boxRef(box);

    ASSERT_TRUE(StepUntil([&] { return !packer->BoxAvailable(); }));
    EXPECT_TRUE(packer->IsFull());
    EXPECT_EQ(packer->Fishes().size(), 5u);
    EXPECT_TRUE(packer->FlightCases().empty());
    EXPECT_EQ(basket->Count(), 0);
    for (ResourceBehavior* can : cans) EXPECT_EQ(can->GetTransform()->Position(), packer->packPoint->Position());

    // Closing: a second customer still waits.
    MarketCustomerBehavior* next =
        Customer(2, ResourceType::Fish_1_Can, counter->CounterPosition() + Vector3{0, 0, 2.5f});
    EXPECT_TRUE(counter->IsBusy());
    EXPECT_EQ(counter->Customer(), customer);
    const std::int32_t paid = money->Amount();
    {
        engine::LogCapture log;
        counter->ProcessCustomer(next);
        EXPECT_TRUE(log.ContainsSubstring("is busy"));
    }
    EXPECT_EQ(counter->Customer(), customer);
    EXPECT_EQ(money->Amount(), paid);
    EXPECT_EQ(packer->Box(), box);

    ASSERT_TRUE(StepUntil([&] { return !counter->IsBusy(); }));
    EXPECT_EQ(counter->Customer(), nullptr);
    EXPECT_EQ(customer->State(), State::Leaving);
    EXPECT_TRUE(basket->IsLocked());
    ASSERT_EQ(basket->Count(), 1);
    EXPECT_EQ(basket->CurrentResourceType(), ResourceType::Box);
    EXPECT_EQ(packer->Box(), nullptr);
    EXPECT_TRUE(packer->Fishes().empty());
    for (ResourceBehavior* can : cans) EXPECT_FALSE(can->GetGameObject()->ActiveSelf());
    // The cashier's work animation puffs its particles.
    auto* poof = cashier->GetGameObject()->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(poof, nullptr);
    EXPECT_FALSE(poof->IsAlive());
    EXPECT_TRUE(StepUntil([&] { return poof->IsAlive(); }, 128));
    world.StepFrames(64, kDt);
    ASSERT_TRUE(boxRef);
    EXPECT_NEAR(box->GetTransform()->LocalScale().x, 0.6f, 1e-4f);

    Checkout(next);
    EXPECT_EQ(counter->Customer(), next);
    ASSERT_TRUE(StepUntil([&] { return !counter->IsBusy(); }));
    EXPECT_EQ(next->State(), State::Leaving);
}

// 10 world units per second: an item 20 units off lands exactly at the pack point after 2 s,
// and the box closes in the next frame without a flight, however long ago it was placed.
TEST_F(MarketCounterTest, AnItemFliesAtTenUnitsPerSecondAndTheBoxWaitsForIt) {
    Resources();
    ASSERT_NE(Counter(), nullptr);
    CounterPackerBehavior* packer = counter->Packer();
    Checkout(Customer(0, ResourceType::Fish_1_Can, counter->CounterPosition()));
    ResourceBehavior* far = ResourceManager::GetResource(ResourceType::Fish_1_Can);
    far->GetTransform()->SetPosition(packer->packPoint->Position() + Vector3{20, 0, 0});
    ASSERT_TRUE(packer->Store(far));
    ASSERT_EQ(packer->FlightCases().size(), 1u);
    EXPECT_FLOAT_EQ(packer->FlightCases()[0].duration, 2.0f);

    world.StepFrames(255, kDt);
    EXPECT_EQ(packer->FlightCases().size(), 1u);
    EXPECT_TRUE(packer->CheckForFlying());
    EXPECT_TRUE(packer->BoxAvailable());
    EXPECT_NE(far->GetTransform()->Position(), packer->packPoint->Position());
    world.Step(kDt);
    EXPECT_TRUE(packer->FlightCases().empty());
    EXPECT_EQ(far->GetTransform()->Position(), packer->packPoint->Position());
    EXPECT_EQ(far->GetTransform()->Rotation(), packer->packPoint->Rotation());
    EXPECT_TRUE(packer->BoxAvailable());
    world.Step(kDt);
    EXPECT_FALSE(packer->BoxAvailable());
    EXPECT_FALSE(packer->CheckForFlying());
}

// A basket right at the pack point: the first item lands before the box has stood 0.2 s, and the
// box closes before the zone moves the second one, which the customer keeps.
TEST_F(MarketCounterTest, AnItemThatLeavesAfterTheBoxClosedStaysWithTheCustomer) {
    Resources();
    ASSERT_NE(Counter(), nullptr);
    CounterPackerBehavior* packer = counter->Packer();
    MarketCustomerBehavior* customer =
        Customer(2, ResourceType::Fish_1_Can, packer->packPoint->Position() - Vector3{0, 1, 0.4f});
    Checkout(customer);
    ASSERT_TRUE(StepUntil([&] { return !counter->IsBusy(); }));
    SimpleEntityStorageBehavior* basket = customer->Storage();
    ASSERT_EQ(basket->Count(), 2);
    EXPECT_EQ(basket->CountType(ResourceType::Fish_1_Can), 1);
    EXPECT_EQ(basket->CountType(ResourceType::Box), 1);
    EXPECT_EQ(customer->State(), State::Leaving);
}

// Clearing mid-checkout: the customer goes back to its pool, the box and every received item go
// back to theirs, nothing flies on, and the counter takes the next customer.
TEST_F(MarketCounterTest, ClearingDropsTheCheckoutAndFreesTheCounter) {
    Resources();
    ASSERT_NE(Counter(), nullptr);
    CounterPackerBehavior* packer = counter->Packer();
    MarketCustomerBehavior* customer = Customer(4, ResourceType::Fish_1_Can, counter->CounterPosition());
    Checkout(customer);
    world.StepFrames(30, kDt);
    BoxResourceBehavior* box = packer->Box();
    ASSERT_NE(box, nullptr);
    std::vector<ResourceBehavior*> received;
    for (const auto& r : packer->Fishes()) received.push_back(r.Get());
    ASSERT_FALSE(received.empty());

    counter->Clear();
    EXPECT_FALSE(counter->IsBusy());
    EXPECT_EQ(counter->Customer(), nullptr);
    EXPECT_FALSE(customer->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    for (ResourceBehavior* item : received) EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(packer->FlightCases().empty());
    EXPECT_TRUE(packer->Fishes().empty());
    EXPECT_TRUE(packer->IsFull());
    world.StepFrames(128, kDt);
    EXPECT_FALSE(counter->IsBusy());

    MarketCustomerBehavior* next = Customer(1, ResourceType::Fish_1_Can, counter->CounterPosition());
    Checkout(next);
    ASSERT_TRUE(StepUntil([&] { return !counter->IsBusy(); }));
    EXPECT_EQ(next->State(), State::Leaving);
}

// No box record: logged, and the customer leaves unpacked rather than block the counter.
TEST_F(MarketCounterTest, WithoutABoxTheCounterHandsOverAtOnce) {
    Resources({}, false);
    ASSERT_NE(Counter(), nullptr);
    engine::LogCapture log;
    MarketCustomerBehavior* customer = Customer(2, ResourceType::Fish_1_Can, counter->CounterPosition());
    Checkout(customer);
    EXPECT_TRUE(log.ContainsSubstring("gives no box"));
    EXPECT_FALSE(counter->IsBusy());
    EXPECT_EQ(customer->State(), State::Leaving);
    EXPECT_EQ(money->Amount(), 2 * MarketCounterBehavior::GetProductPrice(ResourceType::Fish_1_Can));
}

// The waiting line: the authored line is 15 units, room for 3; the first place is the counter
// point, later places step 5 units back and then slide toward the line's far end.
TEST_F(MarketCounterTest, TheWaitingLineHoldsOneCustomerPerFiveUnits) {
    Resources();
    ASSERT_NE(Counter(), nullptr);
    ASSERT_EQ(counter->MaxCustomersInLine(), 3);
    const Vector3 c = counter->CounterPosition();
    const Vector3 back{0, 0, 1};  // from the counter point toward the line's start
    struct Case {
        int index;
        Vector3 position;
    } cases[] = {
        {0, c},
        {1, c + back * (5 + 10.0f / 3)},
        {2, c + back * (5 + 20.0f / 3)},
        {3, c + back * 15},
        {7, c + back * 15},
    };
    for (const Case& k : cases) {
        const Vector3 p = counter->GetPositionInLine(k.index);
        EXPECT_NEAR(Vector3::Distance(p, k.position), 0, 1e-4f) << "place " << k.index;
    }

    std::vector<MarketCustomerBehavior*> line;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(counter->IsFull());
        line.push_back(Customer(1, ResourceType::Fish_1_Can, c + back * 20));
        counter->AddCustomerToLine(line.back());
    }
    EXPECT_TRUE(counter->IsFull());
    EXPECT_EQ(line[2]->Destination(), counter->GetPositionInLine(2));
    // A customer back in its pool gives its place up.
    line[0]->ResetCustomer();
    EXPECT_FALSE(counter->IsFull());
    EXPECT_EQ(counter->CustomersInLine(), 2);
    counter->Clear();
    EXPECT_EQ(counter->CustomersInLine(), 0);
    EXPECT_FALSE(line[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(line[2]->GetGameObject()->ActiveSelf());
}
