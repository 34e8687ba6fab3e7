#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/ResourceIndicator.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/StallBehavior.h"
#include "tests/support/HeadlessGame.h"

// The market dock of the first world, opened: its boat brings fish, its crew carries them to
// the raw-fish stall, customers come from the back of the quay, take what they ordered and pay
// for it at the counter into the market's money stack, which the player walks over.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

class MarketPlayTest : public test_support::HeadlessGameTest {
protected:
    // Experience enough to open the second dock; the restart opens it with the level.
    void OpenMarketDock() {
        ASSERT_NO_FATAL_FAILURE(Start());
        PierBehavior* second = LevelController::Harbor()->GetPier(1);
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(GainExperienceToOpen(*second, 200));
        ASSERT_NO_FATAL_FAILURE(Start());
        dock_ = dynamic_cast<MarketPierBehavior*>(LevelController::Harbor()->GetPier(1));
        ASSERT_NE(dock_, nullptr) << "the second dock is the market dock";
        market_ = dock_->MarketplaceBehavior();
        ASSERT_NE(market_, nullptr) << "the market dock has no market place";
    }

    MarketPierBehavior* dock_ = nullptr;
    MarketPlaceBehavior* market_ = nullptr;
};

TEST_F(MarketPlayTest, CustomersBuyTheCrewsFishAndPayAtTheCounter) {
    ASSERT_NO_FATAL_FAILURE(OpenMarketDock());
    MarketPierBehavior* dock = dock_;
    MarketPlaceBehavior* market = market_;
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

// The raw-fish stall's badge as the player sees it from the counter once the crew has brought
// fish: grown in, and its background fitted to the stock it counts.
TEST_F(MarketPlayTest, TheStallBadgeSeenFromTheCounterFitsItsCount) {
    ASSERT_NO_FATAL_FAILURE(OpenMarketDock());
    MarketPierBehavior* dock = dock_;
    MarketPlaceBehavior* market = market_;
    StallBehavior* stall = market->Stalls().empty() ? nullptr : market->Stalls()[0].Stall();
    ASSERT_NE(stall, nullptr);
    ResourceIndicator* badge = stall->indicator.Get();
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->shouldFade) << "the stall's badge is authored to fade over the player";

    MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
    ASSERT_NE(boat, nullptr);
    CurrenciesController::Add(Currency::Type::Money, boat->AmountLeft());
    boat->Spend(boat->AmountLeft());
    ASSERT_TRUE(Until([&] { return badge->Amount() > 0; }, 60 * 120)) << "the crew never stocked the stall";
    ASSERT_NE(market->MoneyPile(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkTo(market->MoneyPile()->GetTransform()->Position()));  // by the counter
    ASSERT_LE(badge->DistanceToPlayer(), ResourceIndicator::MAX_VISIBLE_DISTANCE);
    Frames(30);  // the last count's resize has run

    EXPECT_TRUE(badge->IsVisible());
    EXPECT_EQ(badge->GetTransform()->LocalScale(), badge->DefaultScale());
    const engine::Text* count = badge->capacity.Get();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), badge->AmountText());
    const float iconWidth = badge->icon->GetComponent<engine::RectTransform>()->GetRect().width;
    EXPECT_NEAR(badge->backgroundRect->SizeDelta().x,
                badge->leftPadding + badge->middleGap + badge->rightPadding + iconWidth + count->PreferredWidth(),
                0.5f);
}

}  // namespace
