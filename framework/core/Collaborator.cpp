/*
 * Keeps the process-wide record behind the Collaborator<I> templates: which names are registered
 * and which were asked for in vain. The provider pointers stay in the templates' own slots, so
 * this side handles names only.
 */
#include "framework/core/Collaborator.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Brightwell {

namespace {

struct CollaboratorState {
    std::set<std::string> registered;
    std::vector<std::string> missingAsked;
};

// Built on first use, so a registration made during static initialization of another file finds it
// ready.
CollaboratorState& S() {
    static CollaboratorState s;
    return s;
}

}  // namespace

std::vector<std::string> Collaborators::MissingAsked() { return S().missingAsked; }

std::vector<std::string> Collaborators::Registered() { return {S().registered.begin(), S().registered.end()}; }

void Collaborators::ClearAsked() { S().missingAsked.clear(); }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("Collaborators", &Collaborators::ClearAsked, engine::ProcessState::Services);
}  // namespace

void Collaborators::NoteRegistered(const char* name, bool registered) {
    if (registered) S().registered.insert(name);
    else S().registered.erase(name);
}

void Collaborators::NoteMissing(const char* name) {
    std::vector<std::string>& asked = S().missingAsked;
    // A name already listed is not logged again until ClearAsked empties the list.
    if (std::find(asked.begin(), asked.end(), name) != asked.end()) return;
    asked.emplace_back(name);
    engine::Log::WarningF("Nobody answers '{}': the call does nothing.", name);
}

}  // namespace Brightwell
