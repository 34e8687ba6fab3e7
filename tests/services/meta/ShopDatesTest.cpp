// The shop's stored moments read back the same whatever the device's language, and the daily
// gems' cooldown reads its stored moment, refusing to withhold the gems over a text it cannot
// read.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "services/meta/shop/DailyGems.h"
#include "services/meta/shop/ShopDates.h"
#include "tests/support/TestFolder.h"

namespace {

using IAPShop::DailyGems;

// 2026-12-28 10:00:00 UTC.
constexpr std::int64_t kTen = 1'798'452'000'000;
constexpr std::int64_t kMinute = 60'000;

// A language that writes 1.234,5.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ShopDatesTest, AnInstantIsWrittenInOneFormAndReadBackUnderAnyLanguage) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(IAPShop::InstantText(kTen), "2026-12-28T10:00:00.0000000");
    EXPECT_EQ(IAPShop::ParseInstant(IAPShop::InstantText(kTen + 1500)), kTen + 1500);
    EXPECT_EQ(IAPShop::DayText(kTen), "2026-12-28");
    EXPECT_EQ(IAPShop::DayText(kTen + 14 * 60 * kMinute), "2026-12-29") << "past midnight";
    std::locale::global(previous);
    // What a device's own culture would write, and damage, read as nothing.
    for (const char* foreign :
         {"12/28/2026 10:00:00", "28.12.2026 10:00:00", "", "NONE", "2026-02-30T10:00:00.0000000"})
        EXPECT_FALSE(IAPShop::ParseInstant(foreign).has_value()) << foreign;
}

class DailyGemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests(test_support::FreshTestFolder("dailygems", true));
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests({});
    }
};

// Taken at 10:00 with a cooldown of an hour: back after 11:00; what cannot be read counts as
// available.
TEST_F(DailyGemsTest, TheCooldownEndsAfterItsHoursAndAnUnreadableMomentWithholdsNothing) {
    EXPECT_TRUE(DailyGems::IsAvailable(kTen)) << "a first start has its gems";
    DailyGems::Take(kTen, 1);
    EXPECT_EQ(DailyGems::Stored(), "2026-12-28T11:00:00.0000000");
    struct Row {
        const char* stored;
        std::int64_t at;
        bool available;
    };
    const Row rows[] = {
        {nullptr, kTen + 59 * kMinute, false}, {nullptr, kTen + 60 * kMinute, false},
        {nullptr, kTen + 61 * kMinute, true},  {"NONE", kTen, true},
        {"12/28/2026 11:00:00", kTen, true},   {"garbage", kTen, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "as taken");
        if (row.stored) engine::Prefs::SetString(DailyGems::kKey, row.stored);
        EXPECT_EQ(DailyGems::IsAvailable(row.at), row.available);
    }
}

}  // namespace
