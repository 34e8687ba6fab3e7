#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <typeinfo>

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

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& r, int axis) {
    const GameObject* g = r.GetGameObject();
    // What each of the three looks at: the first live layout element, and the enabled
    // graphics and layout groups in component order.
    struct Content {
        const Graphic* graphic;
        const LayoutGroup* group;
        bool live;
    };
    constexpr int kMaxContent = 16;
    Content content[kMaxContent];
    int count = 0;
    const LayoutElement* first = nullptr;
    if (g) {
        for (const auto& c : g->Components()) {
            const Component& component = *c;
            if (!first && &typeid(component) == &typeid(LayoutElement) && !c->IsDestroyPending())
                first = static_cast<const LayoutElement*>(c.get());
            if (!c->IsActiveAndEnabled()) continue;
            const auto* gr = CachedCast<const Graphic>(c.get());
            const auto* lg = CachedCast<const LayoutGroup>(c.get());
            if (!gr && !lg) continue;
            if (count == kMaxContent)  // more than any real element holds: ask the long way
                return {GetMinSize(r, axis), GetPreferredSize(r, axis), GetFlexibleSize(r, axis)};
            content[count++] = {gr, lg, !c->IsDestroyPending()};
        }
    }
    const LayoutElement* e = first && first->IsActiveAndEnabled() ? first : nullptr;
    // The largest a question gets from the enabled layout groups (0 with none).
    auto largestOfGroups = [&](float (LayoutGroup::*size)(int) const) {
        float best = 0.0f;
        for (int i = 0; i < count; ++i)
            if (content[i].group) best = std::max(best, (content[i].group->*size)(axis));
        return best;
    };
    Sizes out{};
    float v = e ? (axis == 0 ? e->MinWidth() : e->MinHeight()) : -1.0f;
    out.min = e && v >= 0 ? v : largestOfGroups(&LayoutGroup::MinSize);
    v = e ? (axis == 0 ? e->PreferredWidth() : e->PreferredHeight()) : -1.0f;
    if (e && v >= 0) {
        out.preferred = std::max(out.min, v);
    } else {
        float best = -1.0f;
        for (int i = 0; i < count; ++i) {
            if (!content[i].live) continue;
            if (const Graphic* gr = content[i].graphic)
                best = std::max(best, axis == 0 ? gr->PreferredWidth() : gr->PreferredHeight());
            else if (const LayoutGroup* lg = content[i].group) best = std::max(best, lg->PreferredSize(axis));
        }
        out.preferred = std::max(out.min, std::max(best, 0.0f));
    }
    v = e ? (axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight()) : -1.0f;
    out.flexible = e && v >= 0 ? v : largestOfGroups(&LayoutGroup::FlexibleSize);
    return out;
}

}  // namespace engine
