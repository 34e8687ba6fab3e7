#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

// Places the children of its object (active ones with a rect transform that do not ignore
// layout). Children are anchored to the top-left corner and get their anchored position and
// size delta written every layout pass, so tweens of those fields on a laid-out child lose.
class LayoutGroup : public Component, public ILayoutController {
public:
    void OnEnable() override { LayoutControllers::Add(this); }
    void OnDisable() override { LayoutControllers::Remove(this); }
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // The group's own size wishes from its children.
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const {
        (void)axis;
        return 0.0f;
    }

    std::vector<RectTransform*> LayoutChildren() const;

    template <class V>
    void Fields(V& v) {
        v("padding", padding_);
        v("childAlignment", childAlignment_);
    }

protected:
    // 0, 0.5 or 1 along the axis (for the vertical axis 0 is the top).
    float AlignmentOnAxis(int axis) const;
    // The offset from the top-left inner corner at which a block of `required` size starts.
    float StartOffset(int axis, float required, float available) const;
    // Anchors the child to the top-left along the axis and puts it at pos (from the
    // top-left corner) with the size given, or its own size when size < 0.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
    float OwnSize(int axis) const;
    // The group's own rectangle: what its children are laid out in. Laying the children out
    // never moves it, so one look serves both axes.
    Rect OwnRect() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical), with spacing between them. With
// childControl the group sets their sizes from their min/preferred/flexible wishes; with
// childForceExpand the spare room goes to the children (as slots when sizes are not
// controlled), else the block sits by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool on) { childForceExpandWidth_ = on; }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool on) { childForceExpandHeight_ = on; }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool on) { childControlWidth_ = on; }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool on) { childControlHeight_ = on; }
    bool ReverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool on) { reverseArrangement_ = on; }

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;
    void ApplyLayout() override;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("spacing", spacing_);
        v("childForceExpandWidth", childForceExpandWidth_);
        v("childForceExpandHeight", childForceExpandHeight_);
        v("childControlWidth", childControlWidth_);
        v("childControlHeight", childControlHeight_);
        v("reverseArrangement", reverseArrangement_);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    // `sizes`, when given, receives each child's wishes in the children's order.
    Totals CalcAlongAxis(const std::vector<RectTransform*>& children, int axis,
                         std::vector<Sizes>* sizes = nullptr) const;
    // `size`: the group's own size along the axis.
    void SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis, float size) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
