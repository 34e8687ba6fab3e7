#pragma once

#include <array>
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon::Fishing {

// The kinds of catch. A boot is what a trip pulls out when it hooks nothing worth having.
enum class FishType : std::int32_t {
    None = 0,
    Fish1 = 1,
    Fish2 = 2,
    Fish3 = 3,
    Fish4 = 4,
    Fish5 = 5,
    Boot = 101,
};

// Every member in declaration order, None and Boot included.
inline constexpr std::array<FishType, 7> FISH_TYPES{FishType::None,  FishType::Fish1, FishType::Fish2, FishType::Fish3,
                                                    FishType::Fish4, FishType::Fish5, FishType::Boot};

}  // namespace Brightwell::HarborFalcon::Fishing

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::Fishing::FishType,
                  {Brightwell::HarborFalcon::Fishing::FishType::None, "None"},
                  {Brightwell::HarborFalcon::Fishing::FishType::Fish1, "Fish1"},
                  {Brightwell::HarborFalcon::Fishing::FishType::Fish2, "Fish2"},
                  {Brightwell::HarborFalcon::Fishing::FishType::Fish3, "Fish3"},
                  {Brightwell::HarborFalcon::Fishing::FishType::Fish4, "Fish4"},
                  {Brightwell::HarborFalcon::Fishing::FishType::Fish5, "Fish5"},
                  {Brightwell::HarborFalcon::Fishing::FishType::Boot, "Boot"})
