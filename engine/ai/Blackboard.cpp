/*
 * Finds and removes slots by a linear scan for the exact name; an unknown name gives null from
 * Find and leaves Remove without effect.
 */
#include "engine/ai/Blackboard.h"

#include <algorithm>

namespace engine {

Blackboard::Slot* Blackboard::Find(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

const Blackboard::Slot* Blackboard::Find(std::string_view name) const {
    for (const Slot& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

// Erasing shifts later slots, so pointers obtained from Get must be fetched again.
void Blackboard::Remove(std::string_view name) {
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.name == name; }),
                 slots_.end());
}

}  // namespace engine
