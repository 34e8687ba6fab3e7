// The reward window of the running game, opened the way its offers open it and tapped where its
// buttons are drawn: the sea parcel with its placement advert and late lose line, the tutorial
// form that grants without a video, and one window serving one offer kind after another.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/KitEvents.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SuggestedVideos.h"

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::UIController;
using Brightwell::HarborFalcon::UIGame;

constexpr int kSecond = 60;
constexpr const char* kParcelAdvert = "gift_mfzs";
constexpr const char* kPlacementAdvert = "active_plaqueA";

class RewardWindowPlayTest : public test_support::HeadlessGameTest {
protected:
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static int Opened(const std::string& position) {
        int n = 0;
        for (const std::string& p : bridge_test::TextArgs(Kit(), "openAd")) n += p == position;
        return n;
    }
    static std::vector<std::string> Suggested() { return test_support::SuggestedVideos(); }
    static UIRewardWindow& Window() {
        UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
    static bool LoseShown() { return Shown(Window().loseText->GetGameObject()); }
    static engine::Button* CloseButton() { return Window().closeButtonObject->GetComponent<engine::Button>(); }
};

// The sea parcel holds its lose line back for 1.5 s and asks for the placement advert after
// 1.25 s, whether or not the window is still open then.
TEST_F(RewardWindowPlayTest, TheSeaParcelShowsItsLoseLateAndOpensItsPlacementAdvertEvenWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const bool closeAtOnce : {false, true}) {
        SCOPED_TRACE(closeAtOnce ? "closed at once" : "left open");
        engine::LogCapture log;
        const int placements = Opened(kPlacementAdvert);
        UIGame::Instance()->OnHaiShangButtonClicked();
        EXPECT_TRUE(log.Contains(UIGame::SEA_PARCEL_LOG));
        UIRewardWindow& window = Window();
        ASSERT_TRUE(window.IsPageDisplayed());
        EXPECT_EQ(window.Type(), RVType::HaiShangBaoGuo);
        EXPECT_FALSE(LoseShown());
        Frames(kSecond / 2);
        if (closeAtOnce) Tap(CloseButton());
        Frames(kSecond * 7 / 10);  // 1.2 s in
        EXPECT_EQ(Opened(kPlacementAdvert), placements);
        Frames(kSecond / 10);  // 1.3 s
        EXPECT_EQ(Opened(kPlacementAdvert), placements + 1);
        EXPECT_FALSE(LoseShown());
        Frames(kSecond / 4);  // 1.55 s
        EXPECT_EQ(LoseShown(), !closeAtOnce);
        EXPECT_EQ(window.IsPageDisplayed(), !closeAtOnce);
        if (!closeAtOnce) {
            // It pays as the seagull does.
            const std::int32_t before = CurrenciesController::Get(Currency::Type::Money);
            const int videos = Opened(kParcelAdvert);
            Tap(window.rewardButton.Get());
            EXPECT_EQ(Opened(kParcelAdvert), videos + 1);
            Frames(kSecond * 4);
            EXPECT_FALSE(window.IsPageDisplayed());
            EXPECT_GE(CurrenciesController::Get(Currency::Type::Money) - before, 100);
        }
        Frames(kSecond);
    }
}

