/*
 * Checks the flags, the contact line and the debug log that depend on the host's configuration.
 * Installing another kit in mid-test changes the answers at once, because the bridge is bound
 * anew. The stored video switch lives in the preferences, which this fixture does not redirect, so
 * the test using it does so itself.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "bridge/kptool/CallActivity.h"
#include "engine/storage/Prefs.h"

using bridge_test::BridgeTest;
using KPTOOL::CallActivity;

namespace {

TEST_F(BridgeTest, EvaluationModeComesOnlyFromTheConfigFileAndAnswersAtOnce) {
    EXPECT_FALSE(CallActivity::IsPingCe());
    EXPECT_FALSE(CallActivity::IsAdDebug());
    UseKitJson(R"({"hostFlags": {"IsPingCe": true}})");
    // A synchronous host flag: true in the same call, no frame needed.
    EXPECT_TRUE(CallActivity::IsPingCe());
    EXPECT_FALSE(CallActivity::DebugMenu());
    EXPECT_TRUE(CallActivity::IsAdDebug());  // evaluation mode alone is enough
    EXPECT_FALSE(CallActivity::GetDebug());
    // Counted on the new kit alone: one direct call and one made by IsAdDebug.
    EXPECT_EQ(kit->CallCount("IsPingCe"), 2);
}

TEST_F(BridgeTest, AdDebugNeedsTheDebugMenuAndTheStoredSwitch) {
    const auto folder = kits_test::TestFolder();
    engine::Prefs::ResetForTests(folder);
    UseKitJson(R"({"hostFlags": {"ISDEBGMENU": true}})");
    EXPECT_FALSE(CallActivity::IsAdDebug());
    CallActivity::SetAdVideo(true);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("DEBUGVIDEO", -1), 1);
    EXPECT_TRUE(CallActivity::GetDebug());
    EXPECT_TRUE(CallActivity::IsAdDebug());
    engine::Prefs::ResetForTests({});
}

TEST_F(BridgeTest, TheContactLineIsTheEmailLineWhenBothFlagsAreSet) {
    struct Case {
        const char* flags;
        const char* line;
    };
    // Both contact values are configured in each case, so the flags alone decide the line.
    const Case cases[] = {
        {R"({"GetEmailVivo": true, "GetEmailOppo": true})", "客服邮箱:kf@example.com"},
        {R"({"GetEmailOppo": true})", "客服QQ:12345"},
        {R"({})", ""},
    };
    for (const Case& c : cases) {
        UseKitJson(std::string(R"({"vendorValues": {"Email": "kf@example.com", "QQ": "12345"}, "hostFlags": )") +
                   c.flags + "}");
        EXPECT_EQ(CallActivity::GetEmial(), c.line) << c.flags;
    }
}

TEST_F(BridgeTest, GameLogWritesOnlyWhileTheHostAllowsIt) {
    engine::LogCapture log;
    KPTOOL::GameLog::Log("hidden");
    // The capture spans both kits, so one log shows the line missing before the switch and present
    // after it.
    UseKitJson(R"({"hostFlags": {"LOGENABLE": true}})");
    KPTOOL::GameLog::Log("shown");
    EXPECT_FALSE(log.ContainsSubstring("hidden"));
    EXPECT_TRUE(log.Contains("<color=yellow>shown</color>"));
}

}  // namespace
