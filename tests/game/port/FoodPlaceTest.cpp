#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "game/characters/CustomerRegistration.h"
#include "game/characters/FoodPlaceTable.h"
#include "game/characters/WorkerRegistration.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/ChefConverterBehavior.h"
#include "game/port/ConverterRegistration.h"
#include "game/port/ConverterUpgrade.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/FoodPlaceUpgrade.h"
#include "game/port/MarketPathBehavior.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

using R = ResourceType;
constexpr int kPlayerLayer = 8;
constexpr int kThirdTableLevel = 4;  // the dock opens at 3

// World 1's food-place dock with the authored food place, its upgrades and station templates.
class FoodPlaceTest : public PortTest {
protected:
    void SetUp() override {
        engine::Layers::Reset();
        engine::Layers::Define(kPlayerLayer, "Player");
        RegisterWorkerComponents();
        RegisterCustomerComponents();
        RegisterConverterTypes();
        RegisterPurchaseZoneComponents();
        ExperienceDatabase* table = ExperienceController::Instance()->Database();
        table->experienceData[kThirdTableLevel - 1].lockedItem = LockedByXPItem::FoodPlaceTable_L1_D3_N2;
        table->Init();
        Load<PierWorkersUpdate>("upgrades/world1/FoodPlaceWorkers_L1_D3_N1.json");
        converterUpgrade = Load<ConverterUpgrade>("upgrades/world1/FoodPlaceConverter_L1_D3_N1.json");
        chefBarUpgrade = Load<FoodPlaceUpgrade>("upgrades/world1/FoodPlace_L1_D3_N1.json");
        UpgradesController::Initialise(database);

        Player({0, 0, -40})->GetGameObject()->SetLayer(kPlayerLayer);
        dock = Dock<FoodPlacePierBehavior>("Food Dock", 0);
        dock->SetDockNumber(3);
        dock->SetLockedByXPValues(LockedByXPItem::Dock_L1_D3_N1);
        GameObject* g =
            engine::Instantiate(engine::TemplateRef::Load("templates/foodplace/FoodPlace.json"), dock->GetTransform());
        ASSERT_NE(g, nullptr);
        venue = g->GetComponent<FoodPlaceBehavior>();
        ASSERT_NE(venue, nullptr);
        dock->SetFoodPlace(g);
    }
    void TearDown() override {
        for (const char* tag : {"[Food Place", "[Instantiate]", "[Chef"})
            for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(tag), std::string::npos) << entry.text;
        if (HasFailure())
            for (const auto& entry : log.Entries()) std::cerr << "  log: " << entry.text << "\n";
        engine::Layers::Reset();
    }

    template <class T>
    T* Load(const char* path) {
        return LoadUpgrade<T>(*database, path);
    }
    // Bought the way a purchase zone buys it.
    static void Buy(BaseUpgrade* upgrade) {
        UpgradesController::UpgradeOnce(upgrade);
        upgrade->InvokeOnUpgraded();
    }
    // The dock opened (or not) at its level, working the first fish.
    void Open(bool opened) {
        ExperienceController::SetLevelDev(3);
        dock->Init(pierData, opened);
        dock->OnResourceUpdate(ResourceManager::GetResourceData(R::Fish_1));
    }
    FoodPlaceTable* Table(size_t i) const { return venue->ChefBar()->tables.at(i).Get(); }
    void PutDishes(size_t table, int count) {
        Step(0.2f);  // the table's pile lays out its grid
        StorageBehavior* pile = Table(table)->DishesStorage();
        pile->Clear();
        if (count > 0) pile->StoreInstant(ResourceManager::GetResources(R::Sushi_1, count));
        ASSERT_EQ(Table(table)->DishesCount(), count);
    }

    engine::LogCapture log;
    std::shared_ptr<UpgradesDatabase> database = std::make_shared<UpgradesDatabase>();
    ConverterUpgrade* converterUpgrade = nullptr;
    FoodPlaceUpgrade* chefBarUpgrade = nullptr;
    FoodPlacePierBehavior* dock = nullptr;
    FoodPlaceBehavior* venue = nullptr;
    PierData pierData;
};

