#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "tests/support/HeadlessGame.h"

// The market dock of the first world, opened: its boat brings fish, its crew carries them to
// the raw-fish stall, customers come from the back of the quay, take what they ordered and pay
// for it at the counter into the market's money stack, which the player walks over.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

class MarketPlayTest : public test_support::HeadlessGameTest {};

TEST_F(MarketPlayTest, CustomersBuyTheCrewsFishAndPayAtTheCounter) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Experience enough to open the second dock; the restart opens it with the level.
    PierBehavior* second = LevelController::Harbor()->GetPier(1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(GainExperienceToOpen(*second, 200));
    ASSERT_NO_FATAL_FAILURE(Start());

    auto* dock = dynamic_cast<MarketPierBehavior*>(LevelController::Harbor()->GetPier(1));
    ASSERT_NE(dock, nullptr) << "the second dock is the market dock";
    MarketPlaceBehavior* market = dock->MarketplaceBehavior();
    ASSERT_NE(market, nullptr) << "the market dock has no market place";
    MoneyStackBehaviour* takings = market->MoneyPile();
    ASSERT_NE(takings, nullptr);

    // The boat's first hull goes in by itself once its zone is paid.
    MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
    ASSERT_NE(boat, nullptr);
    CurrenciesController::Add(Currency::Type::Money, boat->AmountLeft());
    boat->Spend(boat->AmountLeft());

    engine::LogCapture log;
    for (int second = 0; second < 120 && takings->Amount() == 0; ++second) Frames(60);
    ASSERT_GT(takings->Amount(), 0) << "nobody paid at the counter in two minutes";
    for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;

    // The takings go into the purse when the player walks over them.
    const int purse = CurrenciesController::Get(Currency::Type::Money);
    ASSERT_NO_FATAL_FAILURE(WalkTo(takings->GetTransform()->Position()));
    Frames(60 * 3);
    EXPECT_GT(CurrenciesController::Get(Currency::Type::Money), purse)
        << "the market's takings never reached the purse";
}

}  // namespace
