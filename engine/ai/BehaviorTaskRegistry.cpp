/*
 * Keeps the process-wide list of behaviour task types and the error checks for task parameters.
 * Register, in the header, builds an Entry and passes it to Add; a tree reader later looks it up
 * by name with Find, then runs the entry's read function and Finish on one TaskParamReader.
 */
#include "engine/ai/BehaviorTaskRegistry.h"

#include <deque>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::deque<BehaviorTaskRegistry::Entry>& Entries() {
    // A deque: trees keep pointers to entries while more tasks register.
    static std::deque<BehaviorTaskRegistry::Entry> entries;
    return entries;
}

}  // namespace

void TaskParamReader::Missing(std::string_view name) {
    ctx_.Fail(path_, fmt::format("task '{}' is missing parameter '{}'", task_, name));
}

// Must run after the task's fields were visited, since seen_ is filled there. With "speed" visited
// and "speed" and "sped" in the file, it fails on "sped".
void TaskParamReader::Finish() {
    if (ctx_.Failed() || !params_) return;
    for (auto it = params_->begin(); it != params_->end(); ++it) {
        if (std::find(seen_.begin(), seen_.end(), std::string_view(it.key())) == seen_.end()) {
            ctx_.Fail(JsonPathKey(path_, it.key()), fmt::format("task '{}' has no parameter '{}'", task_, it.key()));
            return;
        }
    }
}

bool BehaviorTaskRegistry::Add(Entry entry) {
    for (const Entry& e : Entries()) {
        // Name and type both match, so this is a repeated registration and the first entry stays.
        if (e.name == entry.name && e.type == entry.type) return true;
        if (e.name == entry.name) {
            Log::ErrorF("BehaviorTaskRegistry: task name '{}' is taken by another type", entry.name);
            return false;
        }
        if (e.type == entry.type) {
            Log::ErrorF("BehaviorTaskRegistry: the type of '{}' is registered already as '{}'", entry.name, e.name);
            return false;
        }
    }
    Entries().push_back(std::move(entry));
    return true;
}

const BehaviorTaskRegistry::Entry* BehaviorTaskRegistry::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

size_t BehaviorTaskRegistry::Count() { return Entries().size(); }

}  // namespace engine
