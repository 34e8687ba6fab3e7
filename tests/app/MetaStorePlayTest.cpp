// The skin store page and the meta store in the running game, from a fresh data folder. The
// main screen's store button is not there yet: the page is opened through the page registry, as
// that button will; the starter popup is forced open the way the first dock's tutorial will.
// Everything else is tapped and swiped as a player does, and every video is watched through the
// desktop kit stand-in.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/KitEvents.h"
#include "bridge/panels/YuansHTPanel.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/store/StoreController.h"
#include "framework/ui/UIController.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/hud/StarterPackPopupHandler.h"
#include "game/hud/UIIAPShop.h"
#include "game/hud/UIStore.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/common/AnswerScript.h"
#include "services/meta/store/DummyStore.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/store/StarterDiscount.h"
#include "services/meta/store/UIStorePurchaseButton.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using OrielGames::Internal::MetaSystems::DummyStore;
using OrielGames::Internal::MetaSystems::MetaServices;
using OrielGames::Internal::MetaSystems::StarterDiscount;
using OrielGames::Internal::MetaSystems::UIStorePurchaseButton;

constexpr int kSecond = 60;
constexpr std::int32_t kFisher = 1;    // the default skin
constexpr std::int32_t kSailor = 2;    // a level-up skin, speed x1.1
constexpr std::int32_t kPirate = 13;   // the starter pack's skin, income x1.5
constexpr std::int32_t kAdmiral = 14;  // a shop skin
constexpr const char* kStarterPack = "com.tallow.harborfalcon.starterpack";
constexpr const char* kShopAdvert = "shop_mfzs";

class MetaStorePlayTest : public test_support::HeadlessGameTest {
protected:
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static StarterPackPopupHandler& Popup() {
        StarterPackPopupHandler* popup = StarterPackPopupHandler::Instance();
        EXPECT_NE(popup, nullptr) << "the game scene has no starter popup";
        return *popup;
    }
    static UIStorePurchaseButton& StarterButton() {
        auto* button = Popup().GetGameObject()->GetComponentInChildren<UIStorePurchaseButton>(true);
        EXPECT_NE(button, nullptr);
        return *button;
    }
    static std::int32_t Selected() { return StoreController::GetSelectedProductSkinID(StoreProductType::PlayerSkin); }
    static std::string WornModel() {
        PlayerGraphics* graphics = PlayerBehavior::Instance()->Graphics();
        return graphics ? graphics->GetGameObject()->Name() : std::string();
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }
    void AdvanceClock(std::int64_t ms) { std::static_pointer_cast<engine::FixedWallClock>(clock_)->AdvanceMs(ms); }

    // One tap on the starter button and the whole video, until the stand-in answers.
    void WatchStarterVideo() {
        Tap(StarterButton().GetComponent<engine::Button>());
        Frames(kSecond * 6);
        EXPECT_FALSE(Kit().IsAdvertPlaying(kShopAdvert));
    }

    // What the player is paid for a stack of `amount` on the floor, over what lay on it (the
    // market's customers keep paying into the stacks meanwhile): 1 without a boost.
    float Payout(std::int32_t amount) {
        MoneyStackBehaviour* stack = nullptr;
        World().FindAll([&](engine::GameObject* o) {
            for (auto* s : o->GetComponents<MoneyStackBehaviour>())
                if (!stack && s->IsActiveAndEnabled()) stack = s;
            return stack != nullptr;
        });
        EXPECT_NE(stack, nullptr);
        if (!stack) return 0;
        const std::int32_t before = Money();
        stack->AddMoney(amount);
        Frames(30);
        const std::int32_t lying = stack->Amount();
        stack->PickMoney(true);
        Frames(kSecond * 3);
        return static_cast<float>(Money() - before) / static_cast<float>(lying);
    }

    // How far the player gets on one same drag of the joystick.
    float DragDistance() {
        const engine::Vector3 from = PlayerBehavior::Position();
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        engine::Input::InjectPointerMove(thumb + engine::Vector2{-120, 0});
        Frames(kSecond);
        engine::Input::InjectPointerUp(thumb);
        Frames(kSecond / 2);
        const engine::Vector3 to = PlayerBehavior::Position() - from;
        return engine::Vector2{to.x, to.z}.Magnitude();
    }

