#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/characters/FoodPlaceCustomersSpawner.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/ChefConverterBehavior.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "tests/support/HeadlessGame.h"

// The food place of the first world, its dock opened from a save: the boat brings fish, the
// crew takes them to the fillet station, the waiter carries fillets to the chef bar and sushi
// to the tables, and a guest sits, eats and pays into the food place's money stack.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

class FoodPlacePlayTest : public test_support::HeadlessGameTest {
protected:
    // Experience until the third dock's lock is open; the restart opens the docks with the level.
    // `beforeRestart` runs on the saved game just before the restart.
    void OpenThirdDockAndRestart(engine::LogCapture* log = nullptr, const std::function<void()>& beforeRestart = {}) {
        ASSERT_NO_FATAL_FAILURE(Start());
        PierBehavior* third = LevelController::Harbor()->GetPier(2);
        ASSERT_NE(third, nullptr);
        ASSERT_TRUE(GainExperienceToOpen(*third, 400));
        if (beforeRestart) beforeRestart();
        if (log) log->Clear();
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    static FoodPlacePierBehavior* Dock() {
        return dynamic_cast<FoodPlacePierBehavior*>(LevelController::Harbor()->GetPier(2));
    }
};

TEST_F(FoodPlacePlayTest, AGuestIsServedSushiOfTheCrewsFishAndPays) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenThirdDockAndRestart(&log));
    ASSERT_TRUE(log.Contains("[Level]: Progression initialised")) << "the restart's load was not heard";
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_EQ(e.text.find("Purchase zone with type"), std::string::npos) << e.text;
    // The food place's three zones are in the purchase sequence.
    for (UpgradeType type : {UpgradeType::FoodPlace_L1_D3_N1, UpgradeType::FoodPlaceWorkers_L1_D3_N1,
                             UpgradeType::FoodPlaceConverter_L1_D3_N1})
        EXPECT_NE(UpgradesProgression::GetPurchaseZone(type), nullptr) << engine::EnumToString(type);

    FoodPlacePierBehavior* dock = Dock();
    ASSERT_NE(dock, nullptr) << "the third dock is the food-place dock";
    ASSERT_TRUE(dock->IsActive());
    FoodPlaceBehavior* venue = dock->FoodPlaceBeh();
    ASSERT_NE(venue, nullptr) << "the food-place dock has no food place";
    ASSERT_TRUE(venue->IsOpened());
    ChefBarBehavior* bar = venue->ChefBar();
    ChefConverterBehavior* fillets = venue->Converter();
    ASSERT_NE(bar, nullptr) << "a dock opened from a save spawns its chef bar at once";
    ASSERT_NE(fillets, nullptr);
    ASSERT_NE(dock->BaseResource(), nullptr);
    EXPECT_EQ(bar->DishResourceType(), FoodPlacePierBehavior::GetCorrespondingDishResource(dock->BaseResourceType()));
    EXPECT_TRUE(ResourceManager::IsSushi(bar->DishResourceType()));
    MoneyStackBehaviour* takings = venue->MoneyPile();
    ASSERT_NE(takings, nullptr);
    ASSERT_EQ(takings->Amount(), 0);

    // The boat's first hull goes in by itself once its zone is paid.
    MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
    ASSERT_NE(boat, nullptr);
    CurrenciesController::Add(Currency::Type::Money, boat->AmountLeft());
    boat->Spend(boat->AmountLeft());

    log.Clear();
    FoodPlaceCustomerBehavior* guest = nullptr;
    int ordered = 0;
    for (int second = 0; second < 240 && takings->Amount() == 0; ++second) {
        Frames(60);
        for (const auto& ref : venue->Spawner()->GetCustomers())
            if (auto* c = dynamic_cast<FoodPlaceCustomerBehavior*>(ref.Get());
                c && c->State() == FoodPlaceCustomerBehavior::FoodPlaceState::Eating && c->FoodRequirement() > 0) {
                guest = c;
                ordered = c->FoodRequirement();
            }
    }
    ASSERT_NE(guest, nullptr) << "nobody sat down to eat in four minutes (dishes made: " << bar->OutCount()
                              << ", fish at the fillet station: " << fillets->InCount() << ")";
    ASSERT_GT(takings->Amount(), 0) << "nobody paid for a meal in four minutes";
    const ResourceData* sushi = venue->DishResource();
    ASSERT_NE(sushi, nullptr);
    EXPECT_EQ(takings->Amount(), sushi->Price() * ordered) << "the guest pays its whole order, once";
    EXPECT_EQ(PlayerBehavior::Storage()->Count(), 0) << "the player carried nothing: the crew and the waiter did";
    for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

