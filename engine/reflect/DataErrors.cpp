/*
 * Records data failures under one mutex, keeping the first line and a running count until Reset.
 */
#include "engine/reflect/DataErrors.h"

#include <mutex>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::string first;
    int count = 0;
};

State& S() {
    static State s;
    return s;
}

const bool kRegistered = ProcessState::Register("engine::DataErrors", &DataErrors::Reset);

}  // namespace

void DataErrors::Report(std::string_view line) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Only the report that finds 0 stores its line; a third just makes count 3.
    if (s.count++ == 0) s.first = std::string(line);
}

bool DataErrors::Any() { return Count() > 0; }

std::string DataErrors::First() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.first;
}

int DataErrors::Count() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.count;
}

void DataErrors::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Cleared together under the lock: with count left above 0, the next Report would not store
    // its line.
    s.first.clear();
    s.count = 0;
}

}  // namespace engine
