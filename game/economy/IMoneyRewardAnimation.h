#pragma once

#include <cstdint>
#include <functional>

namespace Brightwell::HarborFalcon {

// The game screen's flight of money icons to the counter, run by the collect-all button's
// pick-up; `onComplete` when they have arrived. Answered by the game screen; without it the
// money lands at once.
class IMoneyRewardAnimation {
public:
    static constexpr const char* kCollaboratorName = "IMoneyRewardAnimation";
    virtual ~IMoneyRewardAnimation() = default;
    virtual void PlayMoneyRewardAnimation(std::function<void()> onComplete, std::int32_t count) = 0;
};

}  // namespace Brightwell::HarborFalcon
