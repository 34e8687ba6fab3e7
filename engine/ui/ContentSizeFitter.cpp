/*
 * Resizes the object's rectangle to the minimum or preferred size that LayoutUtility reports, one
 * axis at a time, and leaves an unconstrained axis alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::ApplyLayout() {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) return;
    // Width first: a wrapped text's preferred height depends on it.
    if (horizontalFit_ != FitMode::Unconstrained) {
        // The last argument picks the axis: 0 for width, 1 for height.
        float w = horizontalFit_ == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, 0)
                                                     : LayoutUtility::GetPreferredSize(*r, 0);
        r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    }
    if (verticalFit_ != FitMode::Unconstrained) {
        // Measured here, not earlier, to see the width just set.
        float h = verticalFit_ == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, 1)
                                                   : LayoutUtility::GetPreferredSize(*r, 1);
        r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    }
}

}  // namespace engine
