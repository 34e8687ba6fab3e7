#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Brightwell {

// The roles of the authored virtual cameras; the rig shows one role at a time.
enum class CameraType : int32_t {
    Main = 0,
    Tutorial = 1,
    Entrance = 2,
    Fishing = 3,
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::CameraType, {Brightwell::CameraType::Main, "Main"},
                  {Brightwell::CameraType::Tutorial, "Tutorial"}, {Brightwell::CameraType::Entrance, "Entrance"},
                  {Brightwell::CameraType::Fishing, "Fishing"})
