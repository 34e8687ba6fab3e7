#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Component;
class World;

// What a suspended routine waits for before it is resumed.
enum class WaitKind : uint8_t {
    None,         // runnable at the next routine pass
    Frames,       // until a frame count is reached
    Seconds,      // scaled time (frozen by time scale 0)
    RealSeconds,  // unscaled time
    Until,        // a predicate holds
    EndOfFrame,   // after rendering of this frame
    Routine,      // another routine has finished
};

struct RoutineState;

// A resumable routine: a C++20 coroutine returning Routine. The first step runs synchronously
// inside Component::StartRoutine; each co_await of a Wait suspends it until the wait holds.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Scheduler-side record of one running routine.
struct RoutineState {
    Routine::Handle handle;
    Component* host = nullptr;
    WaitKind wait = WaitKind::None;
    int64_t untilFrame = 0;
    double untilTime = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;  // inside resume() now
    bool finished = false;
    bool stopRequested = false;
    uint64_t order = 0;
};

// Handle to a started routine; stop it with Component::StopRoutine or wait for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->finished; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Owner of the state a Wait carries (a predicate, the awaited routine) between the moment the
// Wait is made and the moment a routine awaits it. Keeping it out of the Wait makes the Wait
// trivially destructible: GCC 12 may destroy a co_await operand twice, which must not free a
// captured object twice.
class WaitPayloads {
public:
    static uint32_t Stash(std::function<bool()> predicate, std::shared_ptr<RoutineState> other);
    // Moves the payload into the routine; a payload is claimed once.
    static void Claim(uint32_t id, RoutineState& into);
    static size_t Pending();
    static void Clear();
};

// Awaitable waits. Every wait resumes at the earliest in the next frame's routine pass. A Wait is
// meant to be awaited once, right where it is made: `co_await Wait::Seconds(1);`.
//
// GCC 12 copies the temporaries of a co_await expression bitwise and destroys both copies. A
// lambda that captures owning state (shared_ptr, string, function) must therefore be named
// before the co_await: `auto ready = [p] { return p->done; }; co_await Wait::Until(ready);`.
// Lambdas capturing only references or pointers are safe inline.
struct Wait {
    WaitKind kind = WaitKind::None;
    int frames = 1;
    double seconds = 0;
    uint32_t payload = 0;  // 0: none

    static Wait NextFrame() { return {WaitKind::Frames, 1, 0, 0}; }
    static Wait Frames(int n) { return {WaitKind::Frames, n < 1 ? 1 : n, 0, 0}; }
    static Wait Seconds(double s) { return {WaitKind::Seconds, 1, s, 0}; }
    static Wait RealSeconds(double s) { return {WaitKind::RealSeconds, 1, s, 0}; }
    template <class F>
    static Wait Until(F&& predicate) {
        return {WaitKind::Until, 1, 0, WaitPayloads::Stash(std::function<bool()>(std::forward<F>(predicate)), {})};
    }
    template <class F>
    static Wait While(F&& predicate) {
        return Until([p = std::function<bool()>(std::forward<F>(predicate))] { return !p(); });
    }
    static Wait EndOfFrame() { return {WaitKind::EndOfFrame, 1, 0, 0}; }
    static Wait For(const RoutineHandle& h) { return {WaitKind::Routine, 1, 0, WaitPayloads::Stash({}, h.State())}; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<Wait>);

}  // namespace engine
