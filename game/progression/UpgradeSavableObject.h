#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// The saved level of one upgrade: the index of its current stage.
class UpgradeSavableObject : public ISaveObject {
public:
    UpgradeSavableObject() = default;
    explicit UpgradeSavableObject(std::int32_t level) : upgradeLevel(level) {}

    std::int32_t upgradeLevel = 0;

    std::int32_t UpgradeLevel() const { return upgradeLevel; }
    void SetUpgradeLevel(std::int32_t level) { upgradeLevel = level; }

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("upgradeLevel", upgradeLevel);
    }
};

}  // namespace Brightwell::HarborFalcon
