/*
 * Keeps one process-wide quit request: an atomic flag that can be polled without locking, and a
 * reason guarded by the mutex. The first request stands until ResetForTests, also registered with
 * ProcessState, clears both.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct QuitState {
    std::atomic<bool> requested{false};
    std::mutex mutex;
    std::string reason;
};

QuitState& State() {
    static QuitState s;
    return s;
}

}  // namespace

void Application::RequestQuit(std::string_view reason) {
    QuitState& s = State();
    std::lock_guard lock(s.mutex);
    // Checked and set under one lock, so of two simultaneous requests just one supplies the
    // reason.
    if (s.requested.load()) {
        Log::InfoF("[Application]: quit already requested ({}); '{}' ignored", s.reason, reason);
        return;
    }
    s.reason = std::string(reason);
    s.requested.store(true);
    Log::InfoF("[Application]: quit requested ({})", reason);
}

bool Application::QuitRequested() { return State().requested.load(); }

std::string Application::QuitReason() {
    QuitState& s = State();
    std::lock_guard lock(s.mutex);
    // The copy is made while the lock is still held.
    return s.reason;
}

void Application::ResetForTests() {
    QuitState& s = State();
    std::lock_guard lock(s.mutex);
    s.requested.store(false);
    s.reason.clear();
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("Application", &Application::ResetForTests, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
