// The upgrade windows played as a person plays them: walk onto the booth's pad and stand still,
// tap a row's button; walk into a premium zone, tap its video button. The purse, the stages and
// the player's own stride tell what was bought.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/KitEvents.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/FloatingTextBehaviours.h"
#include "game/hud/PremiumUpgradeWindow.h"
#include "game/hud/UIUpgradesWindow.h"
#include "game/hud/UpgradeUIPanel.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradesController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::AdsManager;
using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::TutorialCamera;
using Brightwell::HarborFalcon::AbstractPlayerUpgradeStage;
using Brightwell::HarborFalcon::BaseUpgrade;
using Brightwell::HarborFalcon::FloatingTextUpgradesBehaviour;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::PremiumUpgradeWindow;
using Brightwell::HarborFalcon::RewardedVideoPurchaseZoneBehaviour;
using Brightwell::HarborFalcon::UIUpgradesWindow;
using Brightwell::HarborFalcon::UpgradeBoothBehavior;
using Brightwell::HarborFalcon::UpgradesController;
using Brightwell::HarborFalcon::UpgradeType;
using Brightwell::HarborFalcon::UpgradeUIPanel;
using engine::Vector2;
using engine::Vector3;

constexpr int kSecond = 60;
// The kit's advert positions behind the player upgrades' and the premium stages' videos.
constexpr const char* kPlayerUpgradeAdvert = "level_up_mfzs";
constexpr const char* kPremiumAdvert = "upgrade_dj_mfzs";

class UpgradeWindowsPlayTest : public test_support::HeadlessGameTest {
protected:
    // HF_RECORD_UPGRADES_WINDOW names a file for the booth play's input up to the open window
    // (tools/screenshots draws the window from data/replays/UpgradesWindow.replay).
    void Configure(app::AppOptions& o) override {
        if (const char* to = std::getenv("HF_RECORD_UPGRADES_WINDOW")) o.record = to;
    }
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }
    static int Adverts(const std::string& position) {
        int n = 0;
        for (const std::string& p : bridge_test::TextArgs(Kit(), "openAd")) n += p == position;
        return n;
    }

    // The open dock's booth nearest to the player.
    UpgradeBoothBehavior* NearestBooth() {
        UpgradeBoothBehavior* best = nullptr;
        float bestDistance = 1e9f;
        World().FindAll([&](engine::GameObject* o) {
            if (auto* booth = o->GetComponent<UpgradeBoothBehavior>(); booth && booth->Entrance()) {
                const float d = GroundDistance(booth->Entrance()->GetTransform()->Position());
                if (d < bestDistance) best = booth, bestDistance = d;
            }
            return false;
        });
        return best;
    }
    static Vector3 PadOf(const UpgradeBoothBehavior& booth) { return booth.Entrance()->GetTransform()->Position(); }

    static UIUpgradesWindow* Window() { return UIUpgradesWindow::Instance(); }
    static UpgradeUIPanel* Row(UpgradeType type) {
        for (const auto& ref : Window()->Rows())
            if (UpgradeUIPanel* row = ref.Get(); row && row->Upgrade()->UpgradeType() == type) return row;
        return nullptr;
    }

    // Onto the booth's pad, then standing there as long as it takes the window to open.
    void StandOnPad(const UpgradeBoothBehavior& booth) {
        WalkTo(PadOf(booth));
        Frames(30);
    }

    // The same thumb drag from the same spot: how far the player gets in one second.
    float GroundCoveredByOneSecondDrag(Vector3 spot) {
        WalkTo(spot);
        Frames(30);
        const Vector3 from = PlayerBehavior::Position();
        const Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        engine::Input::InjectPointerMove(thumb + Vector2{-120.0f, 0.0f});
        Frames(kSecond);
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        const Vector3 to = PlayerBehavior::Position() - from;
        return Vector2{to.x, to.z}.Magnitude();
    }

    // Plays until the camera shot after a purchase has ended.
    void UntilTheCameraIsBack() {
        game_->RunHeadless(kSecond * 10, [] { return !TutorialCamera::IsActive(); });
        ASSERT_FALSE(TutorialCamera::IsActive());
    }

    // A game whose first container is the large one comes back with the premium zone in the
    // container zone's place; the player, with `money`, stands in it until its popup is up.
    void StandInThePremiumZone(std::int32_t money) {
        ASSERT_NO_FATAL_FAILURE(Start());
        BaseUpgrade* container = UpgradesController::GetUpgradeByType(UpgradeType::PierContainer_L1_D1_N1);
        ASSERT_NE(container, nullptr);
        const int premiumLevel = container->UpgradesCount() - 1;
        ASSERT_TRUE(container->StageAt(premiumLevel)->IsPremium()) << "the container has no premium stage";
        while (container->UpgradeLevel() + 1 < premiumLevel) UpgradesController::UpgradeOnce(container);
        ASSERT_NO_FATAL_FAILURE(Start());
        container_ = UpgradesController::GetUpgradeByType(UpgradeType::PierContainer_L1_D1_N1);
        ASSERT_EQ(container_->UpgradeLevel(), premiumLevel - 1);
        zone_ = World().FindObjectOfType<RewardedVideoPurchaseZoneBehaviour>();
        ASSERT_NE(zone_, nullptr) << "no premium zone was placed";
        ASSERT_TRUE(zone_->Collider() && zone_->Collider()->Enabled());
        ASSERT_NE(PremiumUpgradeWindow::Instance(), nullptr);
        CurrenciesController::Set(Currency::Type::Money, money);
        ASSERT_NO_FATAL_FAILURE(WalkTo(zone_->GetTransform()->Position()));
        Frames(10);
        ASSERT_TRUE(PremiumUpgradeWindow::Instance()->IsPageDisplayed())
            << "standing in the premium zone did not open its popup";
        Frames(kSecond);
    }
    BaseUpgrade* container_ = nullptr;
    RewardedVideoPurchaseZoneBehaviour* zone_ = nullptr;
};

}  // namespace

