#pragma once

#include <string>

namespace Brightwell {

// Number texts that look the same on every device, whatever its locale says about decimal
// separators. Used by the value pairs' text forms.
class InvariantFormat {
public:
    // The value with exactly one decimal ("0.0"): first reduced to `significantDigits`
    // significant digits (7 for floats, 15 for doubles), then rounded half away from zero,
    // with "." as the separator. So 1.24f gives "1.2", 0.25 gives "0.3" and 3 gives "3.0".
    static std::string OneDecimal(double value, int significantDigits);
};

}  // namespace Brightwell
