/*
 * Implements the parts of an upgrade that do not depend on the concrete stage type: level access,
 * stage lookups and price overrides. The stages themselves come from the subclass through
 * StageCount and StageAt. Level reads and writes pass through IsBound, so SetSave has to come
 * first for a level to be kept.
 */
#include "game/progression/BaseUpgrade.h"

#include <utility>

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

namespace {

// A function-local static is built on first use, so a grant can be installed even while other
// statics are still being initialised.
std::function<void(std::int32_t)>& ExperienceGrant() {
    static std::function<void(std::int32_t)> grant;
    return grant;
}

}  // namespace

void BaseUpgrade::SetExperienceGrant(std::function<void(std::int32_t)> grant) { ExperienceGrant() = std::move(grant); }

void BaseUpgrade::GrantExperience(std::int32_t points) {
    if (ExperienceGrant()) ExperienceGrant()(points);
}

std::vector<BaseUpgradeStage*> BaseUpgrade::Upgrades() {
    std::vector<BaseUpgradeStage*> stages;
    for (std::int32_t i = 0; i < StageCount(); ++i) stages.push_back(StageAt(i));
    return stages;
}

bool BaseUpgrade::IsBound() const {
    if (save) return true;
    engine::Log::ErrorF("[Perks]: Upgrade {} has no save record!", engine::EnumToString(upgradeType));
    return false;
}

void BaseUpgrade::SetSave(std::shared_ptr<UpgradeSavableObject> record) { save = std::move(record); }

std::int32_t BaseUpgrade::UpgradeLevel() const { return IsBound() ? save->upgradeLevel : 0; }

void BaseUpgrade::SetUpgradeLevel(std::int32_t level) {
    if (IsBound()) save->upgradeLevel = level;
}

void BaseUpgrade::ResetUpgrade() {
    // Written before the event so that subscribers already read level 0.
    SetUpgradeLevel(0);
    InvokeOnUpgraded();
}

std::int32_t BaseUpgrade::GetUpgradeCost(std::int32_t level) const {
    const BaseUpgradeStage* stage = StageAt(level);
    return stage ? stage->price : -1;
}

std::string BaseUpgrade::GetPreviewImage(std::int32_t level) const {
    const BaseUpgradeStage* stage = StageAt(level);
    return stage ? stage->previewSprite : std::string();
}

void BaseUpgrade::SetNTestingUpgradesConst(const std::vector<std::int32_t>& pricesArray) {
    const std::int32_t count = StageCount();
    // The shorter list ends the loop: 3 prices for 5 stages touch stages 0 to 2 and leave 3 and 4
    // as they are.
    for (std::int32_t i = 0; i < count && static_cast<size_t>(i) < pricesArray.size(); ++i) {
        BaseUpgradeStage* stage = StageAt(i);
        if (!stage) continue;
        const std::int32_t price = pricesArray[static_cast<size_t>(i)];
        if (price < 0) {
            engine::Log::WarningF("[Perks]: Price {} for stage {} of {} is negative and is ignored.", price, i,
                                  engine::EnumToString(upgradeType));
            continue;
        }
        stage->OverrideUpgradePrice(price);
    }
}

}  // namespace Brightwell::HarborFalcon
