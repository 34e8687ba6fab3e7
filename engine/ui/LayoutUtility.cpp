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

float ContentMin(const RectTransform& r, int axis) {
    float best = 0.0f;
    if (const GameObject* g = r.GetGameObject())
        for (const auto& c : g->Components())
            if (const auto* lg = CachedCast<const LayoutGroup>(c.get()); lg && lg->IsActiveAndEnabled())
                best = std::max(best, lg->MinSize(axis));
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) {
    if (const LayoutElement* e = Element(r)) {
        float v = axis == 0 ? e->MinWidth() : e->MinHeight();
        if (v >= 0) return v;
    }
    return ContentMin(r, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) {
    float min = GetMinSize(r, axis);
    if (const LayoutElement* e = Element(r)) {
        float v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        if (v >= 0) return std::max(min, v);
    }
    return std::max(min, ContentPreferred(r, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) {
    if (const LayoutElement* e = Element(r)) {
        float v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (v >= 0) return v;
    }
    float best = 0.0f;
    if (const GameObject* g = r.GetGameObject())
        for (const auto& c : g->Components())
            if (const auto* lg = CachedCast<const LayoutGroup>(c.get()); lg && lg->IsActiveAndEnabled())
                best = std::max(best, lg->FlexibleSize(axis));
    return best;
}

}  // namespace engine
