#pragma once

namespace engine {

class RectTransform;

// An element's size wishes along an axis (0 horizontal, 1 vertical) for layouts: a
// LayoutElement's non-negative values win; otherwise the largest of what its content says
// (texts from font metrics, images from their sprite, layout groups from their children).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);  // never below the minimum
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    struct Sizes {
        float min, preferred, flexible;
    };
    // All three at once, as the three calls would give them, with the layout element found once.
    static Sizes GetSizes(const RectTransform& rect, int axis);
};

}  // namespace engine
