#pragma once

#include <cstdint>
#include <vector>

#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/MultiChoiceUpgrade.h"
#include "game/progression/MultiUpgradeData.h"

namespace Brightwell::HarborFalcon {

class SimpleMultiChoiceStage : public BaseUpgradeStage {
public:
    std::vector<MultiUpgradeData> options;

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("options", options);
    }
};

// A multi-choice upgrade whose options carry only a preview: what the authored boats use until
// the boat's own kind (with its part options) exists. Being multi-choice from the start keeps
// their save records of the multi-choice kind, so files written now stay readable then.
class SimpleMultiChoiceUpgrade : public MultiChoiceUpgrade<SimpleMultiChoiceStage> {
public:
    void Initialise() override {}

    const MultiUpgradeData* GetMultiUpgradeData(std::int32_t upgradeLevel, std::int32_t data) const override {
        const auto* stage = dynamic_cast<const SimpleMultiChoiceStage*>(StageAt(upgradeLevel));
        if (!stage || data < 0 || static_cast<size_t>(data) >= stage->options.size()) return nullptr;
        return &stage->options[static_cast<size_t>(data)];
    }
};

}  // namespace Brightwell::HarborFalcon
