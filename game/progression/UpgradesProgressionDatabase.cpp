/*
 * Rebuilds the steps' labels in place, so that after steps are moved or edited each label matches
 * its position and contents again.
 */
#include "game/progression/UpgradesProgressionDatabase.h"

#include <fmt/format.h>

namespace Brightwell::HarborFalcon {

void UpgradesProgressionDatabase::RenameStages() {
    for (size_t i = 0; i < progressionStages.size(); ++i) {
        UpgradeProgressionStage& s = progressionStages[i];
        s.name = fmt::format("{}:{} #{}", i, engine::EnumToString(s.upgradeType), s.upgradeLevel);
    }
}

}  // namespace Brightwell::HarborFalcon
