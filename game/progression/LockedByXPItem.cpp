/*
 * Finds a place's lock by building the member name and looking it up, so a place without a lock
 * throws instead of returning None.
 */
#include "game/progression/LockedByXPItem.h"

#include <fmt/format.h>

#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

LockedByXPItem ParseLockedByXPItem(std::string_view memberName) {
    LockedByXPItem item = LockedByXPItem::None;
    if (!engine::EnumTryParse(memberName, item))
        throw UnknownLockedItemError(fmt::format("There is no such locked by xp item: '{}'", memberName));
    return item;
}

LockedByXPItem GetLockedByXPItem(std::string_view kind, int world, int dock, int number) {
    // For example, ("Dock", 1, 2, 1) gives "Dock_L1_D2_N1", which is member 111.
    return ParseLockedByXPItem(FormatLocationUpgradeName(kind, world, dock, number));
}

}  // namespace Brightwell::HarborFalcon
