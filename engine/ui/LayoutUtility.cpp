#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeMemo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A short list kept on the stack (a longer one spills to the heap): the size questions nest
// through child groups, so no shared scratch list would do.
template <class T>
class ShortList {
public:
    void Push(T v) {
        if (count_ < kInline) inline_[count_] = v;
        else more_.push_back(v);
        ++count_;
    }
    int Count() const { return count_; }
    T operator[](int i) const { return i < kInline ? inline_[i] : more_[static_cast<size_t>(i - kInline)]; }

private:
    static constexpr int kInline = 8;
    T inline_[kInline];
    std::vector<T> more_;
    int count_ = 0;
};

// One component that reports a preferred size of its own content.
struct Content {
    const Graphic* graphic = nullptr;    // a graphic, else
    const LayoutGroup* group = nullptr;  // a layout group
};

// What an element's size wishes come from, found in one pass over its components, each list in
// component order: asking every question of every component again costs a cast per question.
struct Sources {
    const LayoutElement* element = nullptr;  // the element's own LayoutElement when it is in use
    ShortList<const LayoutGroup*> groups;    // enabled groups: the minimum and flexible sizes
    ShortList<Content> content;              // enabled graphics and groups: the preferred size
};

// Where a component type's graphic and layout-group parts lie from its component part (or
// that it has none), worked out once per type.
struct SizeKind {
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    std::ptrdiff_t graphic = kNone, group = kNone;
    bool element = false, rect = false;
};

template <class T>
std::ptrdiff_t PartOffset(const Component& c) {
    const T* part = dynamic_cast<const T*>(&c);
    return part ? reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(&c) : SizeKind::kNone;
}

SizeKind KindOf(const Component& c) {
    static TypeMemo<SizeKind> kinds;
    return kinds.Get(&typeid(c), [&c] {
        SizeKind k;
        k.element = typeid(c) == typeid(LayoutElement);
        k.rect = typeid(c) == typeid(RectTransform);
        k.graphic = PartOffset<Graphic>(c);
        k.group = PartOffset<LayoutGroup>(c);
        return k;
    });
}

template <class T>
const T* Part(const Component& c, std::ptrdiff_t offset) {
    return offset == SizeKind::kNone ? nullptr : reinterpret_cast<const T*>(reinterpret_cast<const char*>(&c) + offset);
}

void Gather(const RectTransform& r, Sources& out) {
    const GameObject* g = r.GetGameObject();
    if (!g) return;
    bool elementFound = false;
    for (const auto& up : g->Components()) {
        const Component* c = up.get();
        const SizeKind kind = KindOf(*c);
        if (kind.element) {
            // The first one not being destroyed speaks for the object, used or not.
            if (!elementFound && !c->IsDestroyPending()) {
                elementFound = true;
                if (c->IsActiveAndEnabled()) out.element = static_cast<const LayoutElement*>(c);
            }
            continue;
        }
        if (kind.rect) continue;  // neither a graphic nor a group
        const auto* graphic = Part<Graphic>(*c, kind.graphic);
        const auto* group = Part<LayoutGroup>(*c, kind.group);
        if (group && group->IsActiveAndEnabled()) out.groups.Push(group);
        if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (graphic) out.content.Push({graphic, nullptr});
        else if (group) out.content.Push({nullptr, group});
    }
}

float ContentPreferred(const Sources& src, int axis) {
    float best = -1.0f;
    for (int i = 0; i < src.content.Count(); ++i) {
        const Content c = src.content[i];
        if (c.graphic) best = std::max(best, axis == 0 ? c.graphic->PreferredWidth() : c.graphic->PreferredHeight());
        else best = std::max(best, c.group->PreferredSize(axis));
    }
    return std::max(best, 0.0f);
}

// The largest a question gets from the enabled layout groups (0 with none).
float LargestOfGroups(const Sources& src, float (LayoutGroup::*size)(int) const, int axis) {
    float best = 0.0f;
    for (int i = 0; i < src.groups.Count(); ++i) best = std::max(best, (src.groups[i]->*size)(axis));
    return best;
}

// What the element sets along an axis, negative when it leaves it to the content.
float Declared(const LayoutElement* e, int axis, float (LayoutElement::*width)() const,
               float (LayoutElement::*height)() const) {
    return e ? (e->*(axis == 0 ? width : height))() : -1.0f;
}

float MinOf(const Sources& src, int axis) {
    const float v = Declared(src.element, axis, &LayoutElement::MinWidth, &LayoutElement::MinHeight);
    return v >= 0 ? v : LargestOfGroups(src, &LayoutGroup::MinSize, axis);
}

float PreferredOf(const Sources& src, int axis, float min) {
    const float v = Declared(src.element, axis, &LayoutElement::PreferredWidth, &LayoutElement::PreferredHeight);
    return std::max(min, v >= 0 ? v : ContentPreferred(src, axis));
}

float FlexibleOf(const Sources& src, int axis) {
    const float v = Declared(src.element, axis, &LayoutElement::FlexibleWidth, &LayoutElement::FlexibleHeight);
    return v >= 0 ? v : LargestOfGroups(src, &LayoutGroup::FlexibleSize, axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) {
    Sources src;
    Gather(r, src);
    return MinOf(src, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) {
    Sources src;
    Gather(r, src);
    return PreferredOf(src, axis, MinOf(src, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) {
    Sources src;
    Gather(r, src);
    return FlexibleOf(src, axis);
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& r, int axis) {
    Sources src;
    Gather(r, src);
    Sizes out{};
    out.min = MinOf(src, axis);
    out.preferred = PreferredOf(src, axis, out.min);
    out.flexible = FlexibleOf(src, axis);
    return out;
}

}  // namespace engine
