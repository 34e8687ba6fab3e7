/*
 * Names the nine places text can take in its rectangle, numbered row by row so that
 * TextLayout::Layout can split a value into column and row by arithmetic.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor : int32_t {
    // Layout relies on these numbers: LowerCenter is 7, so 7 % 3 = 1 is the centre column and 7 /
    // 3 = 2 the lower row.
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
                  {engine::TextAnchor::UpperCenter, "UpperCenter"}, {engine::TextAnchor::UpperRight, "UpperRight"},
                  {engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
                  {engine::TextAnchor::MiddleRight, "MiddleRight"}, {engine::TextAnchor::LowerLeft, "LowerLeft"},
                  {engine::TextAnchor::LowerCenter, "LowerCenter"}, {engine::TextAnchor::LowerRight, "LowerRight"})