TEST_F(UpgradeWindowsPlayTest, StandingOnTheBoothsPadOpensTheWindowAndASpeedStageLengthensTheStride) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UpgradeBoothBehavior* booth = NearestBooth();
    ASSERT_NE(booth, nullptr) << "the first dock has no booth";
    ASSERT_TRUE(booth->GetGameObject()->ActiveInHierarchy());
    const Vector3 spot = PadOf(*booth) + Vector3{3.0f, 0.0f, -3.0f};
    const float before = GroundCoveredByOneSecondDrag(spot);
    ASSERT_GT(before, 1.0f);

    BaseUpgrade* speed = UpgradesController::GetUpgradeByType(UpgradeType::PlayerMoveSpeed);
    ASSERT_EQ(speed->UpgradeLevel(), 0);
    const std::int32_t price = speed->NextStage()->Price();
    CurrenciesController::Set(Currency::Type::Money, price);
    Frames(kSecond);
    EXPECT_TRUE(UIUpgradesWindow::IsUpgradeActive());
    EXPECT_TRUE(booth->IsWarningSignEnabled()) << "the sign does not say an upgrade is affordable";

    // Walking over the pad without stopping opens nothing; standing on it opens the window.
    ASSERT_FALSE(Window()->IsPageDisplayed());
    ASSERT_NO_FATAL_FAILURE(StandOnPad(*booth));
    ASSERT_TRUE(Window()->IsPageDisplayed()) << "standing on the booth's pad did not open the window";
    ASSERT_EQ(Window()->Rows().size(), 3u);
    UpgradeUIPanel* row = Row(UpgradeType::PlayerMoveSpeed);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsBuyButtonActive());
    // The rod costs more than the purse holds: its button shows it.
    EXPECT_FALSE(Row(UpgradeType::PlayerFishing)->IsBuyButtonActive());
    // The rows fade in (the recording stops then, before the placement advert covers the screen).
    Frames(kSecond * 3 / 4);
    if (std::getenv("HF_RECORD_UPGRADES_WINDOW")) {
        game_->Quit();  // writes the recording
        return;
    }

    Tap(row->BuyButton());
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(speed->UpgradeLevel(), 1);
    EXPECT_FALSE(Window()->IsPageDisplayed()) << "the window stays over the camera shot";
    EXPECT_TRUE(TutorialCamera::IsActive()) << "no camera shot of the player after the purchase";
    // The shot shows the bought stage's note over the player.
    const auto* bought = dynamic_cast<const AbstractPlayerUpgradeStage*>(speed->StageAt(1));
    ASSERT_NE(bought, nullptr);
    const auto noteShown = [&] {
        bool found = false;
        World().FindAll([&](engine::GameObject* o) {
            if (auto* note = o->GetComponent<FloatingTextUpgradesBehaviour>())
                found = found || note->Text() == bought->UpgradeMessage();
            return false;
        });
        return found;
    };
    game_->RunHeadless(kSecond * 3, noteShown);
    EXPECT_TRUE(noteShown()) << "no \"" << bought->UpgradeMessage() << "\" over the player";
    ASSERT_NO_FATAL_FAILURE(UntilTheCameraIsBack());
    EXPECT_FALSE(UIUpgradesWindow::IsUpgradeActive());
    Frames(kSecond);
    EXPECT_FALSE(booth->IsWarningSignEnabled());

    const float after = GroundCoveredByOneSecondDrag(spot);
    // Longer by the stage's own factor (4.5 against 4 units a second).
    const auto* stage0 = dynamic_cast<const AbstractPlayerUpgradeStage*>(speed->StageAt(0));
    const auto* stage1 = dynamic_cast<const AbstractPlayerUpgradeStage*>(speed->StageAt(1));
    ASSERT_TRUE(stage0 && stage1);
    EXPECT_GT(after, before * 1.05f) << "before " << before << ", after " << after;
    EXPECT_NEAR(after / before, stage1->Value() / stage0->Value(), 0.05f) << "before " << before << ", after " << after;
    // Leaving the pad and coming back opens it once more.
    ASSERT_NO_FATAL_FAILURE(StandOnPad(*booth));
    EXPECT_TRUE(Window()->IsPageDisplayed());
}

