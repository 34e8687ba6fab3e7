#pragma once

#include <string>

#include "framework/core/DateTime.h"

namespace OrielGames::Internal::MetaSystems {

// The starter pack's one discount: it ends 30 minutes after the tutorial first forces the
// starter popup open, and it never starts again. The end is stored once, under
// "STARTER_TIMENOW", in one text form that reads the same whatever the device's language.
class StarterDiscount {
public:
    static constexpr const char* kPrefsKey = "STARTER_TIMENOW";
    static constexpr double kMinutes = 30;

    // The stored end; the smallest date-time when none is stored or the text is not ours.
    static Brightwell::DateTime StarterTimeNow();
    // Stores the end, only while none is stored.
    static void SetStarterTimeNow(Brightwell::DateTime end);
    // The stored end lies after now.
    static bool StarterDiscounts();

    // "2026-12-28T06:30:00.0000000": digits and fixed signs only.
    static std::string ToInvariantText(Brightwell::DateTime time);
    static bool TryParseInvariant(const std::string& text, Brightwell::DateTime& out);
    static constexpr Brightwell::DateTime MinValue() { return Brightwell::DateTime::FromTicks(-621355968000000000); }

    // A new run: the end is read from storage again.
    static void ResetState();
};

// The full price over a discounted one, in the price text's own words: every number (digits
// with the separators and spaces between them) becomes (price x 100 / (100 - discount)) with two decimals, group
// commas and a "." separator, its trailing zeros dropped. "4.99" at 50 gives "9.98"; a text
// without a number gives "".
std::string GetOriginalPriceString(float discount, float discountedPrice, const std::string& priceString);

}  // namespace OrielGames::Internal::MetaSystems
