/*
 * Checks which target a bridge call reaches and in what form its arguments arrive. A recording
 * host takes the place of the platform: it answers by requested type and stores what came in, and
 * the tests read that record back. The fixture resets the process state first and installs its
 * host after that. Calls through the bridge use a target chosen at set-up, so a test that changes
 * the host's classes must dispose the bridge instance before calling again. The sound test needs
 * no host and works on the listener's pause state alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "bridge/BridgeTestSupport.h"
#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/Sound.h"

using engine::CallResult;
using engine::JavaArgs;
using engine::JavaType;
using Kp::AndroidBridge;

namespace {

// A host with a chosen set of classes, recording what reaches it.
class RecordingHost final : public engine::IAndroidHost {
public:
    // The transparent comparator lets HasClass look up a string_view without building a string
    // first.
    std::set<std::string, std::less<>> classes;
    bool activity = true;
    struct Seen {
        std::string target, method, signature;
        JavaArgs args;
    };
    std::vector<Seen> seen;

    bool HasClass(std::string_view c) const override { return classes.count(c) > 0; }
    bool HasActivity() const override { return activity; }
    CallResult CallStatic(std::string_view c, std::string_view m, const JavaArgs& a, JavaType r) override {
        return Record(std::string(c), m, a, r);
    }
    CallResult CallActivity(std::string_view m, const JavaArgs& a, JavaType r) override {
        return Record("activity", m, a, r);
    }

private:
    CallResult Record(std::string target, std::string_view m, const JavaArgs& a, JavaType r) {
        // Both call paths end here, so the order in the list is the order of the calls. The
        // signature is taken from the arguments as they arrive, before any conversion could hide
        // their types.
        seen.push_back({std::move(target), std::string(m), engine::JavaSignature(a), a});
        // The answer depends on the requested type alone, which is why tests expect "text", 7 or
        // true whatever method they name.
        switch (r) {
            case JavaType::Bool: return CallResult::Bool(true);
            case JavaType::Int: return CallResult::Int(7);
            case JavaType::Text: return CallResult::Text("text");
            case JavaType::Void: break;
        }
        return CallResult::Void();
    }
};

class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        host = std::make_shared<RecordingHost>();
        engine::AndroidHost::Install(host);
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    // Shared with the installed host, so a test can still change its classes or activity flag
    // after SetUp.
    std::shared_ptr<RecordingHost> host;
};

TEST_F(AndroidBridgeTest, KitCallsGoToTheBridgeClassWhenItExistsElseToTheActivity) {
    struct Case {
        std::set<std::string, std::less<>> classes;
        std::string target;
        // One warning for each class that was looked for and not found: 0, 1 or 2.
        int warnings;
    };
    const Case cases[] = {
        {{AndroidBridge::kBridgeClass}, AndroidBridge::kBridgeClass, 0},
        {{AndroidBridge::kFallbackBridgeClass}, AndroidBridge::kFallbackBridgeClass, 1},
        {{}, "activity", 2},
    };
    for (const Case& c : cases) {
        host->classes = c.classes;
        host->seen.clear();
        // Makes the next call choose its target again; otherwise the first case's choice would
        // still hold for the second.
        AndroidBridge::DisposeInstance();
        engine::LogCapture log;
        EXPECT_EQ(AndroidBridge::CallFun<std::string>("getChannel"), "text");
        ASSERT_EQ(host->seen.size(), 1u);
        EXPECT_EQ(host->seen[0].target, c.target);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warnings);
        // Set up once: a second call logs nothing more.
        AndroidBridge::CallFun("getChannel");
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warnings);
    }
}

TEST_F(AndroidBridgeTest, ArgumentsKeepTheirJavaTypes) {
    host->classes = {AndroidBridge::kBridgeClass};
    const Kp::StringDictionary dict = {{"b", "2"}, {"a", "1"}};
    AndroidBridge::CallFun("m", std::string("s"), "literal", std::int32_t{1}, std::int64_t{2}, 3.0, 4.0f, true,
                           Kp::DicToMap(&dict), Kp::DicToMap(nullptr));
    ASSERT_EQ(host->seen.size(), 1u);
    // One letter per argument in call order: both string forms give s, then i, l, d, f, z, m for
    // the map and n for the null one.
    EXPECT_EQ(host->seen[0].signature, "ssildfzmn");
    EXPECT_EQ(std::get<engine::JavaMap>(host->seen[0].args[7]), dict);  // in the dictionary's order
    EXPECT_EQ(AndroidBridge::CallFun<std::int32_t>("n"), 7);
    EXPECT_TRUE(AndroidBridge::CallFun<bool>("z"));
}

TEST_F(AndroidBridgeTest, DicToMapOfEmptyIsEmptyAndOfNullIsNull) {
    const Kp::StringDictionary empty;
    EXPECT_TRUE(std::get<engine::JavaMap>(Kp::DicToMap(&empty)).empty());
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(Kp::DicToMap(nullptr)));
}

TEST_F(AndroidBridgeTest, WithoutAnActivityTheBridgeFailsAndActivityCallsGiveFalseOrNull) {
    host->activity = false;
    engine::LogCapture log;
    EXPECT_FALSE(AndroidBridge::CallActivityFun<bool>("IsPingCe"));
    // The optional keeps a null answer apart from an empty string.
    EXPECT_EQ(AndroidBridge::CallActivityFun<std::optional<std::string>>("DebugVersions"), std::nullopt);
    EXPECT_EQ(AndroidBridge::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("AndroidManger curActivity is null !"));
    EXPECT_TRUE(host->seen.empty());
}

TEST_F(AndroidBridgeTest, ActivityCallsAlwaysGoToTheActivity) {
    // The bridge class exists here, so a call routed through it would be recorded under its name
    // instead of "activity".
    host->classes = {AndroidBridge::kBridgeClass};
    EXPECT_TRUE(AndroidBridge::CallActivityFun<bool>("IsPingCe"));
    EXPECT_EQ(AndroidBridge::CallActivityFun<std::optional<std::string>>("DebugVersions"), "text");
    ASSERT_EQ(host->seen.size(), 2u);
    EXPECT_EQ(host->seen[0].target, "activity");
}

TEST(Sound, RestoringWithoutRememberingPausesBecauseTheRememberedStateStartsPaused) {
    Kp::Extend::Sound::ResetForTests();
    // Starting unpaused, the pause seen after SoundOpen can come only from the remembered state.
    engine::AudioListener::SetPause(false);
    Kp::Extend::Sound::SoundOpen();
    EXPECT_TRUE(engine::AudioListener::Pause());

    engine::AudioListener::SetPause(false);
    Kp::Extend::Sound::SoundMute();
    EXPECT_TRUE(engine::AudioListener::Pause());
    // SoundMute remembered the unpaused state before pausing, so this restores false.
    Kp::Extend::Sound::SoundOpen();
    EXPECT_FALSE(engine::AudioListener::Pause());

    engine::AudioListener::SetPause(true);
    // Remembers the paused state without muting; the live state is then changed, and SoundOpen
    // still brings the pause back.
    Kp::Extend::Sound::SoundStatus();
    engine::AudioListener::SetPause(false);
    Kp::Extend::Sound::SoundOpen();
    EXPECT_TRUE(engine::AudioListener::Pause());
    // The pause state is static, so it is left unpaused for whatever test runs next.
    engine::AudioListener::SetPause(false);
    Kp::Extend::Sound::ResetForTests();
}

}  // namespace
