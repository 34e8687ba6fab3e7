/*
 * Keeps the shared list of enabled layout controllers and lays out rows and columns. A layout pass
 * collects the eligible children, resolves the group's rectangle once, then handles x and y
 * separately: across the row or column each child is fitted alone, while along it the wishes are
 * totalled first and the room is then shared out. Measuring can recurse through nested groups by
 * way of LayoutUtility, but placing writes only to direct children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A function-local static is built on first use, so registering works even during static
// initialisation.
std::vector<Component*>& LayoutControllerStore() {
    static std::vector<Component*> controllers;
    return controllers;
}

}  // namespace

// This is the live list, not a copy: enabling or disabling a controller while walking it can
// invalidate iterators.
const std::vector<Component*>& LayoutControllers::Enabled() { return LayoutControllerStore(); }

void LayoutControllers::Add(Component* controller) {
    auto& all = LayoutControllerStore();
    // Adding twice keeps one entry, and order is that of enabling.
    if (std::find(all.begin(), all.end(), controller) == all.end()) all.push_back(controller);
}

void LayoutControllers::Remove(Component* controller) {
    auto& all = LayoutControllerStore();
    all.erase(std::remove(all.begin(), all.end(), controller), all.end());
}

namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 With(Vector2 v, int axis, float value) {
    if (axis == 0) v.x = value;
    else v.y = value;
    return v;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = GetTransform();
    if (!t) return out;
    for (Transform* child : t->Children()) {
        GameObject* g = child->GetGameObject();
        // Looks at the child's own flag only, so an inactive ancestor does not empty the list.
        if (!g->ActiveSelf()) continue;
        RectTransform* r = g->GetComponent<RectTransform>();
        if (!r) continue;
        if (const LayoutElement* e = g->GetComponent<LayoutElement>(); e && e->Enabled() && e->IgnoreLayout()) continue;
        out.push_back(r);
    }
    return out;
}

// Reads the anchor value as a three-by-three grid numbered row by row: value 5 gives 5 % 3 = 2, so
// 1.0 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required, float available) const {
    float lead = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float inner = available - static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // With padding 10 on both sides, 200 available, 100 required and centred, this gives 10 + (180
    // - 100) * 0.5 = 50. A block larger than the inner room makes the difference negative, so a
    // centred one overflows both ways.
    return lead + (inner - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (size < 0) size = Get(child.SizeDelta(), axis);
    Vector2 pivot = child.Pivot();
    if (axis == 0) {
        // Bringing both anchors together on this axis makes the size delta the full size instead
        // of a difference from the parent's; the other axis is left untouched.
        child.SetAnchors(With(child.AnchorMin(), 0, 0), With(child.AnchorMax(), 0, 0));
        child.SetSizeDelta(With(child.SizeDelta(), 0, size));
        // The anchored position locates the pivot, not the edge: pos 10, size 100 and pivot 0.5
        // give 60.
        child.SetAnchoredPosition(With(child.AnchoredPosition(), 0, pos + size * pivot.x));
    } else {
        child.SetAnchors(With(child.AnchorMin(), 1, 1), With(child.AnchorMax(), 1, 1));
        child.SetSizeDelta(With(child.SizeDelta(), 1, size));
        // Layout positions grow downwards but y grows upwards, hence the negation and the pivot
        // measured from the top: pos 10, size 40 and pivot 0.5 give -30.
        child.SetAnchoredPosition(With(child.AnchoredPosition(), 1, -pos - size * (1 - pivot.y)));
    }
}

Rect LayoutGroup::OwnRect() const {
    const GameObject* g = GetGameObject();
    return g ? RectLayout::Resolve(*g).rect : Rect{};
}

float LayoutGroup::OwnSize(int axis) const {
    Rect r = OwnRect();
    return axis == 0 ? r.width : r.height;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    Sizes s{};
    if (!control) {
        // Equal min and preferred keep an uncontrolled child's slot from shrinking below its
        // current size.
        s.min = s.preferred = Get(child.SizeDelta(), axis);
        s.flexible = 0;
    } else {
        const LayoutUtility::Sizes all = LayoutUtility::GetSizes(child, axis);
        s.min = all.min;
        s.preferred = all.preferred;
        s.flexible = all.flexible;
    }
    // Raises only weights below 1, so a child asking for 3 still gets three times the share of one
    // that asks for nothing.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalcAlongAxis(
    const std::vector<RectTransform*>& children, int axis, std::vector<Sizes>* sizes) const {
    float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // True when the axis runs across the arrangement: x for a column, y for a row. Sizes then
    // combine by maximum instead of by sum.
    bool alongOther = vertical_ != (axis == 1);
    Totals t{padding, padding, 0};
    if (sizes) sizes->clear();
    for (size_t i = 0; i < children.size(); ++i) {
        Sizes s = ChildSizes(*children[i], axis);
        if (sizes) sizes->push_back(s);
        if (alongOther) {
            t.min = std::max(t.min, s.min + padding);
            t.preferred = std::max(t.preferred, s.preferred + padding);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            float gap = i > 0 ? spacing_ : 0.0f;
            t.min += s.min + gap;
            t.preferred += s.preferred + gap;
            t.flexible += s.flexible;
        }
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return CalcAlongAxis(LayoutChildren(), axis).min; }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return CalcAlongAxis(LayoutChildren(), axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    return CalcAlongAxis(LayoutChildren(), axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis,
                                                           float size) const {
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float align = AlignmentOnAxis(axis);
    const bool alongOther = vertical_ != (axis == 1);
    const float inner = size - static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    if (alongOther) {
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // Inner room 180, min 50 and preferred 120 give 120 without a flexible wish and 180
            // with one.
            float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required, size);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its slot: a slot of 180 and a
                // child of 100, centred, shift it by 40.
                float offset = (required - Get(child->SizeDelta(), axis)) * align;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    // Each child's wishes depend on its own subtree only, which placing its siblings leaves
    // alone: the sizes the totals were made from serve the placing too.
    std::vector<Sizes> sizes;
    Totals t = CalcAlongAxis(children, axis, &sizes);
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexMultiplier = 0;
    float surplus = size - t.preferred;
    if (surplus > 0) {
        const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
        // StartOffset accounts for the padding itself, so it must come off the total here or it
        // would count twice.
        if (t.flexible == 0) pos = StartOffset(axis, t.preferred - padding, size);
        else flexMultiplier = surplus / t.flexible;
    }
    float lerp = 0;
    // Between the totals, children grow from min to preferred in step: totals 100 and 200 with
    // size 150 give 0.5. Below the minimum it stays 0 and the children overflow. The test avoids
    // dividing by zero.
    if (t.min != t.preferred) lerp = Mathf::Clamp01((size - t.min) / (t.preferred - t.min));
    for (size_t k = 0; k < children.size(); ++k) {
        // Only the visiting order is reversed; the index still pairs a child with its own sizes.
        const size_t index = reverseArrangement_ ? children.size() - 1 - k : k;
        RectTransform* child = children[index];
        const Sizes& s = sizes[index];
        // A surplus of 60 over weights 1 and 2 makes the multiplier 20, adding 20 and 40.
        float childSize = Mathf::LerpUnclamped(s.min, s.preferred, lerp) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offset = (childSize - Get(child->SizeDelta(), axis)) * align;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        // Advances by the slot, not the child's actual size, so uncontrolled children stay evenly
        // slotted.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const Rect own = OwnRect();
    SetChildrenAlongAxis(children, 0, own.width);
    SetChildrenAlongAxis(children, 1, own.height);
}

}  // namespace engine
