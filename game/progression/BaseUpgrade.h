#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldRule.h"
#include "framework/core/Callbacks.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/IUpgrade.h"
#include "game/progression/UpgradeSavableObject.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// An authored upgrade: an ordered list of stages identified by an UpgradeType. The asset keeps
// no level of its own: the level lives in the save record the registry binds (SetSave), and
// until then every level access is logged and reads 0.
class BaseUpgrade : public engine::DataAsset, public IUpgrade {
public:
    HarborFalcon::UpgradeType upgradeType = HarborFalcon::UpgradeType::None;
    std::string title;
    std::string icon;  // sprite name

    // Raised after each purchase, reset and test jump; on nothing else.
    SimpleCallback OnUpgraded;

    HarborFalcon::UpgradeType UpgradeType() const override { return upgradeType; }
    const std::string& Title() const override { return title; }
    const std::string& Icon() const { return icon; }
    std::vector<BaseUpgradeStage*> Upgrades() override;

    virtual void SetSave(std::shared_ptr<UpgradeSavableObject> record);
    // Level 0, then OnUpgraded.
    virtual void ResetUpgrade();
    // Remote prices: stage i takes entry i wherever both exist (0 makes a stage free). A
    // negative entry is no price: it is logged and the stage keeps its price.
    virtual void SetNTestingUpgradesConst(const std::vector<std::int32_t>& pricesArray);

    // The saved level; no range check and no event.
    std::int32_t UpgradeLevel() const;
    void SetUpgradeLevel(std::int32_t level);
    std::int32_t UpgradesCount() const { return StageCount(); }
    bool IsMaxedOut() const { return UpgradeLevel() + 1 >= UpgradesCount(); }
    // The stage at the saved level, without repair: null when the level is outside the list.
    const BaseUpgradeStage* CurrentStage() const { return StageAt(UpgradeLevel()); }
    // Null when maxed out.
    const BaseUpgradeStage* NextStage() const { return StageAt(UpgradeLevel() + 1); }
    // -1 when `level` is not a stage index.
    std::int32_t GetUpgradeCost(std::int32_t level) const;
    // Empty when `level` is not a stage index.
    std::string GetPreviewImage(std::int32_t level) const;
    void InvokeOnUpgraded() { OnUpgraded(); }

    // The bound record (null while unbound).
    UpgradeSavableObject* Save() const { return save.get(); }
    // The stage at an index, null outside the list.
    virtual BaseUpgradeStage* StageAt(std::int32_t index) = 0;
    const BaseUpgradeStage* StageAt(std::int32_t index) const { return const_cast<BaseUpgrade*>(this)->StageAt(index); }

    // Where a bought stage's experience goes: the experience service installs its gain here.
    // Until it does, the points are dropped.
    static void SetExperienceGrant(std::function<void(std::int32_t)> grant);
    static void GrantExperience(std::int32_t points);

    template <class V>
    void Fields(V& v) {
        v("upgradeType", upgradeType, engine::FieldRule::Required);
        v("title", title);
        v("icon", icon);
    }

protected:
    virtual std::int32_t StageCount() const = 0;
    // Logs when unbound.
    bool IsBound() const;

    std::shared_ptr<UpgradeSavableObject> save;
};

}  // namespace Brightwell::HarborFalcon
