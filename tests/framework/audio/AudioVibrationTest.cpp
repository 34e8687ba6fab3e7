#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "framework/audio/Vibration.h"

using namespace Brightwell;

namespace {

// What a phone's vibrator was asked.
struct RecordingVibrator final : IVibrator {
    std::vector<std::int64_t> calls;  // -1 default buzz, -2 cancel, else milliseconds
    std::vector<std::int64_t> pattern;
    int repeat = -99;
    void VibrateDefault() override { calls.push_back(-1); }
    void Vibrate(std::int64_t ms) override { calls.push_back(ms); }
    void Vibrate(const std::vector<std::int64_t>& p, int r) override { pattern = p, repeat = r; }
    bool HasVibrator() override { return true; }
    void Cancel() override { calls.push_back(-2); }
};

struct VibrationTest : ::testing::Test {
    ~VibrationTest() override { Vibration::SetVibrator(nullptr); }
};

TEST_F(VibrationTest, OnDesktopEveryCallDoesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Vibration::IsOnMobile());
    EXPECT_FALSE(Vibration::HasVibrator());
    Vibration::Vibrate();
    Vibration::Vibrate(40);
    Vibration::Vibrate({0, 30, 20, 30}, -1);
    Vibration::Cancel();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(VibrationTest, AnInstalledVibratorGetsEveryCallAndNoBrokenPattern) {
    auto phone = std::make_shared<RecordingVibrator>();
    Vibration::SetVibrator(phone);
    EXPECT_TRUE(Vibration::HasVibrator());
    Vibration::Vibrate();
    Vibration::Vibrate(40);
    Vibration::Cancel();
    EXPECT_EQ(phone->calls, (std::vector<std::int64_t>{-1, 40, -2}));

    Vibration::Vibrate({0, 30, 20, 30}, 2);
    EXPECT_EQ(phone->pattern, (std::vector<std::int64_t>{0, 30, 20, 30}));
    EXPECT_EQ(phone->repeat, 2);

    engine::LogCapture log;
    const struct {
        std::vector<std::int64_t> pattern;
        int repeat;
    } broken[] = {{{0, 30}, 2}, {{0, 30}, -2}, {{}, 0}, {{0, -5}, -1}};
    for (const auto& b : broken) Vibration::Vibrate(b.pattern, b.repeat);
    EXPECT_EQ(phone->repeat, 2) << "no broken pattern reached the phone";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 4);
}

}  // namespace
