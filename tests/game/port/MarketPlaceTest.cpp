#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ai/BehaviorTreeRunner.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Layers.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/CustomerRegistration.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/characters/WorkerRegistration.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "game/port/ConverterBehavior.h"
#include "game/port/ConverterRegistration.h"
#include "game/port/ConverterUpgrade.h"
#include "game/port/MarketCounterBehavior.h"
#include "game/port/MarketCounterRegistration.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MarketRegistration.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallRegistration.h"
#include "game/port/StallUpgrade.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "tests/support/NavFloor.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

using Item = LockedByXPItem;
using R = ResourceType;
constexpr int kPlayerLayer = 8;
constexpr int kConverterLevel = 4;       // the converter part opens here (the dock at 2)
constexpr int kSecondCanStallLevel = 6;  // and the second can stall here

constexpr size_t kRaw = MarketPlaceBehavior::RAW_FISH_SLOT;
constexpr size_t kCans1 = MarketPlaceBehavior::FIRST_CAN_SLOT;
constexpr size_t kCans2 = MarketPlaceBehavior::SECOND_CAN_SLOT;

// World 1's market dock with the game's market upgrades, converters and stalls, built in code
// the way the scene lays it out: the market place beside the dock, its converter drop-off
// zone, the three stall slots with their drop-off zones, the lock sign and the counter area.
class MarketPlaceTest : public PortTest {
protected:
    void SetUp() override {
        engine::Layers::Reset();
        engine::Layers::Define(kPlayerLayer, "Player");
        RegisterWorkerComponents();
        RegisterCustomerComponents();
        RegisterConverterTypes();
        RegisterStallTypes();
        RegisterMarketCounterComponents();
        RegisterMarketComponents();
        MarketPlaceBehavior::ResetState();
        ExperienceDatabase* table = ExperienceController::Instance()->Database();
        table->experienceData[kConverterLevel - 1].lockedItem = Item::FishCanMarket_L1_D2_N1;
        table->experienceData[kSecondCanStallLevel - 1].lockedItem = Item::MarketTable_L1_D2_N2;
        table->Init();

        Load<PierWorkersUpdate>("upgrades/world1/MarketWorkers_L1_D2_N1.json");
        converterUpgrade = Load<ConverterUpgrade>("upgrades/world1/MarketConverter_L1_D2_N1.json");
        for (const char* path :
             {"upgrades/world1/MarketStallRaw_L1_D2_N1.json", "upgrades/world1/MarketStall_L1_D2_N1.json",
              "upgrades/world1/MarketStall_L1_D2_N2.json"})
            stallUpgrades.push_back(Load<StallUpgrade>(path));
        UpgradesController::Initialise(database);

        Player({0, 0, -40})->GetGameObject()->SetLayer(kPlayerLayer);
        dock = Dock<MarketPierBehavior>("Market Dock", 0);
        dock->SetDockNumber(2);
        dock->SetLockedByXPValues(Item::Dock_L1_D2_N1);
        dock->resourceRelations = {{R::Fish_1, {R::Fish_1_Can}}, {R::Fish_2, {R::Fish_2_Can}}};

        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Market Place", dock->GetTransform());
        market = g->AddComponent<MarketPlaceBehavior>();
        market->moneyStack = world.CreateGameObject("Money", g->GetTransform())->AddComponent<MoneyStackBehaviour>();
        market->converterPosition = Point(market, "Converter Place", {-4, 0, 0});
        market->fishIntoConverterExtractor = ExtractorZone(market, "Converter Drop", {-4, 0, 3});
        market->converterLockedByXpIndicator =
            world.CreateGameObject("Converter Lock", g->GetTransform())->AddComponent<LockedByXPIndicatorCanvas>();
        GameObject* area = world.CreateGameObject("Counter Area", g->GetTransform());
        const std::vector<std::pair<StallCase::StallType, Item>> slots{
            {StallCase::StallType::RawFish, Item::None},
            {StallCase::StallType::FishCan, Item::None},
            {StallCase::StallType::FishCan, Item::MarketTable_L1_D2_N2}};
        for (size_t i = 0; i < slots.size(); ++i) {
            StallCase slot;
            slot.stallType = slots[i].first;
            slot.lockedByXPItem = slots[i].second;
            slot.stallUpgBaseName = i == kRaw ? "MarketStallRaw" : "MarketStall";
            slot.stallNumber = i == kRaw ? 1 : static_cast<std::int32_t>(i);
            const float x = 4.0f * static_cast<float>(i) + 4;
            slot.stallPosition = Point(market, "Stall Place " + std::to_string(i), {x, 0, 0});
            slot.productIntoStallExtractor = ExtractorZone(market, "Stall Drop " + std::to_string(i), {x, 0, 3});
            market->stalls.push_back(std::move(slot));
        }
        world.EndBatch();
        GameObject* counter =
            engine::Instantiate(engine::TemplateRef::Load("templates/market/Counter.json"), area->GetTransform());
        ASSERT_NE(counter, nullptr);
        market->counter = counter->GetComponentInChildren<MarketCounterBehavior>();
        ASSERT_NE(market->counter.Get(), nullptr);
        dock->SetMarketplace(g);
    }
    void TearDown() override {
        // The authored converters and stalls build cleanly.
        for (const char* tag : {"[Market", "[Instantiate]", "[Stall", "[Converter"})
            for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(tag), std::string::npos) << entry.text;
        if (HasFailure())
            for (const auto& entry : log.Entries()) std::cerr << "  log: " << entry.text << "\n";
        MarketPlaceBehavior::ResetState();
        engine::Layers::Reset();
    }

    template <class T>
    T* Load(const char* path) {
        return LoadUpgrade<T>(*database, path);
    }

    // The market opened at this experience level (the dock opens at 2).
    void OpenAt(int level) {
        ExperienceController::SetLevelDev(level);
        dock->Init(pierData, true);
    }
    GameObject* CounterArea() const { return market->counter->GetTransform()->Parent()->GetGameObject(); }
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    EntityStorageExtractorBehavior* StallZone(size_t slot) const { return market->StallExtractor(slot); }
    StallBehavior* Stall(size_t slot) const { return market->StallAt(slot); }
    // Fills the stall to `count` items of its goods.
    void Stock(size_t slot, int count) {
        StallBehavior* stall = Stall(slot);
        ASSERT_NE(stall, nullptr);
        stall->Clear();
        if (count > 0) stall->FillStorage(count);
        ASSERT_EQ(stall->StorageCount(), count);
    }
    // Every answer of a random rule over many draws.
    template <class F>
    static std::set<F> Outcomes(const std::function<F()>& draw) {
        engine::Random::InitState(7);
        std::set<F> seen;
        for (int i = 0; i < 64; ++i) seen.insert(draw());
        return seen;
    }

    engine::LogCapture log;
    std::shared_ptr<UpgradesDatabase> database = std::make_shared<UpgradesDatabase>();
    ConverterUpgrade* converterUpgrade = nullptr;
    std::vector<StallUpgrade*> stallUpgrades;
    MarketPierBehavior* dock = nullptr;
    MarketPlaceBehavior* market = nullptr;
    PierData pierData;
};