    UIStore& OpenStore() {
        UIController::ShowPage<UIStore>();
        Frames(kSecond);
        auto* page = UIController::GetPage<UIStore>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page->IsPageDisplayed());
        return *page;
    }
    void CloseStore(UIStore& page) {
        Tap(page.closeButtonButton.Get());
        Frames(kSecond);
        EXPECT_FALSE(page.IsPageDisplayed());
    }
    // A finger across the middle of the tiles, from one side to the other.
    void Swipe(UIStore& page, float fromFraction, float toFraction) {
        const engine::Rect r = page.pagesHolderTransform->GetTransform()
                                   ->Parent()
                                   ->GetGameObject()
                                   ->GetComponent<engine::RectTransform>()
                                   ->ScreenRect();
        const float y = r.y + r.height / 2;
        const float width = static_cast<float>(engine::Screen::Width());
        engine::Input::InjectPointerDown({width * fromFraction, y});
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            engine::Input::InjectPointerMove({width * (fromFraction + (toFraction - fromFraction) * i / 10.0f), y});
            Frames(1);
        }
        engine::Input::InjectPointerUp({width * toFraction, y});
        Frames(kSecond / 2);
    }
    void TapTile(UIStore& page, std::int32_t id) {
        StoreItemUI* tile = page.TileOf(id);
        ASSERT_NE(tile, nullptr) << "no tile for skin " << id;
        // Where the last drawn frame put it: headless runs draw nothing, so lay the page out
        // as drawing does.
        engine::UISystem::UpdateLayout(World());
        Tap(tile->button.Get());
        Frames(2);
    }
};

// The starter pack bought with its videos wears the pirate; on the page the player goes back to
// the fisher and then to the pirate, seeing the look and the stack's payout follow each tap; a
// restart keeps all of it.
TEST_F(MetaStorePlayTest, StarterPackVideosUnlockThePirateAndThePageSwitchesLookAndIncome) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Selected(), kFisher);
    EXPECT_NEAR(Payout(100), 1.0f, 0.01f);

    StarterPackPopupHandler::DisplayPopup();
    Frames(kSecond);
    ASSERT_TRUE(Popup().IsOpen());
    UIStorePurchaseButton& button = StarterButton();
    EXPECT_EQ(button.priceText->GetText(), "购买(0/6)\n(0/3)") << "the discount halves the videos";
    WatchStarterVideo();
    WatchStarterVideo();
    EXPECT_EQ(button.Product()->LocaAd(), 2);
    EXPECT_EQ(Selected(), kFisher) << "two videos of three grant nothing yet";
    WatchStarterVideo();

    EXPECT_TRUE(StoreController::IsProductUnlocked(kPirate));
    EXPECT_EQ(Selected(), kPirate);
    EXPECT_EQ(WornModel(), "Skin_Pirate(Clone)");
    EXPECT_EQ(button.Product()->LocaAd(), 0);
    EXPECT_TRUE(button.Product()->IsPurchased());
    EXPECT_FALSE(button.GetComponent<engine::Button>()->Interactable());
    EXPECT_NEAR(Payout(100), 1.5f, 0.01f);
    Tap(Popup().closeButton.Get());
    Frames(kSecond);
    EXPECT_FALSE(Popup().IsOpen());

    // The page opens on the pirate's page; the fisher is one swipe back.
    UIStore& page = OpenStore();
    EXPECT_EQ(page.CurrentPageIndex(), 1);
    EXPECT_EQ(page.PagesAmount(), 2);
    EXPECT_EQ(page.PageDots().size(), 2u);
    EXPECT_EQ(page.unlockedAmountText->GetText(), "0 / 10") << "the pirate is a shop skin, not counted";
    Swipe(page, 0.2f, 0.8f);
    EXPECT_EQ(page.CurrentPageIndex(), 0);
    TapTile(page, kFisher);
    EXPECT_EQ(Selected(), kFisher);
    EXPECT_EQ(WornModel(), "Skin_Fisher(Clone)");
    EXPECT_TRUE(page.TileOf(kFisher)->Highlighted());
    CloseStore(page);
    EXPECT_NEAR(Payout(100), 1.0f, 0.01f);

    OpenStore();
    EXPECT_EQ(page.CurrentPageIndex(), 0);
    Swipe(page, 0.8f, 0.2f);
    EXPECT_EQ(page.CurrentPageIndex(), 1);
    TapTile(page, kPirate);
    EXPECT_EQ(Selected(), kPirate);
    EXPECT_EQ(WornModel(), "Skin_Pirate(Clone)");
    CloseStore(page);
    EXPECT_NEAR(Payout(100), 1.5f, 0.01f);

    // Closed and started again: the pirate is worn and pays, the pack stays bought and its
    // popup no longer opens, even when forced.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Selected(), kPirate);
    EXPECT_EQ(WornModel(), "Skin_Pirate(Clone)");
    EXPECT_NEAR(Payout(100), 1.5f, 0.01f);
    EXPECT_TRUE(StarterButton().Product()->IsPurchased());
    StarterPackPopupHandler::DisplayPopup();
    Frames(kSecond);
    EXPECT_FALSE(Popup().IsOpen());
}

