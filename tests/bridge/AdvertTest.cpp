#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/KitEvents.h"
#include "bridge/ad/ADManager.h"
#include "bridge/kptool/AdManager.h"
#include "bridge/kptool/CallActivity.h"
#include "engine/audio/AudioListener.h"
#include "engine/storage/Prefs.h"

using bridge_test::BridgeTest;
using bridge_test::kDt;
using bridge_test::KitEvent;
using bridge_test::StatisticsEvents;
using bridge_test::TextArgs;
using kits::AnswerOutcome;
using kits::AnswerScript;
using KPTOOL::AdManager;
using KPTOOL::ADNAME;

namespace {

class AdvertTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        engine::Prefs::ResetForTests(kits_test::TestFolder());  // the ad-debug preference lives there
    }
    void TearDown() override {
        BridgeTest::TearDown();
        engine::Prefs::ResetForTests({});
    }
    // The rewarded front as game code calls it; each answer is appended.
    void OpenRewarded(ADNAME name) {
        AdManager::Instance().OpenAd(name, [this](bool ok) { grants.push_back(ok); });
    }
    Kp::ADManager& Kit() { return *Kp::ADManager::Instance(); }
    static std::string Answer(const std::string& position, int adResult) {
        return R"({"adName":")" + position + R"(","adResult":)" + std::to_string(adResult) + "}";
    }

    std::vector<bool> grants;
};

TEST(AdName, TheRewardTableIsExactAndCaseSensitive) {
    const std::pair<const char*, ADNAME> cases[] = {
        {"rewarded_money", ADNAME::coin_mfzs},
        {"rewarded_upgrade_speed", ADNAME::level_up_mfzs},
        {"rewarded_upgrade_capacity", ADNAME::level_up_mfzs},
        {"rewarded_upgrade_fishing", ADNAME::level_up_mfzs},
        {"rewarded_seagull", ADNAME::level_win_mfzs},
        {"rewarded_hoverboard", ADNAME::fast_mfzs},
        {"rewarded_workers_rush", ADNAME::level_fail_mfzs},
        {"rewarded_ship", ADNAME::add_energy_mfzs},
        {"rewarded_experience", ADNAME::double_mfzs},
        {"premium_container_w2_02", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_container_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_container_02", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_shef_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_fishing", ADNAME::mission_mfzs},
        {"rewarded_fishing_hook", ADNAME::pass_mfzs},
        {"rewarded_haishangbaoguo", ADNAME::gift_mfzs},
        // Everything else is NONE: case, padding, the prefix the one odd name lacks.
        {"Rewarded_money", ADNAME::NONE},
        {"REWARDED_MONEY", ADNAME::NONE},
        {"rewarded_money ", ADNAME::NONE},
        {"", ADNAME::NONE},
        {"rewarded_premium_container_w2_02", ADNAME::NONE},
        {"rewarded_chest", ADNAME::box_mfzs},
        {"rewarded_coffee", ADNAME::add_energy_mfzs},
        {"rewarded_fishing_hooks", ADNAME::pass_mfzs},
        {"rewarded_premium_converter_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_market_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_market_02", ADNAME::upgrade_dj_mfzs},
        {"premium_container_w2_01", ADNAME::upgrade_dj_mfzs},
        {"premium_converter_w2_01", ADNAME::upgrade_dj_mfzs},
        {"premium_market_w2_01", ADNAME::upgrade_dj_mfzs},
        {"premium_market_w2_02", ADNAME::upgrade_dj_mfzs},
        {"premium_shef_w2_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_converter_w2_01", ADNAME::NONE},
        {"coin_mfzs", ADNAME::NONE},
    };
    for (const auto& [reward, position] : cases) EXPECT_EQ(AdManager::AdName(reward), position) << '"' << reward << '"';
}

TEST(AdName, PositionNamesAreTheMembersNames) {
    EXPECT_EQ(KPTOOL::PositionName(ADNAME::banner), "banner");
    EXPECT_EQ(KPTOOL::PositionName(ADNAME::active_plaqueA), "active_plaqueA");
    EXPECT_EQ(KPTOOL::PositionName(ADNAME::sign_mfzs), "sign_mfzs");
    EXPECT_EQ(KPTOOL::PositionName(ADNAME::NONE), "NONE");
    EXPECT_EQ(static_cast<int>(ADNAME::NONE), 24);
}

TEST_F(AdvertTest, AReadyPositionIsCachedForTheRunAndEveryTrueAnswerSendsTheEvent) {
    kit->ScriptAdvert("level_fail_mfzs", false);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::home_mfzs));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(AdManager::Instance().IsAdReady(ADNAME::level_fail_mfzs));

    // Asked once for the ready one, every time for the other.
    EXPECT_EQ(TextArgs(*kit, "isAdReady"),
              (std::vector<std::string>{"home_mfzs", "level_fail_mfzs", "level_fail_mfzs"}));
    const KitEvent ready{"ad_video_ready", {{"ad_pos", "home_mfzs"}}};
    EXPECT_EQ(StatisticsEvents(*kit), (std::vector<KitEvent>{ready, ready, ready}));
    // The cache stays true even when the kit changes its mind.
    kit->ScriptAdvert("home_mfzs", false);
    EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::home_mfzs));
}