TEST(MarketCans, EveryDockFishSellsItsOwnCanAndAnythingElseTheSixth) {
    const std::vector<std::pair<R, R>> cases{
        {R::Fish_1, R::Fish_1_Can}, {R::Fish_2, R::Fish_2_Can}, {R::Fish_3, R::Fish_3_Can},
        {R::Fish_4, R::Fish_4_Can}, {R::Fish_5, R::Fish_5_Can}, {R::Fish_6, R::Fish_6_Can},
        {R::None, R::Fish_6_Can},   {R::Box, R::Fish_6_Can},    {static_cast<R>(77), R::Fish_6_Can}};
    for (const auto& [fish, can] : cases)
        EXPECT_EQ(MarketPierBehavior::GetCorrespondingConvertedResource(fish), can) << static_cast<int>(fish);
}

TEST_F(MarketPlaceTest, AClosedDockKeepsTheMarketShutAndOffersNothing) {
    ExperienceController::SetLevelDev(1);
    dock->Init(pierData, false);
    EXPECT_FALSE(market->IsDockOpened());
    EXPECT_FALSE(market->IsConverterUnlocked());
    EXPECT_FALSE(Active(market->FishIntoConverterExtractor()));
    EXPECT_FALSE(Active(market->ConverterLockedByXpIndicator()));
    EXPECT_FALSE(CounterArea()->ActiveSelf());
    for (size_t slot : {kRaw, kCans1, kCans2}) {
        EXPECT_FALSE(Active(StallZone(slot))) << slot;
        EXPECT_EQ(Stall(slot), nullptr) << slot;
    }
    EXPECT_EQ(market->Converter(), nullptr);
    EXPECT_EQ(market->GetTheMostExpenciveUpgradePrice(), 0);
    EXPECT_EQ(market->ConvertedResource()->Type(), R::Fish_1_Can);
    EXPECT_EQ(market->MarketWorkersUpgradeType(), UpgradeType::MarketWorkers_L1_D2_N1);
    EXPECT_EQ(market->ConverterUpgradeType(), UpgradeType::MarketConverter_L1_D2_N1);
    EXPECT_EQ(market->ConverterPartLockedByXPType(), Item::FishCanMarket_L1_D2_N1);

    // The dock's opening brings the raw-fish stall and the counter; the converter part waits.
    dock->OnPierSpawnedAndActivated();
    EXPECT_TRUE(market->IsDockOpened());
    EXPECT_NE(Stall(kRaw), nullptr);
    EXPECT_EQ(Stall(kCans1), nullptr);
    EXPECT_TRUE(CounterArea()->ActiveSelf());
    EXPECT_TRUE(Active(market->ConverterLockedByXpIndicator()));
    EXPECT_FALSE(Active(market->FishIntoConverterExtractor()));
}

