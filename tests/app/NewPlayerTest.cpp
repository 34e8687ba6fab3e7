#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/ShipChoiceUI.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "tests/support/HeadlessGame.h"

// What a new player meets in the first minutes, played from a fresh data folder with nothing but
// a thumb on the screen. The purse is filled to each price on the way (the docks' earnings are
// played elsewhere), so each step is exactly the purchase in question.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector2;
using engine::Vector3;

constexpr int kSecond = 60;

class NewPlayerTest : public test_support::HeadlessGameTest {
protected:
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static ContainersPierBehavior* FirstDock() {
        return dynamic_cast<ContainersPierBehavior*>(LevelController::Harbor()->GetPier(0));
    }
    static Vector3 At(const engine::Component& c) { return c.GetTransform()->Position(); }

    // The price goes into the purse, the player walks in and stands still until the stage is
    // bought (a boat zone: until its part choice starts).
    void PayFor(UpgradePurchaseZoneBehavior& zone) {
        ASSERT_TRUE(zone.IsBuyingPointActivated()) << "the zone is not on offer";
        CurrenciesController::Add(Currency::Type::Money, zone.AmountLeft());
        const int level = zone.NextLevel();
        ASSERT_NO_FATAL_FAILURE(WalkTo(At(zone)));
        auto* boat = dynamic_cast<MultiUpgradePurchaseZoneBehavior*>(&zone);
        ASSERT_TRUE(Until([&] { return zone.NextLevel() > level || (boat && boat->IsChoosing()); }, kSecond * 10))
            << "standing in the zone bought nothing; " << zone.AmountLeft() << " of " << zone.cost << " left, "
            << CurrenciesController::Get(Currency::Type::Money) << " in the purse";
    }

    // The part choice page's first card: its get button is tapped.
    void TakeFirstCard(MultiUpgradePurchaseZoneBehavior& boat) {
        auto* page = dynamic_cast<ShipUpgradeUI*>(ShipUpgradeManager::UpgradeUI());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Until([&] { return page->IsPageDisplayed(); }, kSecond * 5)) << "no part choice page";
        Frames(kSecond * 2);  // the cards come in one after the other
        ASSERT_FALSE(page->choicesUI.empty());
        ShipChoiceUI* card = page->choicesUI[0].Get();
        ASSERT_TRUE(card && card->getButton.Get());
        const engine::Rect r = card->getButton.Get()->GetComponent<engine::RectTransform>()->ScreenRect();
        const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(centre);
        Frames(1);
        engine::Input::InjectPointerUp(centre);
        ASSERT_TRUE(Until([&] { return !boat.IsChoosing(); }, kSecond * 10)) << "tapping the card chose nothing";
    }

    // The first dock's opening purchases: the workers stage, the bigger container, the boat's
    // first part; then the camera is back on the player.
    void BuyTheFirstDocksOpening() {
        ContainersPierBehavior* dock = FirstDock();
        ASSERT_NE(dock, nullptr);
        ASSERT_NO_FATAL_FAILURE(PayFor(*dock->WorkersUpgradePoint()));
        Frames(kSecond * 2);
        ASSERT_NO_FATAL_FAILURE(PayFor(*dock->FirstContainerUpgradePoint()));
        Frames(kSecond * 6);  // the new container is lowered in
        MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
        ASSERT_TRUE(Until([&] { return boat->IsBuyingPointActivated(); }, kSecond * 5)) << "no boat stage on offer";
        ASSERT_NO_FATAL_FAILURE(PayFor(*boat));
        ASSERT_NO_FATAL_FAILURE(TakeFirstCard(*boat));
        Frames(kSecond * 5);
    }
};

// A zone that comes up during the session sells as one offered at start-up does: the workers
// zone's next stage, offered after the boat's first part, takes the player's money.
TEST_F(NewPlayerTest, AZoneOfferedDuringTheSessionSells) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstDocksOpening());
    UpgradePurchaseZoneBehavior* workers = FirstDock()->WorkersUpgradePoint();
    ASSERT_TRUE(Until([&] { return workers->IsBuyingPointActivated(); }, kSecond * 10))
        << "the workers zone's next stage was not offered";
    const int level = workers->NextLevel();
    CurrenciesController::Add(Currency::Type::Money, workers->AmountLeft());

    // Onto the zone, off it well clear of it, back on, and three seconds of standing still.
    const Vector3 zone = At(*workers);
    ASSERT_NO_FATAL_FAILURE(WalkTo(zone));
    ASSERT_NO_FATAL_FAILURE(WalkTo(zone + Vector3{0, 0, -5}));
    ASSERT_NO_FATAL_FAILURE(WalkTo(zone));
    Frames(kSecond * 3);
    EXPECT_GT(workers->NextLevel(), level) << "the zone took " << workers->AmountSpent() << " of " << workers->cost
                                           << "; purchases paused: " << PlayerBehavior::IsPurchasePaused();
}

}  // namespace
