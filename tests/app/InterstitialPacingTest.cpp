// The interstitial pacing over a long headless run: the moments the remote variables set, and
// none while a rewarded video is out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/bridge/AndroidHost.h"
#include "engine/core/Time.h"
#include "framework/core/Event.h"
#include "kits/android/AndroidKitStandIn.h"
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
        shown_ =
            AdsManager::OnInterstitialDisplayed.Connect([this] { times_.push_back(engine::Time::TimeAsDouble()); });
        notices_ = AdsManager::OnInterstitialWillBeShown.Connect([this] {
            noticeTimes_.push_back(engine::Time::TimeAsDouble());
        });
    }
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }

    std::vector<double> times_, noticeTimes_;
    Brightwell::Connection shown_, notices_;
};

TEST_F(InterstitialPacingTest, TheRemoteDelaysSetEveryMomentAndARewardedVideoHoldsTheDueOneBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Listen();
    ASSERT_FLOAT_EQ(AdsManager::InterstitialFirstDelay(), kFirst);
    ASSERT_FLOAT_EQ(AdsManager::InterstitialDelay(), kInterval);
    const double firstDue = AdsManager::NextInterstitialTime();
    ASSERT_GT(firstDue, engine::Time::TimeAsDouble()) << "the first one came during the loading";

    // Five minutes of play: the first at its delay, then one each interval after the last.
    Frames(kSecond * 300);
    ASSERT_GE(times_.size(), 6u);
    EXPECT_NEAR(times_[0], firstDue, 3 * kFrame);
    for (size_t i = 1; i < times_.size(); ++i) EXPECT_NEAR(times_[i] - times_[i - 1], kInterval, 3 * kFrame) << i;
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
    Frames(kSecond * (kInterval + 1));
    ASSERT_EQ(times_.size(), before + 2);
    EXPECT_NEAR(times_.back() - times_[before], kInterval, 3 * kFrame);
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

}  // namespace