// The player reaches the converter part's level before opening the dock: the part waits for
// the dock and comes in with it, without its lock sign.
TEST_F(MarketPlaceTest, AConverterPartUnlockedBeforeTheDockOpensComesWithTheDock) {
    ExperienceController::SetLevelDev(1);
    dock->Init(pierData, false);
    ExperienceController::SetLevelDev(kConverterLevel);
    market->OnObjectUnlocked(Item::FishCanMarket_L1_D2_N1);
    EXPECT_EQ(market->Converter(), nullptr);
    EXPECT_FALSE(market->IsDockOpened());

    dock->OnPierSpawnedAndActivated();
    EXPECT_TRUE(market->IsConverterUnlocked());
    EXPECT_NE(market->Converter(), nullptr);
    for (size_t slot : {kRaw, kCans1, kCans2}) EXPECT_NE(Stall(slot), nullptr) << slot;
    EXPECT_TRUE(Active(market->FishIntoConverterExtractor()));
    EXPECT_TRUE(Active(StallZone(kCans1)));
    EXPECT_FALSE(Active(market->ConverterLockedByXpIndicator()));
}

TEST_F(MarketPlaceTest, WithTheConverterPartLockedCrewAndCustomersAllGoToTheRawFishStall) {
    OpenAt(kConverterLevel - 1);
    ASSERT_TRUE(market->IsDockOpened());
    EXPECT_FALSE(market->IsConverterUnlocked());
    ASSERT_NE(Stall(kRaw), nullptr);
    EXPECT_EQ(Stall(kRaw)->RequiredResource(), R::Fish_1);
    EXPECT_EQ(Stall(kCans1), nullptr);
    EXPECT_EQ(market->Converter(), nullptr);
    EXPECT_TRUE(Active(market->ConverterLockedByXpIndicator()));
    EXPECT_FALSE(Active(market->FishIntoConverterExtractor()));
    EXPECT_FALSE(Active(StallZone(kCans1)));
    EXPECT_FALSE(Active(StallZone(kCans2)));
    EXPECT_TRUE(dock->HasAvailableExtractor(nullptr));

    // Even with the converter's drop-off zone about, the locked part gets nothing.
    market->FishIntoConverterExtractor()->GetGameObject()->SetActive(true);
    FakeWorkersRush workersRush;
    test_support::Answering<IWorkersRush> answering(workersRush);
    for (bool rush : {false, true}) {
        workersRush.active = rush;
        EXPECT_EQ(Outcomes<EntityStorageExtractorBehavior*>([&] { return dock->GetBestTargetExtractor(nullptr); }),
                  std::set<EntityStorageExtractorBehavior*>{StallZone(kRaw)});
    }
    EXPECT_EQ(Outcomes<std::int32_t>([&] { return market->GetIndexOfAwailableStall(); }), std::set<std::int32_t>{0});
}

