/*
 * Stores size overrides that are read back while a parent group measures and places this object:
 * LayoutGroup checks the ignore flag, and LayoutUtility asks for the sizes one axis at a time.
 * Setters only store the value, so a change shows up when the sizes are next measured.
 */
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Size wishes of one element for the layout groups. A negative value means "no wish": the
// layout falls back to the element's own content.
class LayoutElement final : public Component {
public:
    // Honoured only while this component is enabled; a disabled one leaves its object in the
    // layout.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float MinWidth() const { return minWidth_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    float MinHeight() const { return minHeight_; }
    void SetMinHeight(float v) { minHeight_ = v; }
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    float FlexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

    template <class V>
    void Fields(V& v) {
        v("ignoreLayout", ignoreLayout_);
        v("minWidth", minWidth_);
        v("minHeight", minHeight_);
        v("preferredWidth", preferredWidth_);
        v("preferredHeight", preferredHeight_);
        v("flexibleWidth", flexibleWidth_);
        v("flexibleHeight", flexibleHeight_);
    }

private:
    bool ignoreLayout_ = false;
    // Negative rather than 0 because LayoutUtility takes any value from 0 up as a wish: a minimum
    // of 0 would override what nested groups ask for.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
};

}  // namespace engine