// A level-up skin chosen on the page speeds the player up over the same drag; the tiles that
// are still locked answer as their markers say.
TEST_F(MetaStorePlayTest, ASpeedSkinChosenOnThePageMovesThePlayerFurtherAndLockedTilesAnswerTheirWay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const float plain = DragDistance();
    ASSERT_GT(plain, 1.0f);
    StoreController::UnlockProduct(kSailor);  // as the new-level panel gives it
    StoreController::TryToSelectProduct(kFisher);

    // While the page is open the mini video may show, and a placement advert follows 1.25 s
    // after it opens.
    auto placements = [] {
        int n = 0;
        for (const std::string& position : bridge_test::TextArgs(Kit(), "openAd")) n += position == "game_fail";
        return n;
    };
    const int hideReasons = KPTOOL::YuansHTPanel::Instance()->HideReasons();
    const int placementsBefore = placements();
    UIController::ShowPage<UIStore>();
    Frames(kSecond);
    EXPECT_EQ(placements(), placementsBefore);
    Frames(kSecond / 2);
    EXPECT_EQ(placements(), placementsBefore + 1);
    EXPECT_EQ(KPTOOL::YuansHTPanel::Instance()->HideReasons(), hideReasons - 1);
    UIStore& page = *UIController::GetPage<UIStore>();
    EXPECT_EQ(page.CurrentPageIndex(), 0);
    TapTile(page, kSailor);
    EXPECT_EQ(Selected(), kSailor);
    EXPECT_EQ(WornModel(), "Skin_Sailor(Clone)");

    // A level tile does nothing; a shop tile takes the player to the shop page.
    TapTile(page, 3);  // the merchant, locked until a level-up
    EXPECT_EQ(Selected(), kSailor);
    EXPECT_TRUE(page.IsPageDisplayed());
    Swipe(page, 0.8f, 0.2f);
    ASSERT_EQ(page.CurrentPageIndex(), 1);
    Swipe(page, 0.8f, 0.2f);
    EXPECT_EQ(page.CurrentPageIndex(), 1) << "there is no page after the last";
    Swipe(page, 0.55f, 0.45f);
    EXPECT_EQ(page.CurrentPageIndex(), 1) << "a short swipe snaps back";
    TapTile(page, kAdmiral);
    Frames(kSecond);
    EXPECT_FALSE(page.IsPageDisplayed());
    EXPECT_EQ(KPTOOL::YuansHTPanel::Instance()->HideReasons(), hideReasons);
    EXPECT_EQ(Selected(), kSailor);
    auto* shop = UIController::GetPage<IAPShop::UIIAPShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsPageDisplayed()) << "the shop tile led nowhere";
    Tap(shop->closeButton.Get());
    Frames(kSecond / 2);

    const float sailor = DragDistance();
    EXPECT_NEAR(sailor / plain, 1.1f, 0.03f);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Selected(), kSailor);
    EXPECT_NEAR(DragDistance() / plain, 1.1f, 0.03f);
}

