// The weekly pass panel's countdown text.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/hud/IAPShopWeek.h"

namespace {

// In milliseconds, so 59'999 is the largest remainder that still belongs to the same minute.
constexpr std::int64_t kMinute = 60'000;

TEST(WeekPanelTest, TheTimeLeftReadsInWholeDaysHoursAndMinutes) {
    struct Row {
        std::int64_t left;
        const char* text;
    };
    // Partial minutes are cut, not rounded: one millisecond under seven days already reads 6 days,
    // 23 hours, 59 minutes. A time already past reads as zero, with no minus sign.
    const Row rows[] = {
        {7LL * 24 * 60 * kMinute, "剩余: 07天 00时 00分"},
        {7LL * 24 * 60 * kMinute - 1, "剩余: 06天 23时 59分"},
        {61 * kMinute + 59'999, "剩余: 00天 01时 01分"},
        {0, "剩余: 00天 00时 00分"},
        {-kMinute, "剩余: 00天 00时 00分"},
    };
    for (const Row& row : rows) EXPECT_EQ(IAPShop::IAPShopWeek::TimeLeftText(row.left), row.text) << row.left;
}

}  // namespace