TEST(FoodPlaceDishes, EveryDockFishServesItsDishAndAnythingElseTheFirstSushi) {
    const std::vector<std::pair<R, R>> cases{
        {R::Fish_1, R::Sushi_1}, {R::Fish_2, R::Sushi_2},     {R::Fish_3, R::Sushi_3},
        {R::Fish_4, R::Pizza_1}, {R::Fish_5, R::Pizza_2},     {R::Fish_6, R::Pizza_3},
        {R::None, R::Sushi_1},   {R::Fish_1_Can, R::Sushi_1}, {static_cast<R>(77), R::Sushi_1}};
    for (const auto& [fish, dish] : cases)
        EXPECT_EQ(FoodPlacePierBehavior::GetCorrespondingDishResource(fish), dish) << static_cast<int>(fish);
}

// Stages bought while the dock is still shut have no station to replace: nothing breaks, and
// the stations come from the bought stages when the dock opens.
TEST_F(FoodPlaceTest, StagesBoughtBeforeTheStationsExistAreTheStationsThatComeIn) {
    Open(false);
    ASSERT_EQ(venue->ChefBar(), nullptr);
    ASSERT_EQ(venue->Converter(), nullptr);
    Buy(chefBarUpgrade);
    Buy(converterUpgrade);
    Step(3.0f);
    EXPECT_EQ(venue->ChefBar(), nullptr) << "a shut food place builds nothing";
    EXPECT_TRUE(log.Contains("FOOD PLACE UPGRADE: FoodPlace_L1_D3_N1:1"));
    EXPECT_TRUE(log.Contains("FOOD PLACE UPGRADE: FoodPlaceConverter_L1_D3_N1:1"));

    dock->OnPierSpawnedAndActivated();
    ChefBarBehavior* bar = venue->ChefBar();
    ChefConverterBehavior* station = venue->Converter();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(bar->UpgradeStage(), chefBarUpgrade->GetCurrentStage());
    EXPECT_EQ(station->UpgradeStage(), converterUpgrade->GetCurrentStage());
    EXPECT_FLOAT_EQ(bar->ConversionDuration(), chefBarUpgrade->GetCurrentStage()->IngredientConvertDuration());
    EXPECT_FLOAT_EQ(station->ConversionDuration(), converterUpgrade->GetCurrentStage()->IngredientConvertDuration());
    EXPECT_TRUE(bar->GetGameObject()->ActiveInHierarchy()) << "without a tutorial to bring it, the bar stays";
}

// A bought chef bar replaces the old one with its fillets and dishes; the dishes on the tables
// are not carried over.
TEST_F(FoodPlaceTest, AChefBarStageKeepsItsFilletsAndDishes) {
    Open(true);
    engine::Ref<ChefBarBehavior> old = venue->ChefBar();
    ASSERT_TRUE(old);
    old->FillInStorage(3);
    old->FillOutStorage(5);
    PutDishes(0, 2);
    Buy(chefBarUpgrade);
    ASSERT_TRUE(world.StepUntil([&] { return venue->ChefBar() != old.Get(); }, 60, kFrame));
    ChefBarBehavior* fresh = venue->ChefBar();
    ASSERT_NE(fresh, nullptr);
    // The old bar may have started on a fillet meanwhile: it counts as held.
    EXPECT_GE(fresh->InCount() + (fresh->IsConverting() ? 1 : 0), 2);
    EXPECT_EQ(fresh->OutCount(), 5);
    EXPECT_EQ(Table(0)->DishesCount(), 0);
    EXPECT_EQ(fresh->UpgradeStage(), chefBarUpgrade->GetCurrentStage());
    EXPECT_EQ(venue->ReadyDishSourceExtractor(), fresh->DishExtractor());
}