TEST_F(AdvertTest, OneAnswerRunsTheCallbackOnceAndPausesTheListenerOnlyUntilThen) {
    kit->ScriptAnswer("openAd", AnswerScript::LaterWith(3, AnswerOutcome::Success));
    OpenRewarded(ADNAME::coin_mfzs);
    EXPECT_TRUE(grants.empty());  // the answer comes on a later frame
    EXPECT_TRUE(engine::AudioListener::Pause());
    EXPECT_EQ(TextArgs(*kit, "closeAd"), std::vector<std::string>{"load_msg"});  // the native advert goes first

    ASSERT_TRUE(world.StepUntil([&] { return !grants.empty(); }, 10, kDt));
    EXPECT_EQ(grants, std::vector<bool>{true});
    EXPECT_FALSE(engine::AudioListener::Pause());

    // The same answer again has no one waiting.
    world.SendMessage("ADManager", "VideoCallBack", Answer("coin_mfzs", 0));
    world.StepFrames(2, kDt);
    EXPECT_EQ(grants, std::vector<bool>{true});
}

TEST_F(AdvertTest, TwoOpensBeforeTheAnswerBothRunOnTheFirstAnswer) {
    kit->ScriptAnswer("openAd", AnswerScript::LaterWith(4, AnswerOutcome::Success));
    int first = 0, second = 0;
    AdManager::Instance().OpenAd(ADNAME::home_mfzs, [&](bool ok) { first += ok; });
    world.Step(kDt);
    AdManager::Instance().OpenAd(ADNAME::home_mfzs, [&](bool ok) { second += ok; });
    EXPECT_EQ(kit->CallCount("openAd"), 2);

    // The first open's answer arrives a frame before the second's and runs both.
    ASSERT_TRUE(world.StepUntil([&] { return first > 0; }, 10, kDt));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Kit().HasCallBack("home_mfzs"));
    EXPECT_FALSE(engine::AudioListener::Pause());
    world.StepFrames(3, kDt);  // the second answer finds nothing waiting
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdvertTest, NotReadyAnswersFalseAtOnceAndOpensNothing) {
    kit->ScriptAdvert("coin_mfzs", false);
    OpenRewarded(ADNAME::coin_mfzs);
    EXPECT_EQ(grants, std::vector<bool>{false});
    EXPECT_EQ(kit->CallCount("openAd"), 0);
    EXPECT_FALSE(engine::AudioListener::Pause());

    // Ready once (cached at the front), not ready at the kit now: the kit manager answers
    // NotReady at once, before anything is sent.
    kit->ScriptAdvert("home_mfzs", true);
    ASSERT_TRUE(AdManager::Instance().IsAdReady(ADNAME::home_mfzs));
    kit->ScriptAdvert("home_mfzs", false);
    OpenRewarded(ADNAME::home_mfzs);
    EXPECT_EQ(grants, (std::vector<bool>{false, false}));
    EXPECT_EQ(kit->CallCount("openAd"), 0);
}

TEST_F(AdvertTest, TheBannerIsSentWhenNotReadyWithoutCallbackOrPause) {
    kit->ScriptAdvert("banner", false);
    kit->ScriptAdvert("game_win", false);
    AdManager::Instance().OpenAd(ADNAME::banner);
    AdManager::Instance().OpenAd(ADNAME::game_win);  // another placement that is not ready is not sent

    EXPECT_EQ(TextArgs(*kit, "isAdReady"), (std::vector<std::string>{"banner", "game_win"}));
    EXPECT_EQ(TextArgs(*kit, "openAd"), std::vector<std::string>{"banner"});
    EXPECT_FALSE(Kit().HasCallBack("banner"));
    EXPECT_FALSE(engine::AudioListener::Pause());
}

TEST_F(AdvertTest, EvaluationModeAnswersTrueAtOnceAndShowsNothing) {
    UseKitJson(R"({"hostFlags": {"IsPingCe": true}, "adverts": {"ready": false}})");
    OpenRewarded(ADNAME::coin_mfzs);
    EXPECT_EQ(grants, std::vector<bool>{true});  // before OpenAd returned
    EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::double_mfzs));
    AdManager::Instance().OpenAd(ADNAME::banner);

    EXPECT_EQ(TextArgs(*kit, "closeAd"), std::vector<std::string>{"load_msg"});
    EXPECT_EQ(kit->CallCount("isAdReady"), 0);
    EXPECT_EQ(kit->CallCount("openAd"), 0);
    EXPECT_FALSE(engine::AudioListener::Pause());
}

