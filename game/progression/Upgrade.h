#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/BaseUpgrade.h"

namespace Brightwell::HarborFalcon {

// An upgrade over stages of kind T; index = level. Every upgrade has at least one stage (the
// registry refuses one without).
template <class T>
class Upgrade : public BaseUpgrade {
    static_assert(std::is_base_of_v<BaseUpgradeStage, T>, "upgrade stages derive from BaseUpgradeStage");

public:
    std::vector<T> upgrades;

    using BaseUpgrade::StageAt;
    BaseUpgradeStage* StageAt(std::int32_t index) override { return TypedStageAt(index); }

    // Buys the next stage: level + 1, the new stage's experience (when 1 or more), then
    // OnUpgraded. The caller has taken the price already. Past the last stage nothing happens.
    void UpgradeStage() override {
        if (!IsBound()) return;
        const std::int32_t next = UpgradeLevel() + 1;
        if (!TypedStageAt(next)) return;
        SetUpgradeLevel(next);
        const T* stage = GetCurrentStage();
        const std::int32_t xp = stage ? stage->XPAmount() : 0;
        if (xp >= 1) GrantExperience(xp);
        InvokeOnUpgraded();
    }

    // Straight to the last stage, without experience or price, then OnUpgraded.
    virtual void TestMaxUpgrade() {
        if (upgrades.empty()) return;
        SetUpgradeLevel(static_cast<std::int32_t>(upgrades.size()) - 1);
        InvokeOnUpgraded();
    }

    // The stage at the saved level. A saved level outside the list is repaired for good: the
    // last index is written back and logged.
    T* GetCurrentStage() {
        if (upgrades.empty()) return nullptr;
        const std::int32_t last = static_cast<std::int32_t>(upgrades.size()) - 1;
        std::int32_t level = UpgradeLevel();
        if (level < 0 || level > last) {
            SetUpgradeLevel(last);
            engine::Log::Error("[Perks]: Perk level is out of range!");
            level = last;
        }
        return &upgrades[static_cast<size_t>(level)];
    }
    // Null past the end.
    T* GetNextStage() { return TypedStageAt(UpgradeLevel() + 1); }

    void TestInfo() const { engine::Log::InfoF("{}: {}", engine::EnumToString(upgradeType), UpgradeLevel()); }
    void TestUpgrade() { UpgradeStage(); }
    void IncreasePrice() {}

    template <class V>
    void Fields(V& v) {
        BaseUpgrade::Fields(v);
        v("upgrades", upgrades, engine::FieldRule::Required);
    }

protected:
    std::int32_t StageCount() const override { return static_cast<std::int32_t>(upgrades.size()); }
    T* TypedStageAt(std::int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= upgrades.size()) return nullptr;
        return &upgrades[static_cast<size_t>(index)];
    }
};

}  // namespace Brightwell::HarborFalcon
