/*
 * Shared vocabulary of the economy: carrier kinds as combinable bits with a mask test, and item
 * types as fixed numbers. Both enums have name tables at the end, kept by hand beside the members.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

// Who carries a stack. Bit flags: a zone holds a mask of the carriers it serves. Kept outside
// the game's namespace because characters, stations and zones all share it.
enum class EntityType : int32_t {
    // Each member is a separate power of two, so a new one takes the next free bit, 16.
    Player = 1,
    DockWorker = 2,
    MarketWorker = 4,
    Customer = 8,
};

// Scoped enums have no bit operators of their own, so the values pass through their integer type:
// DockWorker | MarketWorker is 2 | 4 = 6.
constexpr EntityType operator|(EntityType a, EntityType b) {
    return static_cast<EntityType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// The result is 0 when the two share no bit, a value no member names; compare it with a cast 0.
constexpr EntityType operator&(EntityType a, EntityType b) {
    return static_cast<EntityType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

namespace Brightwell::HarborFalcon {

// Item types. The numbers are stored in authored data: never renumber a member.
enum class ResourceType : int32_t {
    None = 0,
    // The numbers have gaps (nothing at 7, 8 or 12 to 19), so they serve neither as array indexes
    // nor as a range to loop over. In both groups of fish the can is the fish's number plus three:
    // 1 and 4, 20 and 23.
    Fish_1 = 1,
    Fish_2 = 2,
    Fish_3 = 3,
    Fish_1_Can = 4,
    Fish_2_Can = 5,
    Fish_3_Can = 6,
    Sushi_1 = 9,
    Sushi_2 = 10,
    Sushi_3 = 11,
    Fish_4 = 20,
    Fish_5 = 21,
    Fish_6 = 22,
    Fish_4_Can = 23,
    Fish_5_Can = 24,
    Fish_6_Can = 25,
    Pizza_1 = 26,
    Pizza_2 = 27,
    Pizza_3 = 28,
    Box = 100,
    Fish_Fillet = 101,
};

// A stack whose carrier bits all lie inside the mask; a carrier of 0 always qualifies.
constexpr bool IsEntitySupported(EntityType entity, EntityType supported) {
    // Any carrier bit left after the mask is removed fails the test. With a mask of 6, a carrier
    // of 2 leaves 0 and passes, while 3 leaves 1 and fails although one of its bits is served.
    return (static_cast<int32_t>(entity) & ~static_cast<int32_t>(supported)) == 0;
}

}  // namespace Brightwell::HarborFalcon

// A member added to either enum needs its entry here too. The tables stand outside the namespace,
// hence the full names of the item types.
ENGINE_FLAG_NAMES(EntityType, {EntityType::Player, "Player"}, {EntityType::DockWorker, "DockWorker"},
                  {EntityType::MarketWorker, "MarketWorker"}, {EntityType::Customer, "Customer"})

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::ResourceType, {Brightwell::HarborFalcon::ResourceType::None, "None"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_1, "Fish_1"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_2, "Fish_2"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_3, "Fish_3"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_1_Can, "Fish_1_Can"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_2_Can, "Fish_2_Can"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_3_Can, "Fish_3_Can"},
                  {Brightwell::HarborFalcon::ResourceType::Sushi_1, "Sushi_1"},
                  {Brightwell::HarborFalcon::ResourceType::Sushi_2, "Sushi_2"},
                  {Brightwell::HarborFalcon::ResourceType::Sushi_3, "Sushi_3"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_4, "Fish_4"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_5, "Fish_5"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_6, "Fish_6"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_4_Can, "Fish_4_Can"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_5_Can, "Fish_5_Can"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_6_Can, "Fish_6_Can"},
                  {Brightwell::HarborFalcon::ResourceType::Pizza_1, "Pizza_1"},
                  {Brightwell::HarborFalcon::ResourceType::Pizza_2, "Pizza_2"},
                  {Brightwell::HarborFalcon::ResourceType::Pizza_3, "Pizza_3"},
                  {Brightwell::HarborFalcon::ResourceType::Box, "Box"},
                  {Brightwell::HarborFalcon::ResourceType::Fish_Fillet, "Fish_Fillet"})
