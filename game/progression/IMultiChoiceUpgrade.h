#pragma once

#include <cstdint>

namespace Brightwell::HarborFalcon {

class MultiUpgradeData;

// An upgrade whose every purchase also records which of several options was chosen.
class IMultiChoiceUpgrade {
public:
    virtual ~IMultiChoiceUpgrade() = default;
    virtual void UpgradeStage(std::int32_t choice) = 0;
    virtual std::int32_t GetChoice(std::int32_t upgradeLevel) const = 0;
    // Option `data` of stage `upgradeLevel`, or null.
    virtual const MultiUpgradeData* GetMultiUpgradeData(std::int32_t upgradeLevel, std::int32_t data) const = 0;
};

}  // namespace Brightwell::HarborFalcon