// The first world's last boat stages wait for the food place: the third needs the waiters,
// the fourth the fillet station. Built through their zones, the boat's stages are offered.
TEST_F(FoodPlacePlayTest, TheBoatStagesThatNeedTheFoodPlaceAreOfferedOnceItIsBuilt) {
    const UpgradeType boat = UpgradeType::Boat_L1_D3_N1;
    // A saved game with everything else the boat's third and fourth stages ask for.
    ASSERT_NO_FATAL_FAILURE(OpenThirdDockAndRestart(nullptr, [&] {
        for (UpgradeType type : {boat, UpgradeType::PierWorkers_L1_D3_N1}) {
            BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(type);
            ASSERT_NE(upgrade, nullptr);
            while (upgrade->UpgradeLevel() < 2) UpgradesController::UpgradeOnce(upgrade);
        }
        SaveController::ForceSave();
    }));
    FoodPlacePierBehavior* dock = Dock();
    ASSERT_NE(dock, nullptr);
    FoodPlaceBehavior* venue = dock->FoodPlaceBeh();
    ASSERT_NE(venue, nullptr);
    ASSERT_EQ(UpgradesController::GetUpgradeByType(boat)->UpgradeLevel(), 2);
    EXPECT_FALSE(UpgradesProgression::IsPurchaseZoneActive(boat, 3)) << "the waiters are not hired yet";
    EXPECT_FALSE(UpgradesProgression::IsPurchaseZoneActive(boat, 4)) << "the fillet station is not bought yet";

    // Paying a zone the way the player's standing in it does.
    auto buy = [&](UpgradePurchaseZoneBehavior* zone) {
        ASSERT_NE(zone, nullptr);
        // A zone that brings the camera along comes in once the camera is there.
        for (int i = 0; i < 60 * 20 && !zone->GetGameObject()->ActiveInHierarchy(); ++i) Frames(1);
        ASSERT_TRUE(zone->GetGameObject()->ActiveInHierarchy()) << zone->GetGameObject()->Name() << " is not offered";
        CurrenciesController::Add(Currency::Type::Money, zone->AmountLeft());
        zone->Spend(zone->AmountLeft());
        Frames(60 * 4);
    };
    ASSERT_NO_FATAL_FAILURE(buy(venue->ChefBarUpgradePoint()));
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::FoodPlace_L1_D3_N1)->UpgradeLevel(), 1);
    ASSERT_NE(venue->ChefBar(), nullptr) << "the bought chef bar came in";
    EXPECT_EQ(venue->ChefBar()->UpgradeStage(), venue->ChefBarUpgrade()->GetCurrentStage());
    EXPECT_FALSE(UpgradesProgression::IsPurchaseZoneActive(boat, 3));

    ASSERT_NO_FATAL_FAILURE(buy(venue->FoodPlaceWorkersUpgradePoint()));
    EXPECT_TRUE(UpgradesProgression::IsPurchaseZoneActive(boat, 3));
    MultiUpgradePurchaseZoneBehavior* boatZone = dock->ShipUpgradePoint();
    ASSERT_NE(boatZone, nullptr);
    for (int i = 0; i < 60 * 20 && !boatZone->GetGameObject()->ActiveInHierarchy(); ++i) Frames(1);
    EXPECT_TRUE(boatZone->GetGameObject()->ActiveInHierarchy()) << "the boat's third stage is on sale";
    EXPECT_EQ(boatZone->NextLevel(), 3);
    EXPECT_FALSE(UpgradesProgression::IsPurchaseZoneActive(boat, 4));

    ASSERT_NO_FATAL_FAILURE(buy(venue->ConverterUpgradePoint()));
    EXPECT_TRUE(UpgradesProgression::IsPurchaseZoneActive(boat, 4));
}

}  // namespace
