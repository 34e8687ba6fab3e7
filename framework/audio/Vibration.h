#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/audio/IVibrator.h"

namespace Brightwell {

// Buzzes the device. Every call goes to the vibrator the platform installed with SetVibrator;
// without one (desktop) each call does nothing and HasVibrator is false.
class Vibration {
public:
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    // A repeat index outside the pattern, or a negative duration, is logged and ignored (the
    // phone's service would throw).
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static bool HasVibrator();
    static void Cancel();
    // Whether this build runs on a phone (Android or iPhone).
    static bool IsOnMobile();

    // The phone build installs its vibrator at start-up; null removes it.
    static void SetVibrator(std::shared_ptr<IVibrator> vibrator);
    static IVibrator* GetVibrator();
};

}  // namespace Brightwell
