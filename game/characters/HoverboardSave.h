#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// The saved ride ("Hoverboard"): a ride interrupted by quitting resumes with its seconds, and
// infinite mode stays on once bought. The spawner changes it in place.
class HoverboardSave final : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "Hoverboard";

    bool isActive = false;      // the player rides now
    std::int32_t timeLeft = 0;  // seconds left of the ride
    bool isInifiniteModeEnabled = false;

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("isActive", isActive);
        v("timeLeft", timeLeft);
        v("isInifiniteModeEnabled", isInifiniteModeEnabled);
    }
};

}  // namespace Brightwell::HarborFalcon
