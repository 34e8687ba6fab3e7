#pragma once

#include "engine/core/Component.h"

namespace engine {

// On a screen-space element: world-space canvases and world texts are kept out of its
// rectangle (on screen, as an axis-aligned box), even where the element itself is see-through,
// so a label over a station never shows through a counter of the screen. Inactive objects, a
// disabled component and a fully faded canvas group keep nothing out.
class WorldUIOccluder final : public Component {};

}  // namespace engine
