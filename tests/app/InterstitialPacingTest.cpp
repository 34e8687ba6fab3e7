// The interstitial pacing over a long headless run with the desktop kits: the moments the
// remote variables set, the kit's interstitial drawn over the game, none while a rewarded video
// or a window is open, and none while the application is in the background.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/bridge/AndroidHost.h"
#include "engine/core/Time.h"
#include "framework/core/Event.h"
#include "framework/ui/UIController.h"
#include "game/hud/SettingsPanelUI.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::AdsManager;

constexpr int kSecond = 60;
constexpr int kFirst = 70;     // the remote first delay, in seconds
constexpr int kInterval = 45;  // the remote interval
constexpr double kFrame = 1.0 / 60;

class InterstitialPacingTest : public test_support::HeadlessGameTest {
protected:
    void Configure(app::AppOptions& o) override {
        const auto file = root_ / "remote.json";
        std::ofstream(file) << "{\"I_FIRST_IS\": " << kFirst << ", \"I_IS_TIMER\": " << kInterval << "}";
        o.remoteConfig = file.string();
    }
    void Listen() {
        shown_ = AdsManager::OnInterstitialDisplayedEvent.Connect([this] {
            times_.push_back(engine::Time::TimeAsDouble());
            EXPECT_TRUE(Brightwell::AdsManager::NoWindowIsOpen()) << "an interstitial over a window";
        });
        hidden_ = AdsManager::OnInterstitialHiddenEvent.Connect([this] {
            hiddenTimes_.push_back(engine::Time::TimeAsDouble());
        });
        notices_ = AdsManager::OnInterstitialWillBeShown.Connect([this] {
            noticeTimes_.push_back(engine::Time::TimeAsDouble());
        });
    }
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }

    static kits::oriel::OrielKitStandIn& AdvertisingKit() {
        auto* kit = dynamic_cast<kits::oriel::OrielKitStandIn*>(&kits::oriel::OrielKit::Advertising());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    // Plays until the due interstitial has come and gone.
    void PlayThroughNext() {
        const size_t hidden = hiddenTimes_.size();
        game_->RunHeadless(kSecond * 600, [&] { return hiddenTimes_.size() > hidden; });
        ASSERT_GT(hiddenTimes_.size(), hidden) << "no interstitial came";
    }

    std::vector<double> times_, hiddenTimes_, noticeTimes_;
    Brightwell::Connection shown_, hidden_, notices_;
};

TEST_F(InterstitialPacingTest, TheRemoteDelaysSetEveryMomentAndARewardedVideoHoldsTheDueOneBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Listen();
    ASSERT_FLOAT_EQ(AdsManager::InterstitialFirstDelay(), kFirst);
    ASSERT_FLOAT_EQ(AdsManager::InterstitialDelay(), kInterval);
    const double firstDue = AdsManager::NextInterstitialTime();
    ASSERT_GT(firstDue, engine::Time::TimeAsDouble()) << "the first one came during the loading";

    // Six minutes of play: the first at its delay, then one each interval after the last one
    // closed; the kit's interstitial covers the game while it is open.
    // The kit's events reach the facade through its main-thread queue, a frame after the kit
    // drew or took away its cover: one frame apart at each end, no more.
    int coveredFrames = 0, mismatchedFrames = 0;
    for (int f = 0; f < kSecond * 360; ++f) {
        Frames(1);
        const bool open = times_.size() > hiddenTimes_.size();
        coveredFrames += AdvertisingKit().IsInterstitialShowing();
        mismatchedFrames += open != AdvertisingKit().IsInterstitialShowing();
    }
    EXPECT_GT(coveredFrames, 0);
    EXPECT_LE(mismatchedFrames, 2 * static_cast<int>(times_.size()));
    ASSERT_GE(times_.size(), 6u);
    EXPECT_NEAR(times_[0], firstDue, 3 * kFrame);
    for (size_t i = 1; i < times_.size(); ++i) EXPECT_NEAR(times_[i] - hiddenTimes_[i - 1], kInterval, 3 * kFrame) << i;
    EXPECT_EQ(AdsManager::InterstitialsShown(), static_cast<int>(times_.size()));
    // One notice 15 s ahead of each.
    ASSERT_EQ(noticeTimes_.size(), times_.size() + (AdsManager::NextInterstitialTime() - engine::Time::TimeAsDouble() <
                                                    AdsManager::kInterstitialNotice));
    for (size_t i = 0; i < times_.size(); ++i)
        EXPECT_NEAR(times_[i] - noticeTimes_[i], AdsManager::kInterstitialNotice, 3 * kFrame) << i;

    // A rewarded video that runs over the next due moment: the interstitial waits for its end.
    const double due = AdsManager::NextInterstitialTime();
    Frames(static_cast<int>((due - engine::Time::TimeAsDouble() - 5) * kSecond));
    Kit().ScriptAdvert("coin_mfzs", true, kits::AnswerScript::LaterWith(kSecond * 10, kits::AnswerOutcome::Success));
    AdsManager::RewardedVideoName = "rewarded_money";
    int rewards = 0;
    AdsManager::ShowRewardBasedVideo([&rewards](bool) { ++rewards; });
    ASSERT_TRUE(AdsManager::IsRewardedVideoShowing());
    const size_t before = times_.size();
    double videoEnd = 0;
    for (int f = 0; f < kSecond * 12 && !videoEnd; ++f) {
        Frames(1);
        if (!AdsManager::IsRewardedVideoShowing()) videoEnd = engine::Time::TimeAsDouble();
        else EXPECT_EQ(times_.size(), before) << "an interstitial over the rewarded video";
    }
    ASSERT_GT(videoEnd, due) << "the video ended before the due moment";
    EXPECT_EQ(rewards, 1);
    Frames(kSecond * 2);
    ASSERT_EQ(times_.size(), before + 1);
    EXPECT_NEAR(times_.back(), videoEnd, 3 * kFrame);
    // The pacing counts from that late one.
    ASSERT_NO_FATAL_FAILURE(PlayThroughNext());
    Frames(kSecond * (kInterval + 1));
    ASSERT_EQ(times_.size(), before + 2);
    EXPECT_NEAR(times_.back() - hiddenTimes_[before], kInterval, 3 * kFrame);
}

