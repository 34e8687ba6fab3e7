#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon {

// A world object that stays closed until an experience level opens it. Named like the
// upgrade types (kind_L<world>_D<dock>_N<number>); the second world's members are the
// first world's plus 100. Level2 and Level3 are the travel points to the next world.
enum class LockedByXPItem : std::int32_t {
    None = 0,

    FishPlace_L1_D1_N1 = 101,
    Dock_L1_D1_N1 = 110,
    Dock_L1_D2_N1 = 111,
    Dock_L1_D3_N1 = 112,
    Container_L1_D1_N2 = 120,
    FishCanMarket_L1_D2_N1 = 130,
    MarketTable_L1_D2_N2 = 140,
    FoodPlaceTable_L1_D3_N2 = 150,
    Level2 = 200,

    FishPlace_L2_D1_N1 = 201,
    Dock_L2_D1_N1 = 210,
    Dock_L2_D2_N1 = 211,
    Dock_L2_D3_N1 = 212,
    Container_L2_D1_N2 = 220,
    FishCanMarket_L2_D2_N1 = 230,
    MarketTable_L2_D2_N2 = 240,
    FoodPlaceTable_L2_D3_N2 = 250,
    Level3 = 300,
};

// A place name that is no member: a locked object set up where no lock exists.
class UnknownLockedItemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The member of that exact (case-sensitive) name; throws UnknownLockedItemError with
// "There is no such locked by xp item: '<name>'" otherwise.
LockedByXPItem ParseLockedByXPItem(std::string_view memberName);
// The lock of a place, "{kind}_L{world}_D{dock}_N{number}" parsed as above.
LockedByXPItem GetLockedByXPItem(std::string_view kind, int world, int dock, int number);

}  // namespace Brightwell::HarborFalcon

#define HF_LOCKED_ITEM_(m) \
    { Brightwell::HarborFalcon::LockedByXPItem::m, #m }
ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::LockedByXPItem, HF_LOCKED_ITEM_(None), HF_LOCKED_ITEM_(FishPlace_L1_D1_N1),
                  HF_LOCKED_ITEM_(Dock_L1_D1_N1), HF_LOCKED_ITEM_(Dock_L1_D2_N1), HF_LOCKED_ITEM_(Dock_L1_D3_N1),
                  HF_LOCKED_ITEM_(Container_L1_D1_N2), HF_LOCKED_ITEM_(FishCanMarket_L1_D2_N1),
                  HF_LOCKED_ITEM_(MarketTable_L1_D2_N2), HF_LOCKED_ITEM_(FoodPlaceTable_L1_D3_N2),
                  HF_LOCKED_ITEM_(Level2), HF_LOCKED_ITEM_(FishPlace_L2_D1_N1), HF_LOCKED_ITEM_(Dock_L2_D1_N1),
                  HF_LOCKED_ITEM_(Dock_L2_D2_N1), HF_LOCKED_ITEM_(Dock_L2_D3_N1), HF_LOCKED_ITEM_(Container_L2_D1_N2),
                  HF_LOCKED_ITEM_(FishCanMarket_L2_D2_N1), HF_LOCKED_ITEM_(MarketTable_L2_D2_N2),
                  HF_LOCKED_ITEM_(FoodPlaceTable_L2_D3_N2), HF_LOCKED_ITEM_(Level3))
#undef HF_LOCKED_ITEM_
