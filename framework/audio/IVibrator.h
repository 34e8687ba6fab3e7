#pragma once

#include <cstdint>
#include <vector>

namespace Brightwell {

// The device's vibrator, as the phone build provides it (on Android: the "vibrator" system
// service, obtained once). Desktop has none, so Vibration does nothing there.
class IVibrator {
public:
    virtual ~IVibrator() = default;
    // The platform's default short buzz.
    virtual void VibrateDefault() = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // Alternating off/on durations; `repeat` is the index to loop from, or -1 for once.
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual bool HasVibrator() = 0;
    virtual void Cancel() = 0;
};

}  // namespace Brightwell