// In tutorial mode nothing offers to close or to lose, no video is suggested, and the button
// grants at once without a video.
TEST_F(RewardWindowPlayTest, ATutorialWindowGrantsAtOnceWithoutAVideoAndCannotBeClosed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIRewardWindow& window = Window();
    int granted = 0, closed = 0;
    const size_t suggested = Suggested().size();
    window.InitialiseAndActivate(
        RVType::Fishing, true, 300, [&] { ++closed; }, [&] { ++granted; }, {});
    Frames(kSecond / 2);
    ASSERT_TRUE(window.IsPageDisplayed());
    EXPECT_FALSE(Shown(window.adButtonInfo.Get()));
    EXPECT_TRUE(Shown(window.tutorButtonInfo.Get()));
    EXPECT_FALSE(LoseShown());
    EXPECT_FALSE(Shown(window.closeButtonObject.Get()));
    EXPECT_EQ(Suggested().size(), suggested) << "a tutorial window suggested a video";
    EXPECT_EQ(window.ActiveContent()->RewardAmountText()->GetText(), "300");

    // The dimmed screen around the panel takes the tap and closes nothing.
    const engine::Vector2 corner{5, 5};
    engine::Input::InjectPointerDown(corner);
    Frames(1);
    engine::Input::InjectPointerUp(corner);
    Frames(1);
    EXPECT_TRUE(window.IsPageDisplayed());
    EXPECT_EQ(closed, 0);

    const int adverts = static_cast<int>(bridge_test::TextArgs(Kit(), "openAd").size());
    Tap(window.rewardButton.Get());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(static_cast<int>(bridge_test::TextArgs(Kit(), "openAd").size()), adverts) << "a video was asked for";
    Tap(window.rewardButton.Get());  // going: no second grant
    Frames(kSecond);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(window.IsPageDisplayed());
}

// One window for every offer: a new kind swaps the block while it is open; the same kind keeps
// it; the full-screen close calls the closing callback and leaves no block behind.
TEST_F(RewardWindowPlayTest, OneWindowServesOneOfferKindAfterAnother) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIRewardWindow& window = Window();
    const size_t suggested = Suggested().size();
    window.InitialiseAndActivate(RVType::Seagull, false, 1500, nullptr, nullptr, {});
    Frames(kSecond / 2);
    const UIRewardWindow::Content* seagull = window.ActiveContent();
    ASSERT_NE(seagull, nullptr);
    EXPECT_EQ(seagull->RewardAmountText()->GetText(), "1.5K");
    EXPECT_TRUE(LoseShown());
    EXPECT_TRUE(Shown(window.closeButtonObject.Get()));

    int closed = 0;
    window.InitialiseAndActivate(RVType::Coffee, false, 0, [&] { ++closed; }, nullptr, {});
    const UIRewardWindow::Content* coffee = window.ActiveContent();
    ASSERT_NE(coffee, nullptr);
    EXPECT_FALSE(Shown(seagull->ContentObject())) << "the seagull's block stays under the coffee's";
    EXPECT_TRUE(Shown(coffee->ContentObject()));
    EXPECT_EQ(coffee->DescriptionText()->GetText(), coffee->Data()->description);
    EXPECT_EQ(window.titleText->GetText(), coffee->Data()->title);
    EXPECT_EQ(window.buttonText->GetText(), coffee->Data()->button);
    EXPECT_EQ(window.loseText->GetText(), coffee->Data()->lose);
    window.InitialiseAndActivate(RVType::Coffee, false, 0, [&] { ++closed; }, nullptr, {});
    EXPECT_TRUE(Shown(coffee->ContentObject()));
    const std::vector<std::string> names = Suggested();
    ASSERT_EQ(names.size(), suggested + 3);
    EXPECT_EQ(names[suggested], "rewarded_seagull");
    EXPECT_EQ(names[suggested + 1], "rewarded_coffee");

    // A kind the window has no block for opens nothing.
    engine::LogCapture log;
    window.InitialiseAndActivate(RVType::MoneyCan, false, 10, nullptr, nullptr, {});
    EXPECT_TRUE(log.ContainsSubstring("no content for offer kind 1"));
    EXPECT_EQ(window.ActiveContent(), coffee);

    const engine::Vector2 corner{5, 5};
    engine::Input::InjectPointerDown(corner);
    Frames(1);
    engine::Input::InjectPointerUp(corner);
    Frames(kSecond);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window.IsPageDisplayed());
    EXPECT_FALSE(Shown(coffee->ContentObject()));
    EXPECT_EQ(window.ActiveContent(), nullptr);
}

}  // namespace
