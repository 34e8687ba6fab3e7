#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one type, in the order they were enabled, for the systems that
// visit every one of them each frame without walking the world: the component adds itself in
// OnEnable and removes itself in OnDisable. Main thread only.
template <class T>
class EnabledSet {
public:
    static const std::vector<T*>& Items() { return Storage(); }
    static void Add(T* item) {
        auto& items = Storage();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) {
        auto& items = Storage();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }

private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
