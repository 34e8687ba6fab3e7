#include "framework/currencies/CurrenciesHelper.h"

#include <cmath>

#include <fmt/format.h>

namespace Brightwell {

namespace {

// A positive float as text with exactly `decimals` decimals. The float is first taken to its
// 7 significant digits and then rounded half away from zero, the way the game's float texts
// have always come out (1.005f, stored as 1.00499..., shows as "1.01").
std::string FixedDecimals(float value, int decimals) {
    const std::string sci = fmt::format("{:.6e}", static_cast<double>(value));
    std::string digits;
    size_t e = 0;
    for (; e < sci.size() && sci[e] != 'e'; ++e)
        if (sci[e] >= '0' && sci[e] <= '9') digits += sci[e];
    const int exponent = std::stoi(sci.substr(e + 1));

    // The value times 10^decimals, as an integer digit string.
    const int keep = exponent + 1 + decimals;  // digits left of the rounding position
    std::string scaled;
    const int n = static_cast<int>(digits.size());
    if (keep >= n) {
        scaled = digits + std::string(static_cast<size_t>(keep - n), '0');
    } else {
        scaled = keep > 0 ? digits.substr(0, static_cast<size_t>(keep)) : std::string("0");
        const char firstDropped = keep >= 0 ? digits[static_cast<size_t>(keep)] : '0';
        if (firstDropped >= '5') {
            size_t i = scaled.size();
            while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
            if (i == 0) scaled.insert(scaled.begin(), '1');
            else ++scaled[i - 1];
        }
    }
    while (scaled.size() > 1 && scaled.front() == '0') scaled.erase(scaled.begin());
    if (scaled.size() < static_cast<size_t>(decimals) + 1)
        scaled.insert(scaled.begin(), static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    if (decimals > 0) scaled.insert(scaled.end() - decimals, '.');
    return scaled;
}

bool EndsWithZero(const std::string& s) { return !s.empty() && s.back() == '0'; }

}  // namespace

std::string CurrenciesHelper::Format(std::int32_t value) {
    float f = static_cast<float>(value);
    int k = 0;
    if (value >= 1000) {
        while (f >= 1000.0f) {
            f = f / 1000.0f;
            ++k;
        }
    }
    if (k == 0) return fmt::format("{}", value);

    std::string text;
    if (f >= 100.0f) {
        text = fmt::format("{}", static_cast<std::int32_t>(std::floor(f)));
    } else if (f >= 10.0f) {
        text = FixedDecimals(f, 1);
        if (EndsWithZero(text)) text.resize(text.size() - 2);
    } else {
        text = FixedDecimals(f, 2);
        if (EndsWithZero(text)) {
            text.pop_back();
            if (EndsWithZero(text)) text.resize(text.size() - 2);
        }
    }
    const char* suffix = k >= 0 && k < static_cast<int>(std::size(DIGITS)) ? DIGITS[k] : "";
    return text + suffix;
}

}  // namespace Brightwell
