/*
 * Keeps a table of named reset functions. Registration only adds or updates entries; sorting
 * happens on a fresh copy at each read, so ResetAll and Names follow the same order.
 */
#include "engine/core/ProcessState.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

struct Entry {
    std::string name;
    // May be null: the name is still listed, but ResetAll skips it.
    ProcessState::ResetFunction reset;
    ProcessState::Phase phase;
};

// Built on first use: registrations run during static initialisation, in any order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry> Sorted() {
    std::vector<Entry> sorted = Entries();
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.phase, a.name) < std::tie(b.phase, b.name); });
    return sorted;
}

}  // namespace

bool ProcessState::Register(const char* name, ResetFunction reset, Phase phase) {
    std::vector<Entry>& entries = Entries();
    for (Entry& e : entries) {
        if (e.name != name) continue;
        e.reset = reset;
        e.phase = phase;
        return true;
    }
    entries.push_back(Entry{name, reset, phase});
    return true;
}

void ProcessState::ResetAll() {
    // Walks a sorted copy, so a reset function that registers another entry cannot invalidate this
    // loop.
    for (const Entry& e : Sorted())
        if (e.reset) e.reset();
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Sorted()) names.push_back(e.name);
    return names;
}

}  // namespace engine
