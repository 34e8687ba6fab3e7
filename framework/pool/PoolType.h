#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Brightwell {

// One template, or several templates chosen by weight.
enum class PoolType : int32_t {
    Single = 0,
    Multi = 1,
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::PoolType, {Brightwell::PoolType::Single, "Single"},
                  {Brightwell::PoolType::Multi, "Multi"})