TEST_F(AdvertTest, TheDebugMenuAloneIsNotEvaluationMode) {
    UseKitJson(R"({"hostFlags": {"ISDEBGMENU": true}, "adverts": {"ready": false}})");
    OpenRewarded(ADNAME::coin_mfzs);
    EXPECT_EQ(grants, std::vector<bool>{false});
    // With the debug-video preference set too, it is.
    KPTOOL::CallActivity::SetAdVideo(true);
    OpenRewarded(ADNAME::coin_mfzs);
    EXPECT_EQ(grants, (std::vector<bool>{false, true}));
}

// The answers a waiting rewarded callback can get, fed straight to the handler; the kit's own
// answer is held back far beyond the test.
TEST_F(AdvertTest, VideoCallBackDecodesTheResultAndIgnoresWhatItCannotRead) {
    kit->ScriptAnswer("openAd", AnswerScript::LaterWith(100000, AnswerOutcome::Success));
    struct Case {
        std::string answer;
        std::vector<bool> grants;  // empty: ignored, the callback keeps waiting
    };
    const Case cases[] = {
        {Answer("sign_mfzs", 0), {true}},
        {Answer("sign_mfzs", 1), {false}},
        {Answer("sign_mfzs", 5), {false}},  // an unknown result is NotReady
        {Answer("sign_mfzs", -1), {false}},
        {R"({"adName":"sign_mfzs"})", {false}},  // adResult defaults to 1, Failed
        {R"({"adName":"sign_mfzs","adResult":0,"extra":[1,{"x":2}]})", {true}},
        {Answer("other_mfzs", 0), {}},                             // someone else's answer
        {R"({"adName":"sign_mfzs","adResult":0}#1#2#3#4#5)", {}},  // six "#" pieces
        {"a#b#c#d#e", {}},                                         // five pieces, read as JSON, which it is not
        {R"({"adName":"sign_mfzs","adResult":"0"})", {false}},     // a text result keeps the default
        {"", {}},                                                  // a blank answer is a fresh record for no position
        {"not json at all", {}},
        {R"(["adName","sign_mfzs"])", {}},
    };
    for (const Case& c : cases) {
        grants.clear();
        Kit().callFunDt.clear();
        OpenRewarded(ADNAME::sign_mfzs);
        Kit().VideoCallBack(c.answer);
        EXPECT_EQ(grants, c.grants) << c.answer;
        EXPECT_EQ(Kit().HasCallBack("sign_mfzs"), c.grants.empty()) << c.answer;
    }
}

TEST_F(AdvertTest, TheListenerGoesBackToTheStateRememberedBeforeTheAdvert) {
    kit->ScriptAnswer("openAd", AnswerScript::LaterWith(2, AnswerOutcome::Failure));
    // Paused by someone else before the advert: the open does not remember anything, and the
    // remembered state starts as paused, so the listener stays paused after the answer.
    engine::AudioListener::SetPause(true);
    OpenRewarded(ADNAME::fast_mfzs);
    ASSERT_TRUE(world.StepUntil([&] { return !grants.empty(); }, 10, kDt));
    EXPECT_EQ(grants, std::vector<bool>{false});  // a failed advert grants nothing
    EXPECT_TRUE(engine::AudioListener::Pause());

    // Playing before: paused while the advert is open, playing after, even when it failed.
    engine::AudioListener::SetPause(false);
    grants.clear();
    OpenRewarded(ADNAME::fast_mfzs);
    EXPECT_TRUE(engine::AudioListener::Pause());
    ASSERT_TRUE(world.StepUntil([&] { return !grants.empty(); }, 10, kDt));
    EXPECT_FALSE(engine::AudioListener::Pause());

    // An answer for a position nobody waits for leaves the sound alone.
    engine::AudioListener::SetPause(true);
    Kit().VideoCallBack(Answer("fast_mfzs", 0));
    EXPECT_TRUE(engine::AudioListener::Pause());
}

TEST_F(AdvertTest, StartAnswersAndSplashAnswersReachTheirListeners) {
    std::vector<std::string> started;
    Kit().AddPlayCallBackFun("pass_mfzs", [&](bool play, const std::string& name) {
        started.push_back((play ? "true:" : "false:") + name);
    });
    for (const char* answer : {"", "nohash", "true#other", "True#pass_mfzs", "true#pass_mfzs"}) Kit().AdStart(answer);
    EXPECT_EQ(started, std::vector<std::string>{"false:pass_mfzs"});  // "True" is not "true"; then it is gone

    std::vector<std::string> splash;
    Kit().SetCoolSplashCallBack([&](std::int32_t s, const std::string& info) {
        splash.push_back(std::to_string(s) + info);
    });
    for (const char* answer : {"0#a", "Show#b", "1#c", "2", "Loading#x", "OpenSuccess", "OpenFail#e#f", "Other#z", " "})
        Kit().CoolSplashCallBack(answer);
    EXPECT_EQ(splash, (std::vector<std::string>{"0a", "0", "1c", "2", "3", "4", "5e#f"}));
}

}  // namespace
