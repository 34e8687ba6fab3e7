#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// The enabled components of one type, for the systems that visit every one of them each frame
// without walking the world: the component adds itself in OnEnable and removes itself in
// OnDisable. Kept in creation order, so a visit meets them in the order a walk of the world
// would, whatever order they were switched on in. Holds the components of every world; a
// system filters by its own. Main thread only.
// Not going at the end of this frame, itself or with its object.
template <class C>
bool Live(const C& component) {
    return !component.IsDestroyPending() && !component.GetGameObject()->IsDestroyPending();
}

template <class T>
class EnabledSet {
public:
    static const std::vector<T*>& Items() { return Storage(); }
    static void Add(T* item) {
        auto& items = Storage();
        auto at = LowerBound(items, item);
        if (at == items.end() || *at != item) items.insert(at, item);
    }
    static void Remove(T* item) {
        auto& items = Storage();
        auto at = LowerBound(items, item);
        if (at != items.end() && *at == item) items.erase(at);
    }

private:
    static typename std::vector<T*>::iterator LowerBound(std::vector<T*>& items, const T* item) {
        return std::lower_bound(items.begin(), items.end(), item, [](const T* a, const T* b) {
            // Creation orders count per world: two worlds' components may share one.
            if (a->CreationOrder() != b->CreationOrder()) return a->CreationOrder() < b->CreationOrder();
            return std::less<const T*>()(a, b);
        });
    }
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