TEST_F(MarketPlaceTest, TheConverterPartsUnlockBringsConverterCanStallsAndTheirZones) {
    OpenAt(kConverterLevel - 1);
    ASSERT_EQ(market->Converter(), nullptr);
    market->OnObjectUnlocked(Item::Dock_L1_D3_N1);  // someone else's lock: nothing happens
    EXPECT_EQ(market->Converter(), nullptr);

    market->OnObjectUnlocked(Item::FishCanMarket_L1_D2_N1);
    EXPECT_TRUE(market->IsConverterUnlocked());
    ConverterBehavior* converter = market->Converter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->GetTransform()->Position(), (Vector3{-4, 0, 0}));
    EXPECT_EQ(converter->PlayerExtractor(), market->FishIntoConverterExtractor());
    EXPECT_EQ(converter->InputType(), R::Fish_1);
    EXPECT_EQ(converter->outType, R::Fish_1_Can);
    ASSERT_NE(market->ConverterPileExtractorBeh(), nullptr);
    EXPECT_EQ(market->GetSourcePileExtractor(nullptr), market->ConverterPileExtractorBeh());
    EXPECT_EQ(market->PileExtractor(), market->ConverterPileExtractorBeh());
    EXPECT_TRUE(Active(market->FishIntoConverterExtractor()));
    EXPECT_FALSE(Active(market->ConverterLockedByXpIndicator()));
    ASSERT_NE(Stall(kCans1), nullptr);
    ASSERT_NE(Stall(kCans2), nullptr);
    EXPECT_EQ(Stall(kCans1)->RequiredResource(), R::Fish_1_Can);
    EXPECT_TRUE(Stall(kCans1)->IsUnlocked());
    EXPECT_FALSE(Stall(kCans2)->IsUnlocked());  // its own lock is at a later level

    // A second unlock of the same item opens nothing twice.
    market->OnObjectUnlocked(Item::FishCanMarket_L1_D2_N1);
    EXPECT_EQ(market->Converter(), converter);
}

// The dock crew's split between the raw-fish stall and the converter: a rush ignores what
// either holds; otherwise each draw prefers the place that is empty.
TEST_F(MarketPlaceTest, TheDockCrewSplitsBetweenTheRawFishStallAndTheConverter) {
    OpenAt(kConverterLevel);
    ConverterBehavior* converter = market->Converter();
    ASSERT_NE(converter, nullptr);
    EntityStorageExtractorBehavior* raw = StallZone(kRaw);
    EntityStorageExtractorBehavior* machine = market->FishIntoConverterExtractor();
    using Set = std::set<EntityStorageExtractorBehavior*>;
    struct Case {
        bool rush;
        int stallItems;
        int converterFish;
        Set expected;
    };
    const std::vector<Case> cases{
        {true, 0, 0, {raw, machine}}, {true, 5, 5, {raw, machine}}, {false, 0, 0, {raw, machine}},
        {false, 5, 0, {machine}},     {false, 0, 5, {raw}},         {false, 5, 5, {raw, machine}},
    };
    FakeWorkersRush workersRush;
    test_support::Answering<IWorkersRush> answering(workersRush);
    for (const Case& c : cases) {
        workersRush.active = c.rush;
        Stock(kRaw, c.stallItems);
        converter->Clear();
        for (int i = 0; i < c.converterFish; ++i)
            ASSERT_TRUE(converter->inStorage->StoreInstant(ResourceManager::GetResource(R::Fish_1)));
        ASSERT_EQ(converter->InStorageCount(), c.converterFish);
        EXPECT_EQ(Outcomes<EntityStorageExtractorBehavior*>([&] { return dock->GetBestTargetExtractor(nullptr); }),
                  c.expected)
            << "rush " << c.rush << ", stall " << c.stallItems << ", converter " << c.converterFish;
    }

    // The rush also speeds the machine up, and its end gives the stage's time back.
    const float stageTime = converter->IngridientConversionDuration();
    dock->OnWorkersRushActivated();
    EXPECT_FLOAT_EQ(converter->IngridientConversionDuration(), MarketPierBehavior::RUSH_CONVERSION_TIME);
    dock->OnWokersRushStoped();
    EXPECT_FLOAT_EQ(converter->IngridientConversionDuration(), stageTime);
}