// The starter popup opens by itself once the player has the level and has played long enough,
// once a run; the discount, started by the first forced opening, ends on time and the videos
// needed go back to the full count, keeping those already watched.
TEST_F(MetaStorePlayTest, ThePopupOpensOnItsTriggerAndTheDiscountEndsOnTime) {
    ASSERT_NO_FATAL_FAILURE(Start());
    StarterPackPopupHandler& popup = Popup();
    ASSERT_LT(ExperienceController::CurrentLevel(), popup._minimumPlayerLevelTrigger);
    Frames(kSecond * 10);
    EXPECT_EQ(popup.Playtime(), 0.0f) << "no play time counts below the level";
    EXPECT_FALSE(popup.IsOpen());

    ASSERT_TRUE(GainLevel(popup._minimumPlayerLevelTrigger));
    const int waited = static_cast<int>(popup._minimumPlaytimeTrigger - popup.Playtime()) - 1;
    ASSERT_GT(waited, 0);
    Frames(kSecond * waited);
    EXPECT_FALSE(popup.IsOpen());
    Frames(kSecond * 2);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(KpPlayerPrefs::GetStr(StarterDiscount::kPrefsKey, "").empty()) << "only a forced opening discounts";
    EXPECT_EQ(StarterButton().priceText->GetText(), "购买\n(0/6)");
    Tap(popup.closeButton.Get());
    Frames(kSecond * 2);
    Frames(kSecond * 60);
    EXPECT_FALSE(popup.IsOpen()) << "once a run";

    // The tutorial's opening starts the 30 minutes.
    StarterPackPopupHandler::DisplayPopup();
    Frames(kSecond * 2);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(StarterPackPopupHandler::StarterDiscounts());
    EXPECT_TRUE(popup._discount->ActiveSelf());
    EXPECT_EQ(popup._timeLeftText->GetText(), "优惠剩余: 00时 30分 00秒") << "the clock stands still";
    WatchStarterVideo();
    WatchStarterVideo();
    EXPECT_EQ(StarterButton().priceText->GetText(), "购买(2/6)\n(0/3)");

    AdvanceClock((30 * 60 - 20) * 1000);
    Frames(kSecond * 2);
    EXPECT_TRUE(popup._discount->ActiveSelf());
    EXPECT_EQ(popup._timeLeftText->GetText(), "优惠剩余: 00时 00分 20秒");
    AdvanceClock(20'000);
    Frames(kSecond * 2);
    EXPECT_FALSE(StarterPackPopupHandler::StarterDiscounts());
    EXPECT_FALSE(popup._discount->ActiveSelf());
    EXPECT_FALSE(StarterButton().line->ActiveSelf());
    EXPECT_EQ(StarterButton().priceText->GetText(), "购买\n(2/6)");
    WatchStarterVideo();
    EXPECT_FALSE(StoreController::IsProductUnlocked(kPirate)) << "three of six are not enough once it is over";

    // A later run's forced opening shows the popup without any discount.
    ASSERT_NO_FATAL_FAILURE(Start());
    StarterPackPopupHandler::DisplayPopup();
    Frames(kSecond * 2);
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_FALSE(Popup()._discount->ActiveSelf());
    EXPECT_EQ(StarterButton().Product()->LocaAd(), 3);
}

// A failed video counts nothing.
TEST_F(MetaStorePlayTest, AFailedVideoChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    StarterPackPopupHandler::DisplayPopup();
    Frames(kSecond);
    Kit().ScriptAdvert(kShopAdvert, true, kits::AnswerScript::LaterWith(20, kits::AnswerOutcome::Failure));
    WatchStarterVideo();
    EXPECT_EQ(StarterButton().Product()->LocaAd(), 0);
    EXPECT_EQ(StarterButton().priceText->GetText(), "购买(0/6)\n(0/3)");
}

}  // namespace
