#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon {

// The identifier of an upgrade asset, of its purchase zone and of its save record. Location
// upgrades are named kind_L<world>_D<dock>_N<number>; the second world's members are the
// first world's plus 100.
enum class UpgradeType : std::int32_t {
    None = -1,
    Dev_Market1_3 = -133,  // a developer member nothing uses

    PlayerMoveSpeed = 10,
    PlayerCapacity = 11,
    PlayerFishing = 12,

    PierWorkers_L1_D1_N1 = 101,
    PierWorkers_L1_D2_N1 = 102,
    PierWorkers_L1_D3_N1 = 103,
    PierContainer_L1_D1_N1 = 111,
    PierContainer_L1_D1_N2 = 112,
    Boat_L1_D1_N1 = 121,
    Boat_L1_D2_N1 = 122,
    Boat_L1_D3_N1 = 123,
    MarketStallRaw_L1_D2_N1 = 131,
    MarketStall_L1_D2_N1 = 141,
    MarketStall_L1_D2_N2 = 142,
    MarketConverter_L1_D2_N1 = 151,
    MarketWorkers_L1_D2_N1 = 161,
    FoodPlace_L1_D3_N1 = 171,
    FoodPlaceWorkers_L1_D3_N1 = 181,
    FoodPlaceConverter_L1_D3_N1 = 192,  // not 191

    PierWorkers_L2_D1_N1 = 201,
    PierWorkers_L2_D2_N1 = 202,
    PierWorkers_L2_D3_N1 = 203,
    PierContainer_L2_D1_N1 = 211,
    PierContainer_L2_D1_N2 = 212,
    Boat_L2_D1_N1 = 221,
    Boat_L2_D2_N1 = 222,
    Boat_L2_D3_N1 = 223,
    MarketStallRaw_L2_D2_N1 = 231,
    MarketStall_L2_D2_N1 = 241,
    MarketStall_L2_D2_N2 = 242,
    MarketConverter_L2_D2_N1 = 251,
    MarketWorkers_L2_D2_N1 = 261,
    FoodPlace_L2_D3_N1 = 271,
    FoodPlaceWorkers_L2_D3_N1 = 281,
    FoodPlaceConverter_L2_D3_N1 = 292,  // not 291
};

// A location name that is no member: a station set up in a place it has no upgrade for.
class UnknownUpgradeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "{kind}_L{world}_D{dock}_N{number}", e.g. "Boat_L1_D2_N1".
std::string FormatLocationUpgradeName(std::string_view kind, int world, int dock, int number);
// The member of that exact (case-sensitive) name; throws UnknownUpgradeError with
// "There is no such Upgrade: '<name>'" otherwise.
UpgradeType ParseUpgradeType(std::string_view memberName);
// The upgrade of a station's place: the two above together.
UpgradeType GetLocationUpgradeType(std::string_view kind, int world, int dock, int number);

}  // namespace Brightwell::HarborFalcon

#define HF_UPGRADE_TYPE_(m) \
    { Brightwell::HarborFalcon::UpgradeType::m, #m }
ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::UpgradeType, HF_UPGRADE_TYPE_(None), HF_UPGRADE_TYPE_(Dev_Market1_3),
                  HF_UPGRADE_TYPE_(PlayerMoveSpeed), HF_UPGRADE_TYPE_(PlayerCapacity), HF_UPGRADE_TYPE_(PlayerFishing),
                  HF_UPGRADE_TYPE_(PierWorkers_L1_D1_N1), HF_UPGRADE_TYPE_(PierWorkers_L1_D2_N1),
                  HF_UPGRADE_TYPE_(PierWorkers_L1_D3_N1), HF_UPGRADE_TYPE_(PierContainer_L1_D1_N1),
                  HF_UPGRADE_TYPE_(PierContainer_L1_D1_N2), HF_UPGRADE_TYPE_(Boat_L1_D1_N1),
                  HF_UPGRADE_TYPE_(Boat_L1_D2_N1), HF_UPGRADE_TYPE_(Boat_L1_D3_N1),
                  HF_UPGRADE_TYPE_(MarketStallRaw_L1_D2_N1), HF_UPGRADE_TYPE_(MarketStall_L1_D2_N1),
                  HF_UPGRADE_TYPE_(MarketStall_L1_D2_N2), HF_UPGRADE_TYPE_(MarketConverter_L1_D2_N1),
                  HF_UPGRADE_TYPE_(MarketWorkers_L1_D2_N1), HF_UPGRADE_TYPE_(FoodPlace_L1_D3_N1),
                  HF_UPGRADE_TYPE_(FoodPlaceWorkers_L1_D3_N1), HF_UPGRADE_TYPE_(FoodPlaceConverter_L1_D3_N1),
                  HF_UPGRADE_TYPE_(PierWorkers_L2_D1_N1), HF_UPGRADE_TYPE_(PierWorkers_L2_D2_N1),
                  HF_UPGRADE_TYPE_(PierWorkers_L2_D3_N1), HF_UPGRADE_TYPE_(PierContainer_L2_D1_N1),
                  HF_UPGRADE_TYPE_(PierContainer_L2_D1_N2), HF_UPGRADE_TYPE_(Boat_L2_D1_N1),
                  HF_UPGRADE_TYPE_(Boat_L2_D2_N1), HF_UPGRADE_TYPE_(Boat_L2_D3_N1),
                  HF_UPGRADE_TYPE_(MarketStallRaw_L2_D2_N1), HF_UPGRADE_TYPE_(MarketStall_L2_D2_N1),
                  HF_UPGRADE_TYPE_(MarketStall_L2_D2_N2), HF_UPGRADE_TYPE_(MarketConverter_L2_D2_N1),
                  HF_UPGRADE_TYPE_(MarketWorkers_L2_D2_N1), HF_UPGRADE_TYPE_(FoodPlace_L2_D3_N1),
                  HF_UPGRADE_TYPE_(FoodPlaceWorkers_L2_D3_N1), HF_UPGRADE_TYPE_(FoodPlaceConverter_L2_D3_N1))
#undef HF_UPGRADE_TYPE_