// Impatient taps on a row's video button while its video plays buy one stage, for no money.
TEST_F(UpgradeWindowsPlayTest, ARowsVideoButtonBuysOneStageHoweverOftenItIsTapped) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UpgradeBoothBehavior* booth = NearestBooth();
    ASSERT_NE(booth, nullptr);
    CurrenciesController::Set(Currency::Type::Money, 0);
    ASSERT_NO_FATAL_FAILURE(StandOnPad(*booth));
    ASSERT_TRUE(Window()->IsPageDisplayed());
    Frames(kSecond);
    UpgradeUIPanel* row = Row(UpgradeType::PlayerCapacity);
    ASSERT_NE(row, nullptr);
    engine::Button* video = row->adsButtonObject.Get();
    ASSERT_TRUE(video->GetGameObject()->ActiveInHierarchy()) << "the player-upgrade video is not offered";
    BaseUpgrade* capacity = row->Upgrade();
    const int advertsBefore = Adverts(kPlayerUpgradeAdvert);

    Tap(video);
    EXPECT_TRUE(AdsManager::IsRewardedVideoShowing());
    EXPECT_FALSE(video->Interactable()) << "the video button takes taps while its video plays";
    Tap(video);
    Tap(video);
    EXPECT_EQ(Adverts(kPlayerUpgradeAdvert), advertsBefore + 1);
    EXPECT_EQ(capacity->UpgradeLevel(), 0) << "bought before the video ended";

    game_->RunHeadless(kSecond * 6, [] { return !AdsManager::IsRewardedVideoShowing(); });
    EXPECT_EQ(capacity->UpgradeLevel(), 1);
    EXPECT_EQ(Money(), 0);
    ASSERT_NO_FATAL_FAILURE(UntilTheCameraIsBack());
    Frames(kSecond * 2);
    EXPECT_EQ(capacity->UpgradeLevel(), 1);
    EXPECT_EQ(Adverts(kPlayerUpgradeAdvert), advertsBefore + 1);
}

// The first container's large stage bought, the zone in its place sells the premium container:
// standing in it opens the popup, the video buys the stage once and the zone goes.
TEST_F(UpgradeWindowsPlayTest, APremiumZoneOpensItsPopupAndOneVideoBuysTheStageOnce) {
    ASSERT_NO_FATAL_FAILURE(StandInThePremiumZone(1000));
    BaseUpgrade* container = container_;
    RewardedVideoPurchaseZoneBehaviour* zone = zone_;
    PremiumUpgradeWindow* popup = PremiumUpgradeWindow::Instance();
    const int premiumLevel = container->UpgradesCount() - 1;
    EXPECT_EQ(popup->TargetUpgrade(), container);
    EXPECT_EQ(popup->previewImage->Sprite(), container->StageAt(premiumLevel)->PremiumPreviewSprite());
    EXPECT_EQ(popup->priceText->GetText(), "3K");
    // Short of the price: the money button shows it and does nothing.
    EXPECT_EQ(popup->buttonImage->Sprite(), popup->buttonDisableSprite);
    Tap(popup->buttonImage->GetComponent<engine::Button>());
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(container->UpgradeLevel(), premiumLevel - 1);

    ASSERT_TRUE(popup->IsAdButtonShown());
    const int advertsBefore = Adverts(kPremiumAdvert);
    Tap(popup->adButton.Get());
    EXPECT_FALSE(popup->adButton->Interactable()) << "the video button takes taps while its video plays";
    Tap(popup->adButton.Get());
    EXPECT_EQ(Adverts(kPremiumAdvert), advertsBefore + 1);
    game_->RunHeadless(kSecond * 6, [] { return !AdsManager::IsRewardedVideoShowing(); });
    Frames(kSecond);
    EXPECT_EQ(container->UpgradeLevel(), premiumLevel);
    EXPECT_EQ(Money(), 1000);
    EXPECT_FALSE(popup->IsPageDisplayed());
    EXPECT_FALSE(zone->GetGameObject()->ActiveSelf()) << "the premium zone stays after its sale";
    Frames(kSecond * 2);
    EXPECT_EQ(container->UpgradeLevel(), premiumLevel);
    EXPECT_EQ(Adverts(kPremiumAdvert), advertsBefore + 1);

    // Kept over a restart.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::PierContainer_L1_D1_N1)->UpgradeLevel(), premiumLevel);
}

