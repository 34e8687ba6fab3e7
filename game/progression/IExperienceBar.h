#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

// The experience bar of the game screen. Answered by the bar.
class IExperienceBar {
public:
    static constexpr const char* kCollaboratorName = "IExperienceBar";
    virtual ~IExperienceBar() = default;
    // Draws the level and points, at once or animated.
    virtual void UpdateUI(bool instantly) = 0;
    // Flies one star per point from `from` to the bar; `onComplete` once they have landed.
    virtual void PlayXpGainedAnimation(std::int32_t stars, engine::Vector3 from, std::function<void()> onComplete) = 0;
};

}  // namespace Brightwell::HarborFalcon
