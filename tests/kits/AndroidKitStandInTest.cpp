/*
 * Checks the desktop replacement for the Android kit: how its configuration is read, how calls are
 * matched against the catalogue, and when scripted answers reach the game. A call names a class or
 * the activity, a method, its arguments and a return type, and gives a status or value at once.
 * Later answers travel as messages to named objects in the world, where a recorder notes text and
 * frame. Time moves only when a test steps the world, so answer frames are exact. A script must be
 * set before the call it is meant for.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/bridge/AndroidHost.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "kits/KitTestSupport.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/android/KitCatalogue.h"

using engine::CallStatus;
using engine::JavaArgs;
using engine::JavaType;
using kits::AndroidKitConfig;
using kits::AndroidKitStandIn;
using kits::AnswerOutcome;
using kits::AnswerScript;
using kits_test::AddRecorder;
using kits_test::TestFolder;
using kits_test::WriteFile;

namespace {

// The class the default configuration answers for; a call to another class name ends in NoTarget.
constexpr const char* kClass = "com.corlune.game.AndroidBridge";

// The return type is part of the method lookup, so a caller that expects a value has to pass it;
// the default suits methods that return nothing.
engine::CallResult Call(AndroidKitStandIn& kit, const char* method, JavaArgs args = {}, JavaType r = JavaType::Void) {
    return kit.CallStatic(kClass, method, args, r);
}

TEST(AndroidKitConfig, FileOverridesDefaultsMemberByMemberAndLogsWrongTypes) {
    engine::LogCapture log;
    // Valid and wrong members are mixed on purpose: a bad one must cost only its own value, while
    // its neighbours still apply.
    const auto file = WriteFile(TestFolder() / "kit.json", R"({
        "channel": "huawei-test",
        "configValues": {"hthd": "12", "zdcp": 7},
        "netState": "four",
        "adverts": {"ready": false, "answer": {"timing": "never"}},
        "hostFlags": {"IsPingCe": true}
    })");
    const AndroidKitConfig c = AndroidKitConfig::FromFile(file);
    EXPECT_EQ(c.channel, "huawei-test");
    EXPECT_EQ(c.configValues.at("hthd"), "12");
    EXPECT_EQ(c.configValues.at("zdcp"), "40");  // a number where a text belongs: skipped
    EXPECT_EQ(c.netState, 1);                    // wrong type: the default stays
    EXPECT_FALSE(c.advertsReady);
    EXPECT_NE(c.advertAnswer.timing, kits::AnswerTiming::Never);  // an open is always answered
    // The host flag from the file shows up as Evaluation, while DebugMenu, which the file does not
    // name, keeps its default.
    EXPECT_TRUE(c.Flags().Evaluation());
    EXPECT_FALSE(c.Flags().DebugMenu());
    // The log gives the file name followed by the path of the member, so a wrong entry can be
    // found.
    EXPECT_TRUE(log.ContainsSubstring("kit.json.netState"));
    EXPECT_TRUE(log.ContainsSubstring("kit.json.configValues.zdcp"));
    EXPECT_TRUE(log.ContainsSubstring("always answered"));
}

// The first text breaks off after a key, and the second is valid JSON but not an object; both fall
// back to the defaults.
TEST(AndroidKitConfig, MissingOrMalformedFileGivesTheDefaultsWithALog) {
    const auto folder = TestFolder();
    for (const auto& [name, text] :
         {std::pair{"bad.json", std::string("{\"channel\": ")}, std::pair{"array.json", std::string("[1,2]")}}) {
        engine::LogCapture log;
        const AndroidKitConfig c = AndroidKitConfig::FromFile(WriteFile(folder / name, text));
        EXPECT_EQ(c.channel, "desktop") << name;
        EXPECT_FALSE(c.Flags().Evaluation()) << name;
        // Exactly one error for each file, counted in a capture of its own.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << name;
    }
    engine::LogCapture log;
    EXPECT_EQ(AndroidKitConfig::FromFile(folder / "none.json").channel, "desktop");
    EXPECT_TRUE(log.ContainsSubstring("no such file"));
}

TEST(AndroidKitStandIn, TheRiskyHostFlagsAreOffByDefault) {
    AndroidKitStandIn kit;
    for (const char* flag : {"ISDEBGMENU", "IsPingCe", "LOGENABLE", "GETDRIVINGAD"})
        EXPECT_FALSE(kit.CallActivity(flag, {}, JavaType::Bool).AsBool(true)) << flag;
}

TEST(AndroidKitStandIn, CallsAreCheckedAgainstTheCatalogue) {
    engine::LogCapture log;
    AndroidKitStandIn kit;
    // Java finds methods by name, parameter types and return type.
    EXPECT_EQ(Call(kit, "getChannel", {}, JavaType::Text).AsText(), "desktop");
    EXPECT_EQ(Call(kit, "getChannel", {}, JavaType::Bool).status, CallStatus::NoSuchMethod);
    // The argument is 64 bits wide, while the catalogue's method takes 32. The number is not
    // converted, so the method is not found; the log shows the type as l.
    EXPECT_EQ(Call(kit, "initGameConfig", {std::int64_t{1}}).status, CallStatus::NoSuchMethod);
    EXPECT_EQ(Call(kit, "noSuchKitMethod").status, CallStatus::NoSuchMethod);
    // Host flags live on the activity only.
    EXPECT_EQ(Call(kit, "IsPingCe", {}, JavaType::Bool).status, CallStatus::NoSuchMethod);
    // The method name is a known one, so the different status comes from the class.
    EXPECT_EQ(kit.CallStatic("com.other.Bridge", "getChannel", {}, JavaType::Text).status, CallStatus::NoTarget);
    EXPECT_TRUE(log.ContainsSubstring("no method initGameConfig(l) returning v"));
    // Every call is recorded, refused ones included.
    EXPECT_EQ(kit.CallCount("getChannel"), 3);
    ASSERT_NE(kit.LastCall("initGameConfig"), nullptr);
    // std::get throws if the variant holds another type, so this also proves that the argument was
    // recorded as 64 bits.
    EXPECT_EQ(std::get<std::int64_t>(kit.LastCall("initGameConfig")->args.at(0)), 1);
}

TEST(AndroidKitStandIn, IdentifierCallsAnswerEmpty) {
    AndroidKitStandIn kit;
    for (const char* id : {"getPrjid", "getAppid", "getLsn", "getUuid", "getImsi", "getImei", "getOaid", "getAndroidId",
                           "getAppkey", "getJqid", "getBuyChannel", "getBuyUserId"}) {
        const engine::CallResult r = Call(kit, id, {}, JavaType::Text);
        EXPECT_TRUE(r.Ok()) << id;
        EXPECT_EQ(r.AsText(), "") << id;
    }
}

TEST(AndroidKitStandIn, WithoutABridgeClassTheActivityAnswersTheKitMethods) {
    const auto file = WriteFile(TestFolder() / "kit.json", R"({"bridgeClass": ""})");
    AndroidKitStandIn kit(AndroidKitConfig::FromFile(file));
    EXPECT_FALSE(kit.HasClass(kClass));
    EXPECT_EQ(kit.CallActivity("getChannel", {}, JavaType::Text).AsText(), "desktop");
}

// One way of opening an advert and the answer it must give.
struct AdvertCase {
    const char* name;
    // Whether the advert position is ready, apart from the outcome in the script; a position that
    // is not ready overrules the script.
    bool ready;
    AnswerScript script;
    // Counted from the frame of the call, not from the start of the world.
    int expectedFrames;
    // 0 for success, 1 for failure and -1 for not ready.
    int expectedResult;
};

class AdvertOpen : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(AdvertOpen, IsAlwaysAnsweredOnALaterFrame) {
    const AdvertCase& c = GetParam();
    engine::World world;
    // The call is made on frame 3 rather than 0, so an answer that ignored the frame of the call
    // would be noticed. With a delay of 12 the answer is due on frame 15.
    world.StepFrames(3, 1.0f / 60);
    auto* ad = AddRecorder(world, "ADManager", {"VideoCallBack", "AdStart"});
    AndroidKitStandIn kit;
    kit.ScriptAdvert("home_mfzs", c.ready, c.script);
    const std::int64_t calledAt = world.FrameCount();
    Call(kit, "openAd", {std::string("home_mfzs")});
    EXPECT_TRUE(ad->received.empty());  // never inside the call
    // Far more frames than the longest delay, so a second answer would arrive in time to break the
    // count of one.
    world.StepFrames(200, 1.0f / 60);

    ASSERT_EQ(ad->Count("VideoCallBack"), 1);
    // The last message received, so this also shows that nothing follows the final answer.
    const auto& video = ad->received.back();
    EXPECT_EQ(video.method, "VideoCallBack");
    EXPECT_EQ(video.frame, calledAt + c.expectedFrames);
    const nlohmann::json answer = nlohmann::json::parse(video.text);
    EXPECT_EQ(answer["adName"], "home_mfzs");
    EXPECT_EQ(answer["adResult"], c.expectedResult);
    // The start-of-play answer comes first.
    EXPECT_EQ(ad->received.front().method, "AdStart");
    // The text turns on whether play started, not on how it ended: a failure with result 1 still
    // gives true, and only -1 gives false.
    EXPECT_EQ(ad->received.front().text, std::string(c.expectedResult == -1 ? "false" : "true") + "#home_mfzs");
}

// Now still means the next frame, hence 1. PositionNotReady keeps its delay of 3 frames, but its
// scripted success becomes -1. A script of Never is refused for adverts: the answer comes after
// its 7 frames with its outcome, success. The last argument takes the test names from the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertOpen,
    ::testing::Values(AdvertCase{"SuccessNow", true, AnswerScript::NowWith(AnswerOutcome::Success), 1, 0},
                      AdvertCase{"SuccessLater", true, AnswerScript::LaterWith(12, AnswerOutcome::Success), 12, 0},
                      AdvertCase{"Failure", true, AnswerScript::LaterWith(5, AnswerOutcome::Failure), 5, 1},
                      AdvertCase{"ScriptedNotReady", true, AnswerScript::LaterWith(2, AnswerOutcome::NotReady), 2, -1},
                      AdvertCase{"PositionNotReady", false, AnswerScript::LaterWith(3, AnswerOutcome::Success), 3, -1},
                      AdvertCase{
                          "NeverIsRefused", true, {kits::AnswerTiming::Never, 7, AnswerOutcome::Success, {}}, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call keeps the script that was set when it was made, so a later script does not change an
// answer already under way. Answers arrive by due frame, not by call order.
TEST(AndroidKitStandIn, ConfigFetchAnswersAsScripted) {
    engine::World world;
    auto* core = AddRecorder(world, "CoreManager", {"GetGameConfigCallBack"});
    AndroidKitStandIn kit;
    kit.ScriptAnswer("initGameConfig", AnswerScript::LaterWith(4, AnswerOutcome::Failure));
    Call(kit, "initGameConfig", {std::int32_t{1}});
    kit.ScriptAnswer("initGameConfig", AnswerScript::Never());
    Call(kit, "initGameConfig", {std::int32_t{1}});
    kit.ScriptAnswer("initGameConfig", AnswerScript::RawText("00"));
    Call(kit, "initGameConfig", {std::int32_t{1}});
    world.StepFrames(10, 1.0f / 60);
    // Three calls but two messages: the one scripted as Never sends nothing and does not stay
    // pending either.
    ASSERT_EQ(core->received.size(), 2u);
    EXPECT_EQ(core->received[0].text, "00");  // raw, next frame
    EXPECT_EQ(core->received[0].frame, 1);
    EXPECT_EQ(core->received[1].text, "1");  // failure, four frames later
    EXPECT_EQ(core->received[1].frame, 4);
    EXPECT_EQ(kit.PendingAnswers(), 0u);
}

// The kit outlives the first world, which ends with an answer still waiting. The second world runs
// for 60 frames, longer than the 50 of the old answer, so a leftover would be delivered and break
// the count.
TEST(AndroidKitStandIn, AnswersForAWorldThatEndedAreDropped) {
    AndroidKitStandIn kit;
    {
        engine::World first;
        kit.ScriptAnswer("initGameConfig", AnswerScript::LaterWith(50, AnswerOutcome::Success));
        Call(kit, "initGameConfig", {std::int32_t{1}});
        EXPECT_EQ(kit.PendingAnswers(), 1u);
    }
    engine::World second;
    auto* core = AddRecorder(second, "CoreManager", {"GetGameConfigCallBack"});
    kit.ScriptAnswer("initGameConfig", AnswerScript::LaterWith(2, AnswerOutcome::Success));
    Call(kit, "initGameConfig", {std::int32_t{1}});
    second.StepFrames(60, 1.0f / 60);
    ASSERT_EQ(core->received.size(), 1u);
    EXPECT_EQ(core->received[0].frame, 2);
}

// The quit request is static state, so it is cleared before the test and again afterwards for the
// tests that follow.
TEST(AndroidKitStandIn, ApplicationExitAsksTheAppToQuit) {
    engine::Application::ResetForTests();
    AndroidKitStandIn kit;
    Call(kit, "applicationExit");
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::QuitReason(), "applicationExit");
    engine::Application::ResetForTests();
}

TEST(KitCatalogue, EveryMethodHasASignatureAndAKnownResult) {
    for (const kits::KitMethod& m : kits::KitCatalogue::Methods()) {
        EXPECT_FALSE(m.signatures.empty()) << m.name;
        // The result is one letter out of this set, such as v for nothing returned.
        EXPECT_NE(std::string("vzis").find(m.result), std::string::npos) << m.name;
        for (const std::string& s : m.signatures)
            EXPECT_EQ(s.find_first_not_of("silfdzmn"), std::string::npos) << m.name;
        // Compares addresses, so Find has to return the table's own entry. Two entries with the
        // same name would fail too, since Find can return only one of them.
        EXPECT_EQ(kits::KitCatalogue::Find(m.name), &m);
    }
}

}  // namespace