TEST_F(MarketPlaceTest, TradersFillTheEmptyCanStallAndOnlyTheFirstWhileTheSecondIsLocked) {
    OpenAt(kConverterLevel);
    using Set = std::set<EntityStorageExtractorBehavior*>;
    EntityStorageExtractorBehavior* first = StallZone(kCans1);
    EntityStorageExtractorBehavior* second = StallZone(kCans2);
    auto target = [&] { return market->GetBestTargetExtractor(nullptr); };
    ASSERT_FALSE(Stall(kCans2)->IsUnlocked());
    EXPECT_EQ(Outcomes<EntityStorageExtractorBehavior*>(target), Set{first});
    EXPECT_TRUE(market->HasAvailableExtractor(nullptr));

    Stall(kCans2)->OnObjectUnlocked(Item::MarketTable_L1_D2_N2);
    ASSERT_TRUE(Stall(kCans2)->IsUnlocked());
    struct Case {
        int firstItems;
        int secondItems;
        Set expected;
    };
    for (const Case& c :
         {Case{0, 0, {first, second}}, Case{3, 0, {second}}, Case{0, 3, {first}}, Case{3, 3, {first, second}}}) {
        Stock(kCans1, c.firstItems);
        Stock(kCans2, c.secondItems);
        EXPECT_EQ(Outcomes<EntityStorageExtractorBehavior*>(target), c.expected)
            << c.firstItems << "/" << c.secondItems;
    }

    // Both can stalls full: the traders have nowhere to go.
    Stock(kCans1, Stall(kCans1)->StorageCapacity());
    EXPECT_TRUE(market->HasAvailableExtractor(nullptr));
    Stock(kCans2, Stall(kCans2)->StorageCapacity());
    EXPECT_FALSE(market->HasAvailableExtractor(nullptr));
}

// A new customer's stall with the second can stall locked: a coin picks between the raw-fish
// stall and the first can stall, each side checking how well stocked it is.
TEST_F(MarketPlaceTest, ANewCustomerPicksAStallByItsStock) {
    OpenAt(kConverterLevel);
    const int rawRoom = Stall(kRaw)->StorageCapacity();
    const int canRoom = Stall(kCans1)->StorageCapacity();
    ASSERT_GE(rawRoom, 4);
    ASSERT_GE(canRoom, 5);
    using Set = std::set<std::int32_t>;
    struct Case {
        int rawItems;
        int canItems;
        bool canSpotTaken;
        Set expected;
    };
    const std::vector<Case> cases{
        {rawRoom / 2 + 1, 0, false, {0}},           // well stocked raw stall; empty can stall
        {rawRoom / 2, 0, false, {0, 1}},            // half full is not enough to keep the customer
        {rawRoom / 2, 0, true, {0}},                // ... unless the empty can stall has a queue
        {rawRoom / 2, canRoom / 5 + 1, true, {1}},  // stocked can stall takes both sides
        {rawRoom / 2 + 1, canRoom / 5 + 1, false, {0, 1}},
    };
    for (const Case& c : cases) {
        Stock(kRaw, c.rawItems);
        Stock(kCans1, c.canItems);
        StallBehavior* cans = Stall(kCans1);
        Vector3 spot;
        if (c.canSpotTaken) spot = cans->GetCustomerPosition();
        ASSERT_EQ(cans->GetAmountOfOcupiedPositions(), c.canSpotTaken ? 1 : 0);
        EXPECT_EQ(Outcomes<std::int32_t>([&] { return market->GetIndexOfAwailableStall(); }), c.expected)
            << c.rawItems << " raw, " << c.canItems << " cans, spot taken " << c.canSpotTaken;
        if (c.canSpotTaken) cans->OnPositionReleased(spot);
    }

    Stall(kCans2)->OnObjectUnlocked(Item::MarketTable_L1_D2_N2);
    EXPECT_EQ(Outcomes<std::int32_t>([&] { return market->GetIndexOfAwailableStall(); }), (Set{0, 1, 2}));
}

