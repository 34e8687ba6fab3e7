#include "framework/core/InvariantFormat.h"

#include <cmath>

#include <fmt/format.h>

namespace Brightwell {

namespace {

// "0999" -> "1000": the digit string plus one in its last place.
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string InvariantFormat::OneDecimal(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;

    const bool negative = std::signbit(value);
    // Scientific form with the wanted number of significant digits: "d.dddde+XX". fmt never
    // reads the locale unless asked to.
    const std::string sci = fmt::format("{:.{}e}", std::fabs(value), significantDigits - 1);
    std::string digits;
    size_t e = 0;
    for (; e < sci.size() && sci[e] != 'e'; ++e)
        if (sci[e] >= '0' && sci[e] <= '9') digits += sci[e];
    int exponent = 0;
    bool expNegative = false;
    for (size_t i = e + 1; i < sci.size(); ++i) {
        if (sci[i] == '-') expNegative = true;
        else if (sci[i] >= '0' && sci[i] <= '9') exponent = exponent * 10 + (sci[i] - '0');
    }
    if (expNegative) exponent = -exponent;

    // value = digits x 10^(exponent - n + 1); we want the integer value x 10, i.e. a shift of
    // s = exponent - n + 2 decimal places.
    const int n = static_cast<int>(digits.size());
    const int shift = exponent - n + 2;
    std::string tenths;
    if (shift >= 0) {
        tenths = digits + std::string(static_cast<size_t>(shift), '0');
    } else {
        const int keep = n + shift;  // digits left of the rounding position
        const char firstDropped = keep >= 0 && keep < n ? digits[static_cast<size_t>(keep)] : '0';
        tenths = keep > 0 ? digits.substr(0, static_cast<size_t>(keep)) : std::string("0");
        if (firstDropped >= '5') IncrementDigits(tenths);
    }
    // Strip leading zeros, keep at least two digits (units and tenths).
    size_t firstNonZero = tenths.find_first_not_of('0');
    tenths = firstNonZero == std::string::npos ? std::string("0") : tenths.substr(firstNonZero);
    const bool isZero = tenths == "0";
    if (tenths.size() < 2) tenths.insert(tenths.begin(), 2 - tenths.size(), '0');

    std::string out;
    if (negative && !isZero) out += '-';
    out.append(tenths, 0, tenths.size() - 1);
    out += '.';
    out += tenths.back();
    return out;
}

}  // namespace Brightwell
