#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/core/Vector2Int.h"

namespace Brightwell {

// The fitting shared by the page controller's notch area and the SafeArea component: anchors
// the panels to the screen's safe area. Nothing happens while the safe area, the screen size
// and the orientation are those of the last fit. A side that does not conform spans the whole
// screen.
struct SafeAreaFitter {
    static void Refresh(const std::vector<engine::Ref<engine::RectTransform>>& panels, bool conformX, bool conformY,
                        engine::Rect& lastSafeArea, Vector2Int& lastScreenSize,
                        engine::ScreenOrientation& lastOrientation);
    // Anchors the panels to the area (in screen pixels). Nothing when the screen has no size or
    // the anchors would fall below 0.
    static void ApplySafeArea(const std::vector<engine::Ref<engine::RectTransform>>& panels, engine::Rect area,
                              bool conformX, bool conformY);
};

// The same fitting as a stand-alone component. It does nothing on its own: whoever needs it
// calls Refresh.
class SafeArea final : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> panels;
    bool ConformX = true;
    bool ConformY = true;

    void Refresh();

    engine::Rect LastSafeArea() const { return lastSafeArea_; }
    Vector2Int LastScreenSize() const { return lastScreenSize_; }
    engine::ScreenOrientation LastOrientation() const { return lastOrientation_; }

    template <class V>
    void Fields(V& v) {
        v("panels", panels);
        v("ConformX", ConformX);
        v("ConformY", ConformY);
    }

private:
    engine::Rect lastSafeArea_{0, 0, 0, 0};
    Vector2Int lastScreenSize_{0, 0};
    engine::ScreenOrientation lastOrientation_ = engine::ScreenOrientation::AutoRotation;
};

}  // namespace Brightwell