// The shared reward is priced from the dearest next stage on sale among the converter, the
// traders and the stalls; a premium stage is not on sale, and with nothing on sale it is 50.
TEST_F(MarketPlaceTest, TheHighestPriceIsTheDearestNextStageOnSaleOrFifty) {
    BaseUpgrade* workers = UpgradesController::GetUpgradeByType(UpgradeType::MarketWorkers_L1_D2_N1);
    ASSERT_NE(workers, nullptr);
    ASSERT_EQ(stallUpgrades.size(), 3u);
    ExperienceController::SetLevelDev(1);
    dock->Init(pierData, false);
    EXPECT_EQ(market->GetTheMostExpenciveUpgradePrice(), 0);  // a closed dock offers nothing
    dock->OnPierSpawnedAndActivated();

    // The next stage of each (level 0 for all): its price, and whether it is premium. The
    // assets are shared by the whole test run: what is changed here is put back.
    auto next = [](BaseUpgrade* u) { return u->StageAt(1); };
    struct Saved {
        BaseUpgradeStage* stage;
        std::int32_t price;
        bool premium;
    };
    std::vector<Saved> saved;
    for (BaseUpgrade* u :
         {static_cast<BaseUpgrade*>(converterUpgrade), workers, static_cast<BaseUpgrade*>(stallUpgrades[0]),
          static_cast<BaseUpgrade*>(stallUpgrades[1]), static_cast<BaseUpgrade*>(stallUpgrades[2])}) {
        ASSERT_NE(next(u), nullptr);
        saved.push_back({next(u), next(u)->Price(), next(u)->IsPremium()});
    }
    struct Case {
        int converter, traders, rawStall, canStall;
        bool premiumConverter;
        int expected;
    };
    const std::vector<Case> cases{
        {300, 100, 200, 0, false, 300}, {100, 300, 200, 0, false, 300}, {100, 200, 0, 300, false, 300},
        {200, 200, 0, 0, false, 200},   {900, 100, 0, 0, true, 100},    {0, 0, 0, 0, false, 50},
    };
    for (const Case& c : cases) {
        next(converterUpgrade)->OverrideUpgradePrice(c.converter);
        next(converterUpgrade)->isPremium = c.premiumConverter;
        next(workers)->OverrideUpgradePrice(c.traders);
        next(stallUpgrades[kRaw])->OverrideUpgradePrice(c.rawStall);
        next(stallUpgrades[kCans1])->OverrideUpgradePrice(c.canStall);
        next(stallUpgrades[kCans2])->OverrideUpgradePrice(0);
        EXPECT_EQ(market->GetTheMostExpenciveUpgradePrice(), c.expected)
            << c.converter << " " << c.traders << " " << c.rawStall << " " << c.canStall;
    }

    // Nothing left to buy reads as nothing on sale.
    next(workers)->OverrideUpgradePrice(400);
    UpgradesController::UpgradeToMax(workers);
    EXPECT_EQ(market->GetTheMostExpenciveUpgradePrice(), 50);
    for (const Saved& s : saved) {
        s.stage->OverrideUpgradePrice(s.price);
        s.stage->isPremium = s.premium;
    }
}

