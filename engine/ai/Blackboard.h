#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named, typed values shared by the tasks of one tree instance (the game keeps its worker here).
// A slot holds exactly the type it was set with: reading it as another type gives null. Keep
// scene objects as Ref<T>, never as raw pointers, since a slot outlives a frame.
class Blackboard {
public:
    template <class T>
    void Set(std::string_view name, T value) {
        if (Slot* s = Find(name)) {
            s->value = std::move(value);
            return;
        }
        slots_.push_back({std::string(name), std::any(std::move(value))});
    }
    template <class T>
    T* Get(std::string_view name) {
        Slot* s = Find(name);
        return s ? std::any_cast<T>(&s->value) : nullptr;
    }
    template <class T>
    const T* Get(std::string_view name) const {
        const Slot* s = Find(name);
        return s ? std::any_cast<T>(&s->value) : nullptr;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Remove(std::string_view name);
    void Clear() { slots_.clear(); }
    size_t Size() const { return slots_.size(); }

private:
    struct Slot {
        std::string name;
        std::any value;
    };
    Slot* Find(std::string_view name);
    const Slot* Find(std::string_view name) const;
    std::vector<Slot> slots_;
};

}  // namespace engine
