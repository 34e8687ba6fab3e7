/*
 * Maps a station's place to its upgrade identifier by composing the member name and looking it up.
 */
#include "game/progression/UpgradeType.h"

#include <fmt/format.h>

namespace Brightwell::HarborFalcon {

std::string FormatLocationUpgradeName(std::string_view kind, int world, int dock, int number) {
    return fmt::format("{}_L{}_D{}_N{}", kind, world, dock, number);
}

UpgradeType ParseUpgradeType(std::string_view memberName) {
    UpgradeType type = UpgradeType::None;
    if (!engine::EnumTryParse(memberName, type))
        throw UnknownUpgradeError(fmt::format("There is no such Upgrade: '{}'", memberName));
    return type;
}

// "Boat", 1, 2, 1 becomes "Boat_L1_D2_N1", which is member 122; "Boat", 1, 1, 2 names no member
// and throws.
UpgradeType GetLocationUpgradeType(std::string_view kind, int world, int dock, int number) {
    return ParseUpgradeType(FormatLocationUpgradeName(kind, world, dock, number));
}

}  // namespace Brightwell::HarborFalcon
