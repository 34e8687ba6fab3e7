/*
 * Runs the game's side of an account deletion once per run: Begin marks the request, calls the
 * registered hooks and then blocks preference writes. Hooks and the request mark share one state
 * record, which OnDeleteRequested and RemoveHook edit by id. There is no locking.
 */
#include "bridge/android/AccountDeletion.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"

namespace Kp {
namespace {

struct DeletionState {
    std::vector<std::pair<int, AccountDeletion::Hook>> hooks;
    int nextId = 0;
    bool requested = false;
};

DeletionState& State() {
    // Built on first use, so a hook can be registered during another file's static initialisation.
    static DeletionState s;
    return s;
}

}  // namespace

int AccountDeletion::OnDeleteRequested(Hook hook) {
    DeletionState& s = State();
    // Ids start at 1 and are not reused after a removal.
    s.hooks.emplace_back(++s.nextId, std::move(hook));
    return s.nextId;
}

void AccountDeletion::RemoveHook(int id) {
    std::erase_if(State().hooks, [id](const auto& h) { return h.first == id; });
}

bool AccountDeletion::Begin() {
    DeletionState& s = State();
    if (s.requested) {
        engine::Log::Warning("CoreManager CloseAccount: the account is already being deleted; ignored");
        return false;
    }
    // Set before the hooks run, so a hook that calls Begin gets false instead of starting a second
    // round.
    s.requested = true;
    engine::Log::Info("CoreManager CloseAccount: saves and preference writes are blocked for the rest of this run");
    const auto hooks = s.hooks;  // a hook may register or remove hooks
    for (const auto& h : hooks)
        if (h.second) h.second();
    // Comes after the hooks, so this block does not refuse preference writes they make.
    engine::Prefs::SetWriteBlocked(true);
    return true;
}

bool AccountDeletion::Requested() { return State().requested; }

// Hooks stay: they belong to the systems that registered them.
void AccountDeletion::ResetForTests() { State().requested = false; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("AccountDeletion", &AccountDeletion::ResetForTests, engine::ProcessState::Services);
}  // namespace

}  // namespace Kp