// A bought converter stage: the camera goes to the machine, and 0.2 s after it arrives the
// new machine stands there with the old one's cans but without its fish; the speed text rises
// 7 units above it, the room text 6 units above it 0.8 s later.
TEST_F(MarketPlaceTest, AConverterStageKeepsTheCansAndLosesTheFish) {
    OpenAt(kConverterLevel);
    std::vector<std::pair<MarketPlaceBehavior::UpgradeText, Vector3>> texts;
    std::vector<double> textTimes;
    FakeFloatingTexts floating;
    floating.market = [&](MarketPlaceBehavior::UpgradeText text, Vector3 at) {
        texts.emplace_back(text, at);
        textTimes.push_back(world.Time());
    };
    test_support::Answering<IPortFloatingTexts> answering(floating);
    engine::Ref<ConverterBehavior> old = market->Converter();
    ASSERT_TRUE(old);
    old->FillOutStorage(12);
    const int cans = old->OutStorageCount();
    ASSERT_GT(cans, 0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(old->inStorage->StoreInstant(ResourceManager::GetResource(R::Fish_1)));

    UpgradesController::UpgradeOnce(converterUpgrade);
    converterUpgrade->InvokeOnUpgraded();  // as a purchase does
    ASSERT_TRUE(world.StepUntil([&] { return market->Converter() != old.Get(); }, 40, kFrame));
    ConverterBehavior* fresh = market->Converter();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->IngridientConversionDuration(),
                    converterUpgrade->GetCurrentStage()->IngredientConvertDuration());
    EXPECT_EQ(fresh->OutStorageCount(), cans);
    EXPECT_EQ(fresh->InStorageCount(), 0);
    EXPECT_EQ(fresh->PlayerExtractor(), market->FishIntoConverterExtractor());
    EXPECT_EQ(market->GetSourcePileExtractor(nullptr), fresh->OutExtractor());
    Step(1.0f);
    EXPECT_FALSE(old);  // destroyed
    ASSERT_EQ(texts.size(), 2u);
    const Vector3 at = fresh->GetTransform()->Position();
    EXPECT_EQ(texts[0].first, MarketPlaceBehavior::UpgradeText::ConverterSpeed);
    EXPECT_EQ(texts[0].second, (at + Vector3{0, 7, 0}));
    EXPECT_EQ(texts[1].first, MarketPlaceBehavior::UpgradeText::ConverterStorage);
    EXPECT_EQ(texts[1].second, (at + Vector3{0, 6, 0}));
    EXPECT_NEAR(textTimes[1] - textTimes[0], 0.8, kFrame + 1e-3);
}

// A boat stage that changes the dock's fish: the market sells the new fish's can, and every
// station's stock changes kind without changing its count.
TEST_F(MarketPlaceTest, ANewDockFishChangesEveryStationsGoodsAndKeepsTheirCounts) {
    OpenAt(kConverterLevel);
    ConverterBehavior* converter = market->Converter();
    ASSERT_NE(converter, nullptr);
    Stock(kRaw, 4);
    Stock(kCans1, 3);
    converter->FillOutStorage(2);
    ASSERT_TRUE(converter->inStorage->StoreInstant(ResourceManager::GetResource(R::Fish_1)));

    dock->OnResourceUpdate(ResourceManager::GetResourceData(R::Fish_2));
    EXPECT_EQ(market->ConvertedResource()->Type(), R::Fish_2_Can);
    EXPECT_EQ(converter->InputType(), R::Fish_2);
    EXPECT_EQ(converter->outType, R::Fish_2_Can);
    EXPECT_EQ(converter->OutStorageCount(), 2);
    EXPECT_EQ(converter->InStorageCount(), 1);
    EXPECT_EQ(converter->inStorage->RequiredResource(), R::Fish_2);
    EXPECT_EQ(Stall(kRaw)->RequiredResource(), R::Fish_2);
    EXPECT_EQ(Stall(kRaw)->StorageCount(), 4);
    EXPECT_EQ(Stall(kCans1)->RequiredResource(), R::Fish_2_Can);
    EXPECT_EQ(Stall(kCans1)->StorageCount(), 3);
}

