#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("[Routine]: Stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("[Routine]: Stopped by an exception.");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
struct Payload {
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
};
std::unordered_map<uint32_t, Payload>& PayloadTable() {
    static std::unordered_map<uint32_t, Payload> table;
    return table;
}
uint32_t g_nextPayload = 1;
}  // namespace

uint32_t WaitPayloads::Stash(std::function<bool()> predicate, std::shared_ptr<RoutineState> other) {
    uint32_t id = g_nextPayload++;
    if (g_nextPayload == 0) g_nextPayload = 1;
    PayloadTable().emplace(id, Payload{std::move(predicate), std::move(other)});
    return id;
}

void WaitPayloads::Claim(uint32_t id, RoutineState& into) {
    auto it = PayloadTable().find(id);
    if (it == PayloadTable().end()) return;
    into.predicate = std::move(it->second.predicate);
    into.awaited = std::move(it->second.other);
    PayloadTable().erase(it);
}

size_t WaitPayloads::Pending() { return PayloadTable().size(); }
void WaitPayloads::Clear() { PayloadTable().clear(); }

void Wait::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    World& w = World::Get();
    s->wait = kind;
    s->untilFrame = w.FrameCount() + frames;
    s->predicate = {};
    s->awaited.reset();
    if (payload != 0) WaitPayloads::Claim(payload, *s);
    switch (kind) {
        case WaitKind::Seconds: s->untilTime = w.Time() + seconds; break;
        case WaitKind::RealSeconds: s->untilTime = w.UnscaledTime() + seconds; break;
        case WaitKind::EndOfFrame: s->untilFrame = w.FrameCount(); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// The world's side: starting, resuming and stopping routines.

RoutineHandle World::StartRoutine(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    if (!host || !host->IsActiveAndEnabled()) {
        Log::ErrorF("[Routine]: Routine couldn't be started because '{}' is inactive or disabled!",
                    host && host->GetGameObject() ? host->GetGameObject()->Name() : std::string("?"));
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->handle.promise().state = s.get();
    s->host = host;
    s->order = nextRoutineOrder_++;
    ++host->liveRoutines_;
    routines_.push_back(s);
    ResumeOne(*s);  // the first step runs now, inside the start call
    return RoutineHandle(s);
}

// `routines_` owns the states; nothing but the end of a resume walk (and the world's end)
// drops them, so plain references to them hold across a resume.
void World::ResumeOne(RoutineState& s) {
    if (s.finished || !s.handle) return;
    s.running = true;
    s.wait = WaitKind::None;
    s.handle.resume();
    s.running = false;
    if (s.handle.done() || s.stopRequested) FinishRoutine(s);
}

// A host counts its routines neither finished nor asked to stop. Until one of those happens the
// host is alive (destroying it stops its routines first), so the count is kept on it.
void World::FinishRoutine(RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    if (!s.stopRequested) --s.host->liveRoutines_;
    s.predicate = {};
    s.awaited.reset();
    if (s.handle) {
        auto h = s.handle;
        s.handle = {};
        h.destroy();  // runs the destructors of the routine's locals
    }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s) StopRoutine(*s);
}

void World::StopRoutine(RoutineState& s) {
    if (s.finished) return;
    if (s.running) {
        // It is on the stack now; finished when it next suspends.
        if (!s.stopRequested) --s.host->liveRoutines_;
        s.stopRequested = true;
        return;
    }
    FinishRoutine(s);
}

void World::StopRoutinesOf(Component* host) {
    // Most hosts never ran a routine; the rest stop walking once their last one is stopped.
    for (size_t i = 0; i < routines_.size() && host->liveRoutines_ > 0; ++i) {
        RoutineState& s = *routines_[i];
        if (s.host == host && !s.finished) StopRoutine(s);
    }
}

size_t World::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& s) { return !s->finished; }));
}

bool World::WaitSatisfied(const RoutineState& s) const {
    if (frameCount_ < s.untilFrame && s.wait != WaitKind::Routine) return false;
    switch (s.wait) {
        case WaitKind::None:
        case WaitKind::Frames: return true;
        case WaitKind::Seconds: return time_ >= s.untilTime;
        case WaitKind::RealSeconds: return unscaledTime_ >= s.untilTime;
        case WaitKind::Until: return !s.predicate || s.predicate();
        case WaitKind::Routine: return !s.awaited || s.awaited->finished;
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void World::ResumeRoutines(bool endOfFrame) {
    if (routines_.empty()) return;
    // Routines started during this walk already ran their first step and wait for a later
    // frame: the walk ends where the list ended when it began.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.running) continue;
        if (endOfFrame) {
            if (s.wait != WaitKind::EndOfFrame || frameCount_ < s.untilFrame) continue;
        } else if (s.wait == WaitKind::EndOfFrame || !WaitSatisfied(s)) {
            continue;
        }
        ResumeOne(s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());
}

}  // namespace engine