// The target table is the occupied one with the fewest dishes; among tables with as many
// dishes the first listed wins every time, and asking reorders nothing: tables 0 and 1 are
// still the ones that decide how many guests may come.
TEST_F(FoodPlaceTest, TheTargetTableIsStableAndLeavesTheTableOrderAlone) {
    Open(true);
    ChefBarBehavior* bar = venue->ChefBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->tables.size(), 3u);
    ASSERT_FALSE(Table(0)->IsLocked());
    ASSERT_FALSE(Table(1)->IsLocked());
    ASSERT_TRUE(Table(2)->IsLocked()) << "the third table waits for its level";
    const std::vector<FoodPlaceTable*> listed{Table(0), Table(1), Table(2)};

    PutDishes(0, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->GetTargetTable(), listed[1]) << "tables 1 and 2 hold as few";
    EXPECT_TRUE(bar->AreAllTablesUnlocked());
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(Table(i), listed[i]);

    // Somebody sitting beats fewer dishes.
    listed[0]->OcupyTable(nullptr);
    EXPECT_EQ(bar->GetTargetTable(), listed[0]);
    EXPECT_EQ(bar->GetAvailableTable(), listed[1]) << "the first free unlocked table in list order";
    listed[1]->OcupyTable(nullptr);
    EXPECT_EQ(bar->GetAvailableTable(), nullptr) << "a locked table is never given to a guest";
}

// The fillet station waits for the knife to hit before it cuts; a chef clip whose hit never
// comes ends the wait after the clip's length, so the station keeps cutting.
TEST_F(FoodPlaceTest, AFilletStationWhoseKnifeNeverHitsStillCuts) {
    Open(true);
    ChefConverterBehavior* station = venue->Converter();
    ASSERT_NE(station, nullptr);
    station->knifeHitParticle = nullptr;  // the hit never plays
    station->FillInStorage(2);
    ASSERT_EQ(station->InCount(), 2);
    Step(8.0f);
    EXPECT_EQ(station->OutCount(), 2) << "each fish was cut once the clip was over";
    EXPECT_EQ(station->InCount(), 0);
}

TEST_F(FoodPlaceTest, WithEveryStageBoughtTheDearestOfferIsFifty) {
    Open(true);
    chefBarUpgrade->SetNTestingUpgradesConst({0, 800});
    converterUpgrade->SetNTestingUpgradesConst({0, 500});
    EXPECT_EQ(venue->GetTheMostExpenciveUpgradePrice(), 800);
    for (UpgradeType type : {UpgradeType::FoodPlace_L1_D3_N1, UpgradeType::FoodPlaceConverter_L1_D3_N1,
                             UpgradeType::FoodPlaceWorkers_L1_D3_N1})
        UpgradesController::UpgradeToMax(UpgradesController::GetUpgradeByType(type));
    EXPECT_EQ(venue->GetTheMostExpenciveUpgradePrice(), PierBehavior::DEFAULT_UPGRADE_PRICE);
}

}  // namespace
}  // namespace port_test

namespace port_test {
namespace {

// The dormant queue line: its room follows the distance between its two points, one place
// every 3 units; the first customer stands at the taking point and the last at the spawn point.
TEST_F(FoodPlaceTest, AQueueLineHoldsOnePlaceEveryThreeUnitsFromTheTakingPoint) {
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Queue Line");
    auto* line = g->AddComponent<MarketPathBehavior>();
    line->takeingPoint = Point(line, "Taking Point", {0, 0, 0});
    line->spawnPoint = Point(line, "Spawn Point", {10, 0, 0});
    world.EndBatch();
    EXPECT_EQ(line->MaxWaitingCustomers(), 3);
    EXPECT_EQ(line->LinePosition(0), (Vector3{0, 0, 0}));
    for (int i = 1; i <= 5; ++i) {
        const Vector3 at = line->LinePosition(i);
        const float along = std::min(1.0f, static_cast<float>(i) / 3.0f) * 10.0f;
        EXPECT_NEAR(at.x, along, 1e-4f) << i;
        EXPECT_LE(std::abs(at.z), MarketPathBehavior::LINE_SPREAD) << i;
    }
    // Nobody to hand over: the pool "Customer" holds no one in the game.
    line->InitSpawn(nullptr, nullptr);
    EXPECT_EQ(line->WaitingCount(), 0);
    EXPECT_EQ(line->GetWaitingCustomer(), nullptr);
}

}  // namespace
}  // namespace port_test
