#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework/currencies/CurrenciesHelper.h"

using Brightwell::CurrenciesHelper;

TEST(CurrenciesHelper, FormatGivesTheShortAmountTexts) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1500, "1.5K"},
        {1005, "1.01K"},  // 1.005f is 1.00499..., but seven significant digits round it up
        {9999, "10K"},
        {12345, "12.3K"},
        {12000, "12K"},
        {99999, "100K"},  // one-decimal rounding
        {100000, "100K"},
        {999999, "999K"},  // three whole digits are floored
        {1000000, "1M"},
        {1234567, "1.23M"},
        {2500000, "2.5M"},
        {1000000000, "1B"},
        {std::numeric_limits<std::int32_t>::max(), "2.15B"},
        {-5, "-5"},
        {-1500, "-1500"},  // negative amounts are never shortened
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CurrenciesHelper::Format(value), text) << value;
}
