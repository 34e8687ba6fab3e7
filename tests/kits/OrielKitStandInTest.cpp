/*
 * Runs the desktop replacement for the Oriel kit through start-up, remote variables, rewarded
 * videos and the analytics file. Scripts decide the frame and outcome of each answer, and tests
 * step the world to reach it. The kit starts once a world exists: built after the world it starts
 * by itself, built before it needs a call to Start. Remote values are served only after the remote
 * configuration is ready. Analytics events become one JSON line each in the data folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "kits/KitTestSupport.h"
#include "kits/oriel/OrielKitStandIn.h"

using kits::AnswerOutcome;
using kits::AnswerScript;
using kits::oriel::AdInfo;
using kits::oriel::OrielKit;
using kits::oriel::OrielKitConfig;
using kits::oriel::OrielKitStandIn;
using kits::oriel::RemoteConfigFile;

namespace {

constexpr float kDt = 1.0f / 60;

TEST(OrielKitStandIn, BecomesReadyAfterItsDelayOrNever) {
    engine::World world;
    OrielKitConfig config;
    config.initialization = AnswerScript::LaterWith(5, AnswerOutcome::Success);
    config.remoteConfig = AnswerScript::Never();
    OrielKitStandIn kit(config);
    std::vector<std::int64_t> readyAt;
    // Notes the frame of every event, so the list shows both the moment and any repeat.
    kit.Events().initialized.Add([&] { readyAt.push_back(world.FrameCount()); });
    int remoteReady = 0;
    kit.RemoteConfigInitialized().Add([&] { ++remoteReady; });

    // Four frames are one short of the scripted five. The next hundred then leave plenty of room
    // for a second event, yet the list must hold just one 5.
    world.StepFrames(4, kDt);
    EXPECT_FALSE(kit.IsInitialized());
    world.StepFrames(100, kDt);
    EXPECT_TRUE(kit.IsInitialized());
    EXPECT_EQ(readyAt, std::vector<std::int64_t>{5});
    EXPECT_FALSE(kit.IsRemoteConfigInitialized());
    EXPECT_EQ(remoteReady, 0);
}

TEST(OrielKitStandIn, ReadyNowMeansAtStartInsideTheCall) {
    OrielKitConfig config;
    config.initialization = AnswerScript::NowWith(AnswerOutcome::Success);
    config.remoteConfig = AnswerScript::NowWith(AnswerOutcome::Success);
    OrielKitStandIn kit(config);  // no world yet: nothing starts
    EXPECT_FALSE(kit.IsInitialized());
    engine::World world;
    // A start scripted as now takes effect inside this call, with no frame stepped, unlike the
    // video events, which wait for the next frame.
    kit.Start();
    EXPECT_TRUE(kit.IsInitialized());
    EXPECT_TRUE(kit.IsRemoteConfigInitialized());
}

TEST(OrielKitStandIn, RemoteVariablesComeFromTheFileOverTheDefaultsOnceReady) {
    const auto folder = kits_test::TestFolder();
    const auto config =
        kits_test::WriteFile(folder / "oriel.json", R"({"remoteConfig": {"timing": "later", "frames": 3}})");
    const auto remote = kits_test::WriteFile(folder / "remote.json", R"({"I_FIRST_IS": 45, "I_IS_TIMER": "soon"})");
    engine::World world;
    engine::LogCapture log;
    // Installing makes the kit reachable through OrielKit, and the Uninstall at the end keeps it
    // from staying there for later tests.
    auto kit = OrielKitStandIn::InstallFromFiles(config, remote);
    kits::oriel::IRemoteConfig& rc = OrielKit::RemoteConfig();
    // The file already holds 45, but before the three frames have passed the caller's default is
    // returned.
    EXPECT_EQ(rc.GetInt("I_FIRST_IS", 120), 120);  // not ready yet
    world.StepFrames(3, kDt);
    ASSERT_TRUE(rc.IsRemoteConfigInitialized());
    EXPECT_EQ(rc.GetInt("I_FIRST_IS", 120), 45);
    EXPECT_EQ(rc.GetInt("I_IS_TIMER", 120), 120);       // skipped: not an integer
    EXPECT_EQ(rc.GetInt("I_BOAT_A_LEVELTWO", 30), 30);  // not in the file
    EXPECT_TRUE(log.ContainsSubstring("\"I_IS_TIMER\" is a text; skipped"));
    // One call before the kit was ready and three after; calls answered with the default count
    // too.
    EXPECT_EQ(kit->CallCount("GetInt"), 4);
    OrielKit::Uninstall();
}

TEST(OrielKitStandIn, ABadRemoteFileIsIgnoredWithALog) {
    const auto folder = kits_test::TestFolder();
    // The text breaks off after a comma, so no value can be taken from it, not even the complete
    // first one.
    const auto remote = kits_test::WriteFile(folder / "remote.json", R"({"I_FIRST_IS": 45,)");
    engine::World world;
    engine::LogCapture log;
    OrielKitConfig config;
    config.remoteConfig = AnswerScript::NowWith(AnswerOutcome::Success);
    // The world exists already, so construction alone starts the kit. A bad file does not hold
    // back readiness; it only leaves the defaults in force.
    OrielKitStandIn kit(config, RemoteConfigFile::Load(remote));
    EXPECT_TRUE(kit.IsRemoteConfigInitialized());
    EXPECT_EQ(kit.GetInt("I_FIRST_IS", 120), 120);
    EXPECT_TRUE(log.ContainsSubstring("remote.json: not valid JSON"));
}

TEST(OrielKitStandIn, RewardedVideoEventsFollowTheScript) {
    engine::World world;
    OrielKitConfig config;
    config.initialization = AnswerScript::NowWith(AnswerOutcome::Success);
    OrielKitStandIn kit(config);
    // Each entry is the absolute frame, a space and the event, which the loop below turns into
    // frames since the call.
    std::vector<std::string> events;
    auto& e = kit.Events();
    e.rewardedStarted.Add([&](const AdInfo& i) {
        events.push_back(std::to_string(world.FrameCount()) + " started " + i.placement);
    });
    e.rewarded.Add([&](const AdInfo&) { events.push_back(std::to_string(world.FrameCount()) + " rewarded"); });
    e.rewardedClosed.Add([&](const AdInfo&) { events.push_back(std::to_string(world.FrameCount()) + " closed"); });
    e.rewardedShowFailed.Add([&](const AdInfo&) { events.push_back(std::to_string(world.FrameCount()) + " failed"); });

    struct Case {
        bool available;
        AnswerScript script;
        std::vector<std::string> expected;  // frames relative to the call
    };
    // A success starts on frame 1, then rewards and closes on frame 4, in that order. A failure
    // closes without a reward. If the script says not ready, or no video is available, the show
    // fails on frame 1, whatever the delay. With Never, the video starts and nothing follows.
    const Case cases[] = {
        {true, AnswerScript::LaterWith(4, AnswerOutcome::Success), {"1 started rv", "4 rewarded", "4 closed"}},
        {true, AnswerScript::LaterWith(2, AnswerOutcome::Failure), {"1 started rv", "2 closed"}},
        {true, AnswerScript::NowWith(AnswerOutcome::NotReady), {"1 failed"}},
        {false, AnswerScript::LaterWith(2, AnswerOutcome::Success), {"1 failed"}},
        {true, AnswerScript::Never(), {"1 started rv"}},
    };
    // The cases share one kit and one world, so the frame count keeps rising; the events are
    // cleared and the script is replaced each time.
    for (const Case& c : cases) {
        events.clear();
        kit.ScriptRewarded(c.available, c.script);
        EXPECT_EQ(kit.IsRewardedVideoAvailable(), c.available);
        const std::int64_t base = world.FrameCount();
        kit.ShowRewardedVideo("rv");
        EXPECT_TRUE(events.empty());  // never inside the call
        // Ten frames outlast the longest delay of four, so no event spills over into the next
        // case.
        world.StepFrames(10, kDt);
        std::vector<std::string> relative;
        for (const std::string& ev : events) {
            const size_t space = ev.find(' ');
            // In the second case the base is 10, so "12 closed" becomes "2 closed".
            relative.push_back(std::to_string(std::stoll(ev.substr(0, space)) - base) + ev.substr(space));
        }
        EXPECT_EQ(relative, c.expected);
    }
}

TEST(OrielKitStandIn, AnalyticsLinesAreValidEscapedJson) {
    const auto folder = kits_test::TestFolder();
    engine::DataFolder::Set(folder);
    {
        engine::World world;
        // A fixed clock lets every line be compared with one exact time.
        world.SetClock(std::make_shared<engine::FixedWallClock>(1700000000000));
        OrielKitStandIn kit;
        // These names would break a line or its JSON if written unescaped. The one with a zero
        // byte is given its length of 8, since otherwise the string would end after three
        // characters.
        const std::string names[] = {
            "plain",     "quote\" back\\slash", "line\nbreak\r\ttab", std::string("nul\0byte", 8),
            "中文:事件", "bad\xff\xfeutf8",     "{\"inject\": true}",
        };
        for (const std::string& n : names) kit.DesignEvent(n, 1.5f);
        // JSON has no form for this value, so it has to be written as null for the line to stay
        // valid.
        kit.DesignEvent("nan", std::numeric_limits<float>::quiet_NaN());
        kit.ResourceEvent(kits::oriel::ResourceFlow::Sink, "Money", 30, "Zone \"Boat\" 01", "0");
        kit.AttributionEvent("Progress_Early_01", {{"k\"ey", "v\nalue"}});
        kit.LevelStarted(3);

        const auto lines = kits_test::ReadLines(folder / "analytics.jsonl");
        // Seven names and four more events make eleven lines; an unescaped line break in a name
        // would raise the count.
        ASSERT_EQ(lines.size(), std::size(names) + 4);
        for (const std::string& line : lines) {
            // With exceptions turned off, a bad line gives a discarded value, and the failure can
            // show the line itself.
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << line;
            EXPECT_EQ(j["time"], 1700000000000);
        }
        // Stops before index 5, whose bytes are not valid UTF-8; that name and the one after it
        // have to pass just the checks above.
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(nlohmann::json::parse(lines[i])["name"], names[i]);
        EXPECT_TRUE(nlohmann::json::parse(lines[std::size(names)])["value"].is_null());
        const nlohmann::json resource = nlohmann::json::parse(lines[std::size(names) + 1]);
        EXPECT_EQ(resource["event"], "resource");
        EXPECT_EQ(resource["flow"], "sink");
        EXPECT_EQ(resource["itemType"], "Zone \"Boat\" 01");
        EXPECT_EQ(nlohmann::json::parse(lines[std::size(names) + 2])["parameters"]["k\"ey"], "v\nalue");
        // The seven names and the one called nan; the other kinds of event are not counted under
        // this method.
        EXPECT_EQ(kit.CallCount("DesignEvent"), 8);
    }
    engine::DataFolder::Reset();
}

}  // namespace