// The authored market place, as the world scenes place it beside the market dock: every
// reference resolves, and the open market builds its stations from the game's data.
TEST_F(MarketPlaceTest, TheAuthoredMarketPlaceOpensWithEveryStationInPlace) {
    RegisterPurchaseZoneComponents();
    GameObject* g =
        engine::Instantiate(engine::TemplateRef::Load("templates/market/MarketPlace.json"), dock->GetTransform());
    ASSERT_NE(g, nullptr);
    auto* authored = g->GetComponent<MarketPlaceBehavior>();
    ASSERT_NE(authored, nullptr);
    ASSERT_EQ(authored->stalls.size(), 3u);
    EXPECT_EQ(authored->stalls[kCans2].LockedItem(), Item::MarketTable_L1_D2_N2);
    EXPECT_NE(authored->Spawner(), nullptr);
    EXPECT_NE(authored->MarketWorkersManager(), nullptr);
    EXPECT_NE(authored->MarketWorkersUpgradePoint(), nullptr);
    EXPECT_NE(authored->ConverterUpgradePoint(), nullptr);
    EXPECT_NE(authored->MoneyPile(), nullptr);
    dock->SetMarketplace(g);
    market = authored;

    OpenAt(kConverterLevel);
    ASSERT_NE(market->Converter(), nullptr);
    for (size_t slot : {kRaw, kCans1, kCans2}) ASSERT_NE(Stall(slot), nullptr) << slot;
    EXPECT_EQ(market->Counter()->MoneyPile(), market->MoneyPile());
    EXPECT_TRUE(CounterArea()->ActiveSelf());
    EXPECT_EQ(market->workersWaitingPoints.size(), 2u);
    EXPECT_EQ(dock->GetWorkersGamplayLayer(static_cast<int>(WorkerType::SimpleMarket)), market);
    EXPECT_EQ(dock->GetWorkersGamplayLayer(static_cast<int>(WorkerType::SimpleDock)), dock);

    // The second world's market differs only in the second can stall's lock.
    GameObject* second = engine::Instantiate(engine::TemplateRef::Load("templates/market/MarketPlace2.json"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<MarketPlaceBehavior>()->stalls[kCans2].LockedItem(), Item::MarketTable_L2_D2_N2);

    // The traders' template: a walking market worker that runs the traders' tree.
    GameObject* trader = engine::Instantiate(engine::TemplateRef::Load("templates/market/MarketPlaceTrader.json"));
    ASSERT_NE(trader, nullptr);
    ASSERT_NE(trader->GetComponent<WorkerBehavior>(), nullptr);
    EXPECT_EQ(trader->GetComponent<WorkerBehavior>()->Type(), WorkerType::SimpleMarket);
    ASSERT_NE(trader->GetComponent<engine::BehaviorTreeRunner>(), nullptr);
    EXPECT_EQ(trader->GetComponent<engine::BehaviorTreeRunner>()->tree.Path(), "ai/MarketWorker.json");
    EXPECT_NE(trader->GetComponent<engine::BehaviorTreeRunner>()->tree.Get(), nullptr);
}

// The traders end to end, with the authored market, trader template and tree on a walkable
// floor: the hired trader fetches the converter's cans and brings them to the can stall.
TEST_F(MarketPlaceTest, TheTradersCarryTheConvertersCansToTheCanStall) {
    constexpr int kWorkerLayer = 10;
    engine::Layers::Define(kWorkerLayer, "Worker");
    RegisterPurchaseZoneComponents();
    NavMeshInitialiser::Initialise();
    ActiveWorkers::Initialise();
    world.CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
    engine::TemplateRef trader = engine::TemplateRef::Load("templates/market/MarketPlaceTrader.json");
    ASSERT_TRUE(trader);
    ASSERT_NE(PoolManager::AddPool(PoolSettings("Trader", PoolPrefab(trader), 0, true)), nullptr);
    ASSERT_NO_FATAL_FAILURE(test_support::BuildNavFloor(world, 60, kFrame));
    NavMeshInitialiser::ActivateAgents();

    GameObject* g =
        engine::Instantiate(engine::TemplateRef::Load("templates/market/MarketPlace.json"), dock->GetTransform());
    ASSERT_NE(g, nullptr);
    dock->SetMarketplace(g);
    market = g->GetComponent<MarketPlaceBehavior>();
    OpenAt(kConverterLevel);
    market->SpawnWorkers();
    ASSERT_EQ(market->MarketWorkersManager()->GetWorkersAmount(), 1);  // one hired, one waiting
    ConverterBehavior* converter = market->Converter();
    ASSERT_NE(converter, nullptr);
    converter->FillOutStorage(4);
    ASSERT_EQ(converter->OutStorageCount(), 4);

    ASSERT_TRUE(world.StepUntil([&] { return Stall(kCans1)->StorageCount() == 4; }, 4000, kFrame));
    EXPECT_EQ(converter->OutStorageCount(), 0);
    EXPECT_EQ(Stall(kCans1)->RequiredResource(), R::Fish_1_Can);

    market->MarketWorkersManager()->Clear();
    NavMeshInitialiser::Initialise();
    ActiveWorkers::Initialise();
}

}  // namespace
}  // namespace port_test