// The tutorial's way in: the booth's pad opens the window pointing at one row, the purse topped
// up to its price and no way out but buying it; the placement advert follows the opening.
TEST_F(UpgradeWindowsPlayTest, AGuidedOpeningPointsAtItsRowAndPaysTheDifference) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UpgradeBoothBehavior* booth = NearestBooth();
    ASSERT_NE(booth, nullptr);
    CurrenciesController::Set(Currency::Type::Money, 10);
    booth->Entrance()->SetTutorial(UpgradeType::PlayerCapacity);
    const int placementsBefore = Adverts(UIUpgradesWindow::PLACEMENT_AD);
    ASSERT_NO_FATAL_FAILURE(StandOnPad(*booth));
    ASSERT_TRUE(Window()->IsPageDisplayed());
    Frames(5);
    UpgradeUIPanel* row = Row(UpgradeType::PlayerCapacity);
    ASSERT_NE(row, nullptr);
    const std::int32_t price = row->NextPrice();
    ASSERT_GT(price, 10);
    EXPECT_EQ(Money(), price) << "the purse is not topped up to the row's price";
    EXPECT_EQ(Window()->TutorPanel(), row);
    EXPECT_FALSE(Window()->closeButton->GetGameObject()->ActiveSelf());
    // The row's button stands above the dimming, the arrow on it.
    EXPECT_EQ(row->GetBuyButtonRect()->GetTransform()->Parent(), Window()->tutorButtonParent->GetTransform());
    EXPECT_EQ(Window()->tutorArrow->AnchoredPosition(), row->GetBuyButtonRect()->AnchoredPosition());
    EXPECT_TRUE(row->IsBuyButtonActive());
    Frames(kSecond * 2);
    EXPECT_EQ(Adverts(UIUpgradesWindow::PLACEMENT_AD), placementsBefore + 1);
    game_->RunHeadless(kSecond * 10, [] { return !AdsManager::IsRewardedVideoShowing(); });

    Tap(row->BuyButton());
    EXPECT_EQ(row->Upgrade()->UpgradeLevel(), 1);
    EXPECT_EQ(Money(), 0);
    ASSERT_NO_FATAL_FAILURE(UntilTheCameraIsBack());
    // Guided mode ends with the shot: the button is back in its row, the window plain again.
    EXPECT_FALSE(Window()->IsTutor());
    EXPECT_NE(row->GetBuyButtonRect()->GetTransform()->Parent(), Window()->tutorButtonParent->GetTransform());
    EXPECT_FALSE(Window()->tutorButtonParent->GetGameObject()->ActiveSelf());
    WalkTo(PadOf(*booth) + Vector3{3.0f, 0.0f, -3.0f});
    ASSERT_NO_FATAL_FAILURE(StandOnPad(*booth));
    EXPECT_TRUE(Window()->IsPageDisplayed());
    EXPECT_TRUE(Window()->closeButton->GetGameObject()->ActiveSelf());
}

// Bought for money: the price once, however often the button is tapped as the popup goes.
TEST_F(UpgradeWindowsPlayTest, APremiumStageBoughtForMoneyTakesItsPriceOnce) {
    ASSERT_NO_FATAL_FAILURE(StandInThePremiumZone(3500));
    PremiumUpgradeWindow* popup = PremiumUpgradeWindow::Instance();
    const int premiumLevel = container_->UpgradesCount() - 1;
    ASSERT_EQ(container_->StageAt(premiumLevel)->Price(), 3000);
    EXPECT_EQ(popup->buttonImage->Sprite(), popup->buttonActiveSprite);
    engine::Button* buy = popup->buttonImage->GetComponent<engine::Button>();
    Tap(buy);
    Tap(buy);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(container_->UpgradeLevel(), premiumLevel);
    Frames(kSecond);
    EXPECT_FALSE(popup->IsPageDisplayed());
    EXPECT_FALSE(zone_->GetGameObject()->ActiveSelf()) << "the premium zone stays after its sale";
    EXPECT_EQ(Money(), 500);
}
