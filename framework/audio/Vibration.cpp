/*
 * Forwards vibration requests to a single process-wide vibrator and drops them while none is
 * installed. Only the pattern overload checks its arguments before passing them on.
 */
#include "framework/audio/Vibration.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Brightwell {

namespace {

// Built on first use, so a vibrator can be installed even from another file's static initialiser.
std::shared_ptr<IVibrator>& Installed() {
    static std::shared_ptr<IVibrator> vibrator;
    return vibrator;
}

}  // namespace

void Vibration::Vibrate() {
    if (IVibrator* v = GetVibrator()) v->VibrateDefault();
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (IVibrator* v = GetVibrator()) v->Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    IVibrator* v = GetVibrator();
    if (!v) return;
    // A pattern of 4 durations accepts -1 to 3, an empty one only -1. The cast keeps the
    // comparison signed; against the unsigned size, -1 would become a huge value and be refused.
    const bool badRepeat = repeat < -1 || repeat >= static_cast<int>(pattern.size());
    const bool badDuration = std::any_of(pattern.begin(), pattern.end(), [](std::int64_t ms) { return ms < 0; });
    if (badRepeat || badDuration) {
        engine::Log::WarningF("[Vibration]: The pattern of {} durations with repeat index {} is not valid; ignored.",
                              pattern.size(), repeat);
        return;
    }
    v->Vibrate(pattern, repeat);
}

bool Vibration::HasVibrator() {
    IVibrator* v = GetVibrator();
    return v && v->HasVibrator();
}

void Vibration::Cancel() {
    if (IVibrator* v = GetVibrator()) v->Cancel();
}

bool Vibration::IsOnMobile() {
#if defined(__ANDROID__) || defined(HF_PLATFORM_IOS)
    return true;
#else
    return false;
#endif
}

void Vibration::SetVibrator(std::shared_ptr<IVibrator> vibrator) { Installed() = std::move(vibrator); }

IVibrator* Vibration::GetVibrator() { return Installed().get(); }

}  // namespace Brightwell
