/*
 * Exercises network time, day stamps, the delayed call, the beat-driven task list and the XML
 * reader. The time tests combine a fixed wall clock with a peer that keeps its answer callbacks,
 * so a test decides when a source replies and with what. Peer and settings must be in place before
 * the manager's first Instance() call, because that call already sends the first round of
 * requests. The task list is static and is emptied at both ends of its test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/extend/TimerTask.h"
#include "bridge/util/XML.h"
#include "bridge/util/ZKToolTimeManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/core/Collaborator.h"
#include "framework/core/DateTime.h"

using bridge_test::kDt;
using bridge_test::PrefsBridgeTest;
using Brightwell::DateTime;
using Kp::Extend::TimerTask;
using Kp::Extend::XML;

namespace {

// A time peer whose answers the test gives when it likes.
class HeldTimePeer final : public INetworkTimePeer {
public:
    struct Request {
        std::string url;
        Answer answer;
    };
    // Nothing is answered here: the callback is moved into the list and stays pending until a test
    // calls it. The number between the address and the callback is ignored.
    void FetchDate(const std::string& url, double, Answer answer) override {
        requests.push_back({url, std::move(answer)});
    }
    // Entries are never removed, so with two sources the first round is at 0 and 1 and the second
    // at 2 and 3.
    std::vector<Request> requests;
};

// 2026-03-10 12:00:00 UTC on a clock one hour ahead of UTC.
constexpr std::int64_t kNowUtcMs = 1'773'144'000'000;

class NetworkTimeTest : public PrefsBridgeTest {
protected:
    void SetUp() override {
        PrefsBridgeTest::SetUp();
        // The offset is in seconds, so 12:00 UTC reads as 13:00 local time. This clock stands
        // still while frames are stepped.
        world.SetClock(std::make_shared<engine::FixedWallClock>(kNowUtcMs, 3600));
    }
    void TearDown() override {
        // The registration points at a member of this fixture, so it must go before the fixture
        // does. Tests that never registered the peer pass through here too.
        Brightwell::Collaborator<INetworkTimePeer>::Unregister(&peer);
        PrefsBridgeTest::TearDown();
    }
    void UsePeer(std::vector<std::string> urls) {
        Brightwell::Collaborator<INetworkTimePeer>::Register(&peer);
        ZKToolTimeManager::SetSettings({true, std::move(urls)});
    }
    // The result of the try is dropped on purpose: tests also want the time before a source has
    // answered, and ask hasDetectDateTime separately.
    static DateTime Now() {
        DateTime now;
        ZKToolTimeManager::TryGetTimeNow(now);
        return now;
    }
    HeldTimePeer peer;
};

TEST_F(NetworkTimeTest, OffByDefaultTheDeviceClockIsTheTime) {
    ASSERT_NE(ZKToolTimeManager::Instance(), nullptr);
    EXPECT_EQ(world.Find("(singleton)ZKToolTimeManager") != nullptr, true);
    EXPECT_TRUE(ZKToolTimeManager::hasDetectDateTime());
    EXPECT_EQ(Now(), DateTime::Now());
    world.StepFrames(30, kDt);
    // Thirty frames of 1/60 s make 0.5 s. The wall clock is fixed, so the difference is the time
    // the world has run; the tolerance is a little over one frame.
    EXPECT_NEAR(Now().SecondsSince(DateTime::Now()), 0.5, 0.02) << "real time since start is added";
}

TEST_F(NetworkTimeTest, OnlyHttpsSourcesAreAskedAndEveryRoundRetriesUntilOneHasADate) {
    engine::LogCapture log;
    UsePeer({"http://time.example/", "https://a.example/getTime", "https://b.example/getTime"});
    ZKToolTimeManager::Instance();
    EXPECT_TRUE(log.ContainsSubstring("http://time.example/ is not an https address"));
    // Three addresses were given and the http one was dropped, which leaves two requests.
    ASSERT_EQ(peer.requests.size(), 2u);
    EXPECT_EQ(peer.requests[0].url, "https://a.example/getTime");
    EXPECT_FALSE(ZKToolTimeManager::hasDetectDateTime());
    const DateTime before = Now();

    // An error and an answer without a date leave the time; the round repeats 6 s later.
    peer.requests[0].answer(std::nullopt, "");
    peer.requests[1].answer(std::nullopt, "timed out");
    EXPECT_EQ(Now(), before);
    // 362 frames are about 6.03 s, just past the retry delay, and both https sources are asked
    // again.
    world.StepFrames(6 * 60 + 2, kDt);
    ASSERT_EQ(peer.requests.size(), 4u);

    // A date that does not parse changes nothing; one that does sets the time (UTC to local).
    peer.requests[2].answer(std::string("yesterday"), "");
    EXPECT_FALSE(ZKToolTimeManager::hasDetectDateTime());
    peer.requests[3].answer(std::string("Tue, 10 Mar 2026 11:00:00 GMT"), "");
    EXPECT_TRUE(ZKToolTimeManager::hasDetectDateTime());
    // 11:00 GMT becomes 12:00 local, while the device clock says 13:00, so this value can only
    // come from the source.
    EXPECT_EQ(Now(), DateTime(2026, 3, 10, 12, 0, 0, 0, Brightwell::DateTimeKind::Local));
    // Seven seconds is longer than the retry delay, so another round would show up here.
    world.StepFrames(7 * 60, kDt);
    EXPECT_EQ(peer.requests.size(), 4u) << "asked again after the time was found";
}

TEST_F(NetworkTimeTest, WithTheDebugMenuOnTheLocalTimeCountsAsFoundAndNothingIsAsked) {
    UseKitJson(R"({"hostFlags": {"ISDEBGMENU": true}})");
    UsePeer({"https://a.example/getTime"});
    ZKToolTimeManager::Instance();
    EXPECT_TRUE(ZKToolTimeManager::hasDetectDateTime());
    EXPECT_TRUE(peer.requests.empty());
    EXPECT_EQ(Now(), DateTime::Now());
}

TEST_F(NetworkTimeTest, DaysBetweenAndTheFirstCallOfADay) {
    ZKToolTimeManager::Instance();
    const DateTime today = DateTime::Now();
    EXPECT_TRUE(ZKToolTimeManager::GetDateTimeDay(today.AddDays(-2), 2));
    EXPECT_FALSE(ZKToolTimeManager::GetDateTimeDay(today.AddDays(-2), 3));

    // False means the first call of the day; that call also stores the date, so the next one gives
    // true.
    EXPECT_FALSE(ZKToolTimeManager::GetDayState());
    EXPECT_EQ(engine::Prefs::GetString(ZKToolTimeManager::kDayKey), "2026-03-10");
    EXPECT_TRUE(ZKToolTimeManager::GetDayState());
    // 86,400,000 ms is one day, so the stored date no longer matches.
    world.SetClock(std::make_shared<engine::FixedWallClock>(kNowUtcMs + 86'400'000, 3600));
    EXPECT_FALSE(ZKToolTimeManager::GetDayState()) << "a new day";
    EXPECT_TRUE(ZKToolTimeManager::GetDayState());

    // Day stamps through the cache: a blank value reads the stored one back.
    EXPECT_EQ(ZKToolTimeManager::DayTime("WEEK_DAY", "2026-03-01"), ZKToolTimeManager::DatetimeStart());
    EXPECT_EQ(ZKToolTimeManager::DayTime("WEEK_DAY", " "),
              DateTime(2026, 3, 1, 0, 0, 0, 0, Brightwell::DateTimeKind::Local));
    // A key with nothing stored gives the start value, the same result as the storing call above.
    EXPECT_EQ(ZKToolTimeManager::DayTime("NEVER_SET", ""), ZKToolTimeManager::DatetimeStart());
}

TEST_F(NetworkTimeTest, TheDelayedCallWaitsRealTimeEvenWithTheGameStopped) {
    int called = 0;
    ZKToolTimeManager::Instance()->CallBackTimeOne(1.0, [&] { ++called; });
    world.SetTimeScale(0);
    // 50 frames are about 0.83 s, short of the delay; the 12 that follow bring it to about 1.03 s.
    // Scaled time stays at zero throughout.
    world.StepFrames(50, kDt);
    EXPECT_EQ(called, 0);
    world.StepFrames(12, kDt);
    EXPECT_EQ(called, 1);
}

TEST(TimerTask, TasksFireEveryPeriodWithTheRepeatsLeft) {
    TimerTask::ResetForTests();
    std::vector<std::pair<int, int>> fired;  // beat, repeats left
    int beat = 0;
    TimerTask::AddTask(
        3, [&](int left) { fired.emplace_back(beat, left); }, "twice", 2);
    TimerTask::AddTask(
        2, [&](int left) { fired.emplace_back(beat, 100 + left); }, "forever", -1);
    TimerTask::AddTask(
        4, [&](int) { fired.emplace_back(beat, -99); }, "never", 0);
    for (beat = 1; beat <= 9; ++beat) TimerTask::HeartBeat();
    // "forever" reports 100 + -1 = 99 on each even beat, and "twice" reports 1 and then 0 on beats
    // 3 and 6. On beat 6 both are due and the one added later fires first. A -99 would mean that
    // the task with no repeats had fired.
    const std::vector<std::pair<int, int>> expected = {
        {2, 99}, {3, 1}, {4, 99}, {6, 99}, {6, 0}, {8, 99},
    };
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(TimerTask::HaveTargetTask("twice")) << "removed one period after its last firing";
    EXPECT_FALSE(TimerTask::HaveTargetTask("never")) << "removed at its first period without firing";
    EXPECT_TRUE(TimerTask::HaveTargetTask("forever"));

    // A paused task does not count; removing by target takes the last one only.
    auto paused = TimerTask::AddTask(1, nullptr, "forever", -1);
    // With a period of 1 the next beat would count at once, so a counter still at 0 proves the
    // pause.
    paused->Pause();
    TimerTask::HeartBeat();
    EXPECT_EQ(paused->cTime, 0);
    TimerTask::RemoveTaskByTarget("forever");
    ASSERT_EQ(TimerTask::Tasks().size(), 1u);
    EXPECT_NE(TimerTask::Tasks()[0], paused);
    // The task still listed holds references to this test's locals, so it must go before they do.
    TimerTask::ResetForTests();
}

TEST(XmlReader, NodesByPathWithBothSeparatorsAndTheirConversions) {
    const XML::Doc doc = XML::Parse(R"(<config>
        <ads interval="45"><name>first</name><name>banner</name></ads>
        <price>12.5</price><count>-7</count><on>true</on><day>2026-03-01</day><wait>00:01:30</wait>
        <big>4294967295</big><bad>12abc</bad>
    </config>)",
                                    "test.xml");
    ASSERT_TRUE(doc.Loaded());
    EXPECT_EQ(doc.Get("config/ads/name").asString(), "banner") << "the last of a repeated name counts";
    // An attribute is reached by the same kind of path as a child element.
    EXPECT_EQ(doc.Get("config\\ads\\interval").asInt(), 45);
    EXPECT_DOUBLE_EQ(doc.Get("config/price").asDouble(), 12.5);
    EXPECT_EQ(doc.Get("config/count").asInt(), -7);
    EXPECT_EQ(doc.Get("config/count").asUInt(), 0u) << "a negative number is no unsigned one";
    EXPECT_TRUE(doc.Get("config/on").asBool());
    EXPECT_EQ(doc.Get("config/day").asDateTime(), DateTime(2026, 3, 1, 0, 0, 0, 0, Brightwell::DateTimeKind::Local));
    EXPECT_DOUBLE_EQ(doc.Get("config/wait").asTimeSpan(), 90);
    // The largest 32-bit unsigned value still converts; as a short it does not fit and gives 0.
    EXPECT_EQ(doc.Get("config/big").asUInt(), 4294967295u);
    EXPECT_EQ(doc.Get("config/big").asShort(), 0) << "out of range";
    // The whole text must be a number: the leading 12 is not used.
    EXPECT_EQ(doc.Get("config/bad").asInt(), 0);
    // A path that leads nowhere is an empty node.
    EXPECT_FALSE(doc.Get("config/missing/deeper").Valid());
    EXPECT_EQ(doc.Get("config/missing").asString(), "");
    EXPECT_EQ(doc.Get("config/missing").asLong(), 0);

    // No text, a wrongly nested element and plain words each give an unloaded document and exactly
    // one warning, which is why the capture is renewed in the loop.
    for (const char* broken : {"", "<config><open></config>", "not xml at all"}) {
        engine::LogCapture log;
        const XML::Doc empty = XML::Parse(broken, "broken.xml");
        EXPECT_FALSE(empty.Loaded()) << broken;
        EXPECT_FALSE(empty.Get("config").Valid()) << broken;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1) << broken;
    }
}

TEST_F(NetworkTimeTest, TheKitsXmlFilesAreReadOncePerRun) {
    engine::LogCapture log;
    const XML::Doc first = XML::GetDoc("GameConfig.xml");
    XML::GetDoc("GameConfig.xml");
    // The file was not there, yet the second call did not ask the kit again: a failed read is
    // remembered as well.
    EXPECT_EQ(kit->CallCount("getAssetsFileData"), 1);
    EXPECT_EQ(log.Count("@@@@ Read xml file GameConfig.xml"), 1);
    EXPECT_FALSE(first.Loaded()) << "the desktop kit has no asset files";
}

}  // namespace
