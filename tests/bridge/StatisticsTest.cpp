/*
 * Checks what the statistics calls send to the kit and what they store on the way. The static TJ
 * functions turn game events into a name with text attributes, and the tests read these back from
 * the kit's recorded calls in the order they were sent. The fishing count also passes through the
 * cached preferences and has to survive a reload. The last tests cover the JSON built by TjManager
 * and TjJson, which must stay valid whatever text is put into it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/BridgeTestSupport.h"
#include "bridge/KitEvents.h"
#include "bridge/kptool/TJ.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "bridge/tj/TjJson.h"
#include "bridge/tj/TjManager.h"
#include "engine/storage/Prefs.h"

using bridge_test::BridgeTest;
using bridge_test::KitEvent;
using bridge_test::StatisticsEvents;
using bridge_test::TextArgs;

namespace {

class StatisticsTest : public bridge_test::PrefsBridgeTest {
protected:
    // Rebuilds the list from all calls recorded so far, so a test that needs only the newest
    // events clears the calls first.
    std::vector<KitEvent> Events() const { return StatisticsEvents(*kit); }
};

TEST_F(StatisticsTest, EveryEventHasItsNameAndAttributes) {
    TJ::App_loading_show();
    TJ::App_home_show();
    TJ::Ad_video_ready("home_mfzs");
    TJ::Self_Game_Star_Level(7);
    TJ::Self_Game_Fishing(3, 2);
    TJ::Self_Game_Boat_Upgrade(1);
    TJ::Self_Upgrade_Speed("3_1");
    TJ::Self_Upgrade_Carry("2_2");
    TJ::Self_Upgrade_Hook("5_1");
    TJ::Self_Store_Starter(0);
    TJ::Self_Store_Harbor(4);
    TJ::Self_Store_Gem3(1);
    TJ::Self_Store_Gem8(-2);
    TJ::Self_Store_Gem16(16);
    const std::vector<KitEvent> expected = {
        {"app_loading_show", {}},
        {"app_home_show", {}},
        {"ad_video_ready", {{"ad_pos", "home_mfzs"}}},
        {"self_game", {{"star_level", "7"}}},
        {"self_game", {{"fishing", "3"}, {"hooks", "2"}}},
        {"self_game", {{"boat_upgrade", "1"}}},
        {"self_upgrade", {{"speed", "3_1"}}},
        {"self_upgrade", {{"carry", "2_2"}}},
        {"self_upgrade", {{"hook", "5_1"}}},
        {"self_store", {{"starter", "0"}}},
        {"self_store", {{"harbor", "4"}}},
        {"self_store", {{"gem3", "1"}}},
        {"self_store", {{"gem8", "-2"}}},
        {"self_store", {{"gem16", "16"}}},
    };
    // Comparing whole lists catches a missing, extra or misplaced event as well as a wrong
    // attribute.
    EXPECT_EQ(Events(), expected);
    // Without attributes the one-argument form goes out; with them, the event and a map.
    const kits::AndroidKitCall* first = &kit->Calls().front();
    // Other calls may have been recorded before the first event, so the front of the list cannot
    // be used directly.
    for (const auto& c : kit->Calls())
        if (c.method == "TJCustomEvent") {
            first = &c;
            break;
        }
    // "s" stands for a single text, "sm" for a text followed by a map.
    EXPECT_EQ(engine::JavaSignature(first->args), "s");
    EXPECT_EQ(engine::JavaSignature(kit->LastCall("TJCustomEvent")->args), "sm");
}

TEST_F(StatisticsTest, UpgradeEventsFollowTheStageAndPaymentRule) {
    struct Case {
        int type, stageAfter;
        bool byVideo;
        std::vector<KitEvent> sent;
    };
    // The value sent is stageAfter + 1, then 1 for a paid upgrade or 2 for one earned by video:
    // type 10 at stage 2 by video gives "3_2". Types 10, 11 and 12 map to speed, carry and hook.
    // The last row needs the addition done in a type wider than int, as 2147483647 + 1 would
    // overflow.
    const Case cases[] = {
        {10, 2, false, {{"self_upgrade", {{"speed", "3_1"}}}}},
        {10, 2, true, {{"self_upgrade", {{"speed", "3_2"}}}}},
        {11, 0, false, {{"self_upgrade", {{"carry", "1_1"}}}}},
        {12, 9, true, {{"self_upgrade", {{"hook", "10_2"}}}}},
        {121, 2, false, {}},  // other upgrades send nothing
        {0, 1, false, {}},
        {10, 2147483647, false, {{"self_upgrade", {{"speed", "2147483648_1"}}}}},
    };
    for (const Case& c : cases) {
        // Leaves only this case's events for the comparison below.
        kit->ClearCalls();
        // The return value tells whether an event was sent, so it must be false for types without
        // one.
        EXPECT_EQ(TJ::Self_Upgrade(c.type, c.stageAfter, c.byVideo), !c.sent.empty());
        EXPECT_EQ(Events(), c.sent) << c.type << " " << c.stageAfter;
    }
}

TEST_F(StatisticsTest, TheFishingCountIsStoredThroughTheCacheAndGrowsBySession) {
    // With nothing stored the count begins at 0, so the first session returns 1. The argument is
    // the number of hooks and has no influence on the count.
    EXPECT_EQ(TJ::FishingSessionEnded(0), 1);
    EXPECT_EQ(TJ::FishingSessionEnded(3), 2);
    EXPECT_EQ(Events(), (std::vector<KitEvent>{{"self_game", {{"fishing", "1"}, {"hooks", "0"}}},
                                               {"self_game", {{"fishing", "2"}, {"hooks", "3"}}}}));
    // Stored and flushed: a new run reads 2.
    KpPlayerPrefs::ResetForTests();
    // The cache was dropped on the line above, so after this reload the 2 has to come from the
    // stored preferences.
    engine::Prefs::Load();
    EXPECT_EQ(KpPlayerPrefs::GetInt(TJ::kFishingCountKey, 0), 2);
}

TEST_F(StatisticsTest, LevelReportsAlwaysSendLevelZero) {
    TJ::StartLevel(5);
    TJ::FinishLevel(5);
    TJ::FailLevel(6);
    // The level handed in is neither remembered nor sent: levels 5 and 6 both go out as the text
    // "0".
    EXPECT_EQ(TJ::levelNum, 0);
    EXPECT_EQ(TextArgs(*kit, "startLevel"), std::vector<std::string>{"0"});
    ASSERT_NE(kit->LastCall("failLevel"), nullptr);
    // A failure carries a second, empty text after the level.
    EXPECT_EQ(kit->LastCall("failLevel")->args, (engine::JavaArgs{std::string("0"), std::string("")}));
    EXPECT_EQ(kit->CallCount("finishLevel"), 1);
}

TEST_F(StatisticsTest, TheJsonTextsAreValidWhateverTheyCarry) {
    Kp::TjManager* tj = Kp::TjManager::Instance();
    ASSERT_NE(tj, nullptr);
    tj->SetTjArtifact({{"a", "1"}, {"b", "2"}});
    tj->SetTjArtifact({});
    // Quotes, a backslash, a line break and a control character have to be escaped, and the bytes
    // ff fe are not valid UTF-8. For those bytes the test asks only that the result can be parsed
    // and keeps the key, not which text replaces them.
    tj->SetTjArtifact({{"say \"hi\"", "back\\slash\nline\x01"}, {"bad", std::string("\xff\xfe", 2)}});
    tj->SetTjLevelId("L\"7");
    tj->SetTjActivityProgress(R"([{"id":1,"done":true}])");
    tj->SetTjActivityProgress("{not json");

    const std::vector<std::string> artifacts = TextArgs(*kit, "setTrackArtifact");
    ASSERT_EQ(artifacts.size(), 3u);
    EXPECT_EQ(artifacts[0], R"({"a":"1","b":"2"})");  // members in the dictionary's order
    EXPECT_EQ(artifacts[1], "{}");
    const nlohmann::json escaped = nlohmann::json::parse(artifacts[2]);
    EXPECT_EQ(escaped.at("say \"hi\"").get<std::string>(), "back\\slash\nline\x01");
    EXPECT_TRUE(escaped.contains("bad"));

    const std::vector<std::string> parameters = TextArgs(*kit, "setTjParameter");
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(parameters[0]), nlohmann::json({{"level_id", "L\"7"}}));
    EXPECT_EQ(parameters[1], R"({"activities":[{"id":1,"done":true}]})");  // inserted as given
    // Progress that is not valid JSON is wrapped as a text value, because inserting it as it
    // stands would break the object around it.
    EXPECT_EQ(nlohmann::json::parse(parameters[2]), nlohmann::json({{"activities", "{not json"}}));
}

TEST(TjJson, QuoteEscapesEverythingJsonNeeds) {
    EXPECT_EQ(Kp::TjJson::Quote("plain 中文"), "\"plain 中文\"");
    EXPECT_EQ(Kp::TjJson::Quote("q\"b\\n\n\t"), R"("q\"b\\n\n\t")");
    // The length is given explicitly, since a string built from the literal alone would end at the
    // zero byte and be empty.
    EXPECT_EQ(Kp::TjJson::Quote(std::string("\0", 1)), R"("\u0000")");
}

}  // namespace
