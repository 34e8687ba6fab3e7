/*
 * Turns the screen's safe rectangle from pixels into fractions of the screen and sets them as the
 * anchors of a list of panels. The static functions keep no state: the last fitted values come in
 * by reference, so whoever calls them holds its own copy and two users don't disturb each other.
 * Refresh compares, stores and then applies.
 */
#include "framework/ui/SafeArea.h"

namespace Brightwell {

void SafeAreaFitter::Refresh(const std::vector<engine::Ref<engine::RectTransform>>& panels, bool conformX,
                             bool conformY, engine::Rect& lastSafeArea, Vector2Int& lastScreenSize,
                             engine::ScreenOrientation& lastOrientation) {
    const engine::Rect area = engine::Screen::SafeArea();
    const Vector2Int size{engine::Screen::Width(), engine::Screen::Height()};
    const engine::ScreenOrientation orientation = engine::Screen::Orientation();
    if (area == lastSafeArea && size == lastScreenSize && orientation == lastOrientation) return;

    // Stored before the fit, so one that ApplySafeArea gives up on is not tried again until one of
    // the three values changes.
    lastScreenSize = size;
    lastOrientation = orientation;
    lastSafeArea = area;
    ApplySafeArea(panels, area, conformX, conformY);
}

void SafeAreaFitter::ApplySafeArea(const std::vector<engine::Ref<engine::RectTransform>>& panels, engine::Rect area,
                                   bool conformX, bool conformY) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!conformX) {
        area.x = 0;
        area.width = width;
    }
    if (!conformY) {
        area.y = 0;
        area.height = height;
    }
    if (!(width > 0) || !(height > 0)) return;

    // On a 1000 x 2000 screen, an area with y 100 and height 1800 gives vertical anchors 0.05 and
    // 0.95.
    const engine::Vector2 anchorMin{area.x / width, area.y / height};
    const engine::Vector2 anchorMax{(area.x + area.width) / width, (area.y + area.height) / height};
    if (anchorMin.x < 0 || anchorMin.y < 0 || anchorMax.x < 0 || anchorMax.y < 0) return;
    for (const engine::Ref<engine::RectTransform>& ref : panels) {
        if (engine::RectTransform* panel = ref.Get()) panel->SetAnchors(anchorMin, anchorMax);
    }
}

void SafeArea::Refresh() {
    SafeAreaFitter::Refresh(panels, ConformX, ConformY, lastSafeArea_, lastScreenSize_, lastOrientation_);
}

}  // namespace Brightwell
