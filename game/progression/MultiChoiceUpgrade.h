#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "game/progression/IMultiChoiceUpgrade.h"
#include "game/progression/MultiChoiceUpgradeSavableObject.h"
#include "game/progression/MultiUpgradeData.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// An upgrade whose every purchase also records the option chosen (a dock's boat). Its
// purchase grants no experience: the flow that asks for the option does.
template <class T>
class MultiChoiceUpgrade : public Upgrade<T>, public IMultiChoiceUpgrade {
public:
    // The bound record seen as the multi-choice kind; null when a plain record was bound.
    std::shared_ptr<MultiChoiceUpgradeSavableObject> multiSave;

    // With option 0.
    void UpgradeStage() override { UpgradeStage(0); }

    void UpgradeStage(std::int32_t choice) override {
        if (!this->IsBound()) return;
        const std::int32_t next = this->UpgradeLevel() + 1;
        if (!this->TypedStageAt(next)) return;
        this->SetUpgradeLevel(next);
        if (multiSave) multiSave->AddChoice(choice);
        this->InvokeOnUpgraded();
    }

    void SetSave(std::shared_ptr<UpgradeSavableObject> record) override {
        multiSave = std::dynamic_pointer_cast<MultiChoiceUpgradeSavableObject>(record);
        BaseUpgrade::SetSave(std::move(record));
    }

    void ResetUpgrade() override {
        if (multiSave) multiSave->Reset();
        Upgrade<T>::ResetUpgrade();
    }

    // One choice stays recorded per level: the skipped purchases get option 0.
    void TestMaxUpgrade() override {
        if (multiSave && !this->upgrades.empty())
            multiSave->FillChoicesUpTo(static_cast<std::int32_t>(this->upgrades.size()) - 1);
        Upgrade<T>::TestMaxUpgrade();
    }

    std::int32_t GetChoice(std::int32_t upgradeLevel) const override {
        return multiSave ? multiSave->GetChoice(upgradeLevel) : -1;
    }
};

}  // namespace Brightwell::HarborFalcon
