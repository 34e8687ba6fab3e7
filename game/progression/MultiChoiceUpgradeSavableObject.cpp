/*
 * Keeps the per-purchase options beside the saved level and answers which option a past purchase
 * took. A lookup needs both the level and the list to cover the purchase: at level 2, only entries
 * 0 and 1 can be returned.
 */
#include "game/progression/MultiChoiceUpgradeSavableObject.h"

namespace Brightwell::HarborFalcon {

MultiChoiceUpgradeSavableObject::MultiChoiceUpgradeSavableObject(std::int32_t level) : UpgradeSavableObject(level) {
    for (std::int32_t i = 0; i <= level; ++i) choices.push_back(0);
}

std::int32_t MultiChoiceUpgradeSavableObject::GetChoice(std::int32_t upgradeLevel) const {
    // The size check covers a record whose list fell behind its level.
    if (upgradeLevel < 0 || upgradeLevel >= UpgradeLevel() || static_cast<size_t>(upgradeLevel) >= choices.size())
        return -1;
    return choices[static_cast<size_t>(upgradeLevel)];
}

// Only appends, so recorded choices survive: one choice and level 3 gives two added zeros. The
// `level > 0` test keeps a negative level from turning into a huge unsigned size.
void MultiChoiceUpgradeSavableObject::FillChoicesUpTo(std::int32_t level) {
    while (level > 0 && choices.size() < static_cast<size_t>(level)) choices.push_back(0);
}

}  // namespace Brightwell::HarborFalcon