TEST_F(InterstitialPacingTest, APauseHoldsThemAndAnUnpauseWithADelaySetsTheNext) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Listen();
    AdsManager::PauseInterstitial();
    Frames(kSecond * (kFirst + 10));
    EXPECT_TRUE(times_.empty());
    AdsManager::UnpauseInterstitial(3);
    const double from = engine::Time::TimeAsDouble();
    Frames(kSecond * 4);
    ASSERT_EQ(times_.size(), 1u);
    EXPECT_NEAR(times_[0] - from, 3, 3 * kFrame);
}

TEST_F(InterstitialPacingTest, AnOpenWindowHoldsTheDueOneBackUntilItCloses) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Listen();
    ASSERT_TRUE(AdsManager::NoWindowIsOpen()) << "a window is open over the game screen at the start";
    const double due = AdsManager::NextInterstitialTime();
    Frames(static_cast<int>((due - engine::Time::TimeAsDouble() - 2) * kSecond));
    Brightwell::UIController::ShowPage<Brightwell::HarborFalcon::SettingsPanelUI>();
    Frames(kSecond * 10);
    EXPECT_TRUE(times_.empty()) << "an interstitial over the settings window";
    EXPECT_FALSE(AdvertisingKit().IsInterstitialShowing());
    // Closed as a player closes it.
    auto* page = Brightwell::UIController::GetPage<Brightwell::HarborFalcon::SettingsPanelUI>();
    ASSERT_NE(page, nullptr);
    Tap(page->closeBut.Get());
    double closed = 0;
    for (int f = 0; f < kSecond * 2 && !closed; ++f) {
        Frames(1);
        if (AdsManager::NoWindowIsOpen()) closed = engine::Time::TimeAsDouble();
    }
    ASSERT_GT(closed, 0) << "the settings window never closed";
    Frames(kSecond);
    ASSERT_EQ(times_.size(), 1u);
    EXPECT_NEAR(times_[0], closed, 3 * kFrame);
}

TEST_F(InterstitialPacingTest, TimeInTheBackgroundHoldsThePacingAndMovesTheDueMomentOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Listen();
    const double due = AdsManager::NextInterstitialTime();
    const double before = due - engine::Time::TimeAsDouble();
    ASSERT_GT(before, 20);
    // The window loses its focus 10 s before the due moment and gets it back 20 s later: the
    // frames run on meanwhile, as they do on desktop.
    Frames(static_cast<int>((before - 10) * kSecond));
    game_->ApplicationFocus(false);
    ASSERT_TRUE(AdsManager::IsApplicationPaused());
    Frames(kSecond * 20);
    EXPECT_TRUE(times_.empty()) << "an interstitial in the background";
    EXPECT_TRUE(noticeTimes_.empty() || noticeTimes_[0] < due - 10) << "a notice in the background";
    game_->ApplicationFocus(true);
    EXPECT_FALSE(AdsManager::IsApplicationPaused());
    EXPECT_NEAR(AdsManager::NextInterstitialTime(), due + 20, 2 * kFrame);
    // The 10 s that were left are left again.
    Frames(kSecond * 9);
    EXPECT_TRUE(times_.empty());
    Frames(kSecond * 2);
    ASSERT_EQ(times_.size(), 1u);
    EXPECT_NEAR(times_[0], due + 20, 3 * kFrame);
}

}  // namespace
