#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Brightwell {

// Panel sizes by the number of characters of their text.
class UIHelper {
public:
    static constexpr std::array<engine::Vector2, 6> PANEL_SIZES = {
        engine::Vector2{214, 152}, engine::Vector2{214, 152}, engine::Vector2{214, 152},
        engine::Vector2{214, 152}, engine::Vector2{214, 152}, engine::Vector2{214, 152},
    };

    // The entry for the count, or the last entry when the count is out of range.
    static engine::Vector2 GetPanelSize(int count) {
        if (count < 0 || count >= static_cast<int>(PANEL_SIZES.size())) return PANEL_SIZES.back();
        return PANEL_SIZES[static_cast<size_t>(count)];
    }
};

}  // namespace Brightwell

using Brightwell::UIHelper;
