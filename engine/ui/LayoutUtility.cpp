#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

const LayoutElement* Element(const RectTransform& r) {
    const LayoutElement* e = r.GetComponent<LayoutElement>();
    return e && e->IsActiveAndEnabled() ? e : nullptr;
}

float ContentPreferred(const RectTransform& r, int axis) {
    float best = -1.0f;
    const GameObject* g = r.GetGameObject();
    if (!g) return 0.0f;
    for (const auto& c : g->Components()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (const auto* gr = CachedCast<const Graphic>(c.get()))
            best = std::max(best, axis == 0 ? gr->PreferredWidth() : gr->PreferredHeight());
        else if (const auto* lg = CachedCast<const LayoutGroup>(c.get()))
            best = std::max(best, lg->PreferredSize(axis));
    }
    return std::max(best, 0.0f);
}

// The largest a question gets from the enabled layout groups (0 with none).
float LargestOfGroups(const RectTransform& r, float (LayoutGroup::*size)(int) const, int axis) {
    float best = 0.0f;
    if (const GameObject* g = r.GetGameObject())
        for (const auto& c : g->Components())
            if (const auto* lg = CachedCast<const LayoutGroup>(c.get()); lg && lg->IsActiveAndEnabled())
                best = std::max(best, (lg->*size)(axis));
    return best;
}

// What the element sets along an axis, negative when it leaves it to the content.
float Declared(const LayoutElement* e, int axis, float (LayoutElement::*width)() const,
               float (LayoutElement::*height)() const) {
    return e ? (e->*(axis == 0 ? width : height))() : -1.0f;
}

float MinOf(const LayoutElement* e, const RectTransform& r, int axis) {
    const float v = Declared(e, axis, &LayoutElement::MinWidth, &LayoutElement::MinHeight);
    return v >= 0 ? v : LargestOfGroups(r, &LayoutGroup::MinSize, axis);
}

float PreferredOf(const LayoutElement* e, const RectTransform& r, int axis, float min) {
    const float v = Declared(e, axis, &LayoutElement::PreferredWidth, &LayoutElement::PreferredHeight);
    return std::max(min, v >= 0 ? v : ContentPreferred(r, axis));
}

float FlexibleOf(const LayoutElement* e, const RectTransform& r, int axis) {
    const float v = Declared(e, axis, &LayoutElement::FlexibleWidth, &LayoutElement::FlexibleHeight);
    return v >= 0 ? v : LargestOfGroups(r, &LayoutGroup::FlexibleSize, axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) { return MinOf(Element(r), r, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) {
    const LayoutElement* e = Element(r);
    return PreferredOf(e, r, axis, MinOf(e, r, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) { return FlexibleOf(Element(r), r, axis); }

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& r, int axis) {
    const LayoutElement* e = Element(r);
    Sizes out{};
    out.min = MinOf(e, r, axis);
    out.preferred = PreferredOf(e, r, axis, out.min);
    out.flexible = FlexibleOf(e, r, axis);
    return out;
}

}  // namespace engine
