#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below it to its rectangle (on screen, as an axis-aligned box), for drawing
// and for pointer hits: a scroll view's viewport.
class RectMask2D final : public Component {};

}  // namespace engine
