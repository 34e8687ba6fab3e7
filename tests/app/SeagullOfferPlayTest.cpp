// The seagull that crosses the game screen with a reward, played as a person plays it: a player
// back for a second session (offers wait for two minutes of play) watches it fly in, taps it
// where it is drawn, and taps the reward window's button for the video.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bridge/KitEvents.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/ISeagullOffer.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/save/SaveController.h"
#include "framework/ui/CurrencyCloud.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "game/port/LevelController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "services/console/OrielConsoleController.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::AdsManager;
using Brightwell::Collaborator;
using Brightwell::CurrenciesController;
using Brightwell::CurrenciesHelper;
using Brightwell::Currency;
using Brightwell::CurrencyCloud;
using Brightwell::ISeagullOffer;
using Brightwell::SaveController;
using Brightwell::UIController;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::UIGame;

constexpr int kSecond = 60;
constexpr double kFrame = 1.0 / kSecond + 1e-6;
// The kit's advert position behind the seagull's reward.
constexpr const char* kSeagullAdvert = "level_win_mfzs";

class SeagullOfferPlayTest : public test_support::HeadlessGameTest {
protected:
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }
    static UIGame& Screen() {
        UIGame* page = UIGame::Instance();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static UIRewardWindow& Window() {
        UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static engine::Button* SeagullButton() {
        return Screen().seagullButtonRectTrasnform->GetComponent<engine::Button>();
    }
    static float SeagullX() { return Screen().seagullButtonRectTrasnform->AnchoredPosition().x; }
    static double Now() { return engine::Time::TimeAsDouble(); }
    static int SeagullAdverts() {
        int n = 0;
        for (const std::string& position : bridge_test::TextArgs(Kit(), "openAd")) n += position == kSeagullAdvert;
        return n;
    }

    // A first session long enough for offers, then the game closed and started again.
    void StartReturningPlayer() {
        ASSERT_NO_FATAL_FAILURE(Start());
        Frames(kSecond * (static_cast<int>(LevelController::RV_MIN_GAME_TIME) + 5));
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(LevelController::CanShowRVs()) << "the first session's play time was not kept";
    }

    // The seagull in the air once its first attempt is due, and the window open on its tap.
    void TapFlyingSeagull() {
        ASSERT_TRUE(Until([] { return Screen().IsSeagullFlying(); }, kSecond * 50)) << "no seagull came";
        Frames(kSecond);  // well inside the screen
        Tap(SeagullButton());
        Frames(kSecond / 2);  // the window slides up
        ASSERT_TRUE(Window().IsPageDisplayed()) << "tapping the seagull opened no reward window";
    }
    // The amount the window offers, read off its content block.
    static std::string OfferedAmountText() {
        const UIRewardWindow::Content* content = Window().ActiveContent();
        return content && content->RewardAmountText() ? content->RewardAmountText()->GetText() : "<no amount>";
    }
};

TEST_F(SeagullOfferPlayTest, TheSeagullFliesFortySecondsInAndAWatchedVideoPaysTheSharedAmountOnce) {
    ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
    UIGame& screen = Screen();
    const double due = screen.SeagullLastActivationTime();
    // Forty seconds from the screen's creation, which comes with the game scene early in the boot.
    EXPECT_GE(due, UIGame::SEAGULL_FIRST_COOLDOWN_TIME);
    EXPECT_LE(due, UIGame::SEAGULL_FIRST_COOLDOWN_TIME + 15.0);
    ASSERT_GT(due, Now());

    // Nothing before the attempt, nor in the second between the attempt and the flight.
    ASSERT_TRUE(Until([&] { return Now() > due; }, kSecond * 60));
    EXPECT_FALSE(screen.IsSeagullFlying());
    // Made in the first frame past its time; the next one 80 s after it.
    EXPECT_NEAR(screen.SeagullLastActivationTime() - due, UIGame::SEAGULL_COOLDOWN_TIME, kFrame);
    Frames(kSecond * 9 / 10);
    EXPECT_FALSE(screen.IsSeagullFlying());
    ASSERT_TRUE(Until([&] { return screen.IsSeagullFlying(); }, kSecond / 5));
    // From the left edge to the right one.
    EXPECT_NEAR(SeagullX(), UIGame::SEAGULL_START_POSITION.x, 20.0f);
    Frames(kSecond);
    const float x = SeagullX();
    EXPECT_GT(x, UIGame::SEAGULL_START_POSITION.x + 100.0f);
    EXPECT_LT(x, 0.0f);

    Tap(SeagullButton());
    EXPECT_FALSE(screen.IsSeagullFlying()) << "the seagull flies on after its tap";
    Frames(kSecond / 2);
    UIRewardWindow& window = Window();
    ASSERT_TRUE(window.IsPageDisplayed());
    EXPECT_EQ(window.Type(), RVType::Seagull);
    EXPECT_TRUE(window.ActiveContent()->ContentObject()->ActiveInHierarchy());
    EXPECT_EQ(window.titleText->GetText(), window.ActiveContent()->Data()->title);
    EXPECT_TRUE(window.adButtonInfo->ActiveInHierarchy()) << "the kit has the video: its icon shows";
    EXPECT_TRUE(window.closeButtonObject->ActiveInHierarchy());

    const std::string offered = OfferedAmountText();
    const std::int32_t before = Money();
    const int advertsBefore = SeagullAdverts();
    // An impatient double tap asks for one video.
    Tap(window.rewardButton.Get());
    Tap(window.rewardButton.Get());
    EXPECT_EQ(SeagullAdverts(), advertsBefore + 1);
    EXPECT_TRUE(AdsManager::IsRewardedVideoShowing());
    EXPECT_FALSE(window.rewardButton->Interactable()) << "the button takes taps while its video is out";
    EXPECT_EQ(Money(), before) << "paid before the video ended";

    bool iconsFlew = false;
    for (int i = 0; i < kSecond * 4; ++i) {
        Frames(1);
        iconsFlew = iconsFlew || CurrencyCloud::IconsOut(UIGame::CURRENCY_CLOUD_MONEY_HASH) > 0;
    }
    EXPECT_TRUE(iconsFlew) << "no money icons flew to the counter";
    EXPECT_FALSE(window.IsPageDisplayed()) << "the window stays after its reward";
    const std::int32_t paid = Money() - before;
    // The shared reward amount, rounded as offers are, and the one the window showed.
    EXPECT_GE(paid, 100);
    EXPECT_EQ(LevelController::RoundRVReward(static_cast<float>(paid)), paid);
    EXPECT_EQ(CurrenciesHelper::Format(paid), offered);
    Frames(kSecond * 3);
    EXPECT_EQ(Money(), before + paid) << "paid again later";
}

TEST_F(SeagullOfferPlayTest, AFailedOrMissingVideoPaysNothingAndTheWindowStaysOpenUntilClosed) {
    ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
    ASSERT_NO_FATAL_FAILURE(TapFlyingSeagull());
    UIRewardWindow& window = Window();
    const std::int32_t before = Money();

    for (const kits::AnswerOutcome outcome : {kits::AnswerOutcome::Failure, kits::AnswerOutcome::NotReady}) {
        SCOPED_TRACE(kits::AnswerOutcomeName(outcome));
        Kit().ScriptAdvert(kSeagullAdvert, true, kits::AnswerScript::LaterWith(20, outcome));
        Tap(window.rewardButton.Get());
        Frames(kSecond * 3);
        EXPECT_EQ(Money(), before);
        EXPECT_TRUE(window.IsPageDisplayed()) << "a failed video closed the window";
        EXPECT_FALSE(AdsManager::IsRewardedVideoShowing());
        EXPECT_TRUE(window.rewardButton->Interactable()) << "the button stays dead after a failed video";
    }

    // The player gives up: the window goes and nothing is paid.
    Tap(window.closeButtonObject->GetComponent<engine::Button>());
    Frames(kSecond);
    EXPECT_FALSE(window.IsPageDisplayed());
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(window.ActiveContent(), nullptr);
}

// A refused attempt (too little play, or offers switched off) still uses up its period; a paused
// seagull makes its attempt in the first frame after the pause.
TEST_F(SeagullOfferPlayTest, RefusedAndPausedAttemptsKeepTheEightySecondRhythm) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGame& screen = Screen();
    ASSERT_FALSE(LevelController::CanShowRVs()) << "a new game has offers from the start";
    const double first = screen.SeagullLastActivationTime();
    ASSERT_TRUE(Until([&] { return Now() > first; }, kSecond * 60));
    Frames(kSecond * 2);
    EXPECT_FALSE(screen.IsSeagullFlying()) << "a seagull in a new game's first minute";
    EXPECT_NEAR(screen.SeagullLastActivationTime() - first, UIGame::SEAGULL_COOLDOWN_TIME, kFrame);

    // Enough play for offers, but the developer console has them off: refused as well.
    SaveController::DevAllowRV();
    ASSERT_TRUE(LevelController::CanShowRVs());
    OrielConsoleController::SetEnableRV(false);
    const double second = screen.SeagullLastActivationTime();
    ASSERT_TRUE(Until([&] { return Now() > second; }, kSecond * 90));
    Frames(kSecond * 2);
    EXPECT_FALSE(screen.IsSeagullFlying()) << "the console's offers switch is off";
    OrielConsoleController::SetEnableRV(true);

    // Held back past its time (a camera focus, a level-up): it comes the frame the hold ends.
    ISeagullOffer* offer = Collaborator<ISeagullOffer>::Get();
    ASSERT_NE(offer, nullptr) << "the screen does not answer the seagull's pause";
    offer->SetSeagullPaused(true);
    const double third = screen.SeagullLastActivationTime();
    ASSERT_TRUE(Until([&] { return Now() > third + 5.0; }, kSecond * 90));
    EXPECT_FALSE(screen.IsSeagullFlying());
    EXPECT_DOUBLE_EQ(screen.SeagullLastActivationTime(), third) << "an attempt was made while paused";
    offer->SetSeagullPaused(false);
    const double released = Now();
    Frames(1);
    EXPECT_NEAR(screen.SeagullLastActivationTime() - released, UIGame::SEAGULL_COOLDOWN_TIME, kFrame);
    ASSERT_TRUE(Until([&] { return screen.IsSeagullFlying(); }, kSecond * 2));
    // Flown through unless tapped: gone after its six seconds.
    Frames(kSecond * 6 + 10);
    EXPECT_FALSE(screen.IsSeagullFlying());
}

}  // namespace
