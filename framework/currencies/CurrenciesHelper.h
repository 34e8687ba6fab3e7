#pragma once

#include <cstdint>
#include <string>

namespace Brightwell {

// The short amount texts of every money display.
class CurrenciesHelper {
public:
    static constexpr const char* DIGITS[] = {"", "K", "M", "B", "T", "Qa"};

    // Below 1000 the plain number (negative amounts too); above, thousands divided out with
    // a suffix: 1.5K, 12.3K, 100K, 2.5M. At most three significant digits, trailing zeros
    // dropped; the decimal mark is always "." so the texts look the same on every device.
    static std::string Format(std::int32_t value);
};

}  // namespace Brightwell
