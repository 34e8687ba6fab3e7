#pragma once

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic under the pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;  // valid during the frame it was found
    Canvas* canvas = nullptr;    // the sorting canvas it draws in
    int sortingOrder = 0;
    int drawIndex = 0;  // position in draw order; higher is on top
    Vector2 screenPosition;
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

// The pointer as the handlers see it. Positions are screen pixels from the bottom-left.
class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous pointer event
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;     // the object under the pointer that took the hover
    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

// Interfaces a component implements to hear the pointer. Events go to the nearest object, from
// the hit graphic up through its parents, that has an enabled component with the interface.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and a release on the same object (not after a drag took the pointer).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, on the object that would take a drag; may clear useDragThreshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Finding and calling handlers.
class ExecuteEvents {
public:
    // The nearest object from `start` up that has an active, enabled handler of H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* g = start; g; g = Parent(g))
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject* g) {
        for (const auto& c : g->Components())
            if (CachedCast<H>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroyPending()) return true;
        return false;
    }
    // Calls fn on every active, enabled handler of H on the object; true if there was one.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& fn) {
        if (!g) return false;
        H* found[16];
        int n = 0;
        for (const auto& c : g->Components())
            if (H* h = CachedCast<H>(c.get()); h && c->IsActiveAndEnabled() && !c->IsDestroyPending() && n < 16)
                found[n++] = h;
        // Collected first: a handler may add or remove components.
        for (int i = 0; i < n; ++i) fn(*found[i]);
        return n > 0;
    }
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
        GameObject* g = GetEventHandler<H>(start);
        if (g) Execute<H>(g, fn);
        return g;
    }

private:
    static GameObject* Parent(GameObject* g) {
        Transform* p = g->GetTransform()->Parent();
        return p ? p->GetGameObject() : nullptr;
    }
};

}  // namespace engine
