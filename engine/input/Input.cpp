/*
 * Collects pointer and key events in one process-wide state and turns them into per-frame input
 * when the hooked world runs its Input phase. The Inject calls only append to a queue, and
 * BeginFrame empties it, updating held state and the edge flags that last a single frame. Install
 * ties this to one world through a token owned by the hook, and the most recently installed world
 * drives the input. Frame listeners run after the queue is applied, so they and the getters see
 * the finished frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <memory>
#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Accepted key codes are 1 to 511; zero, negative and larger codes have no slot and read as not
// pressed.
constexpr int kKeySlots = 512;

struct QueuedEvent {
    enum class Kind : uint8_t { Pointer, Key, ReleaseAll } kind;
    PointerAction action = PointerAction::Move;
    Vector2 position;
    int key = 0;
    bool down = false;
};

struct HookToken;

// The held flags persist between frames, while the down and up flags and the event list are
// cleared by each BeginFrame.
struct InputState {
    std::vector<QueuedEvent> queue;
    std::bitset<kKeySlots> held, down, up;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vector2 position, frameStartPosition;
    std::vector<PointerEvent> events;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListenerId = 1;
    HookToken* token = nullptr;
    World* hookedWorld = nullptr;
    int hookId = 0;
};

InputState& S() {
    static InputState state;
    return state;
}

// Lives inside the world's hook; when the world (or the hook) goes, Input forgets it, so a
// new world made at the same address is hooked afresh.
struct HookToken {
    ~HookToken() {
        InputState& s = S();
        // The token no longer matches after a Reset or once another world is installed. Without
        // this test, destroying the old world would wipe the new one's input.
        if (s.token != this) return;
        Input::Reset();
    }
};

int Slot(KeyCode key) {
    int v = static_cast<int>(key);
    return v > 0 && v < kKeySlots ? v : -1;
}

// Updates the held and edge flags, then records position and event. An unmatched release returns
// early, leaving the position untouched and adding no event.
void ApplyPointer(InputState& s, PointerAction action, Vector2 p) {
    switch (action) {
        case PointerAction::Down:
            if (s.pointerHeld) {  // a second press without a release: treat it as a move
                action = PointerAction::Move;
                break;
            }
            s.pointerHeld = true;
            s.pointerDown = true;
            break;
        case PointerAction::Up:
            if (!s.pointerHeld) return;  // a release nobody saw pressed
            s.pointerHeld = false;
            s.pointerUp = true;
            break;
        case PointerAction::Move: break;
    }
    s.position = p;
    s.events.push_back({action, p});
}

}  // namespace

void Input::InjectPointerDown(Vector2 p) {
    S().queue.push_back({QueuedEvent::Kind::Pointer, PointerAction::Down, p, 0, false});
}
void Input::InjectPointerMove(Vector2 p) {
    S().queue.push_back({QueuedEvent::Kind::Pointer, PointerAction::Move, p, 0, false});
}
void Input::InjectPointerUp(Vector2 p) {
    S().queue.push_back({QueuedEvent::Kind::Pointer, PointerAction::Up, p, 0, false});
}

void Input::InjectKey(KeyCode key, bool down) {
    QueuedEvent e{QueuedEvent::Kind::Key, PointerAction::Move, {}, 0, false};
    e.key = static_cast<int>(key);
    e.down = down;
    S().queue.push_back(e);
}

void Input::InjectReleaseAll() {
    S().queue.push_back({QueuedEvent::Kind::ReleaseAll, PointerAction::Move, {}, 0, false});
}

int Input::Install(World& world) {
    InputState& s = S();
    if (s.token && s.hookedWorld == &world) return s.hookId;
    auto token = std::make_shared<HookToken>();
    s.token = token.get();
    s.hookedWorld = &world;
    // The closure shares ownership of the token, so copies of the hook keep it alive and its
    // destructor runs once, when the last copy goes. After a Reset this hook does nothing until
    // Install adds a new one.
    s.hookId = world.AddHook(FramePhase::Input, [token] {
        if (S().token != token.get()) return;  // another world took the input over
        Input::BeginFrame();
        // Iterating a copy means a listener removed during the loop still runs this frame, and one
        // added first runs next frame.
        auto listeners = S().listeners;  // a listener may add or remove listeners
        for (auto& [id, fn] : listeners)
            if (fn) fn();
    });
    return s.hookId;
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.reset();
    s.up.reset();
    s.pointerDown = s.pointerUp = false;
    s.events.clear();
    s.frameStartPosition = s.position;
    std::vector<QueuedEvent> queue;
    // Events injected later, for instance by a frame listener, land in the emptied queue and wait
    // for the next BeginFrame.
    queue.swap(s.queue);
    for (const QueuedEvent& e : queue) {
        switch (e.kind) {
            case QueuedEvent::Kind::Pointer: ApplyPointer(s, e.action, e.position); break;
            case QueuedEvent::Kind::Key: {
                int slot = Slot(static_cast<KeyCode>(e.key));
                if (slot < 0) break;
                // Only a change of state sets an edge, so repeated downs of a held key do not fire
                // GetKeyDown again.
                if (e.down && !s.held[slot]) {
                    s.held[slot] = true;
                    s.down[slot] = true;
                } else if (!e.down && s.held[slot]) {
                    s.held[slot] = false;
                    s.up[slot] = true;
                }
                break;
            }
            case QueuedEvent::Kind::ReleaseAll:
                // Must come before the held bits are cleared, or no key would report its release.
                s.up |= s.held;
                s.held.reset();
                if (s.pointerHeld) ApplyPointer(s, PointerAction::Up, s.position);
                break;
        }
    }
}

int Input::AddFrameListener(std::function<void()> listener) {
    InputState& s = S();
    int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveFrameListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == id; }), l.end());
}

void Input::Reset() {
    InputState& s = S();
    int nextId = s.nextListenerId;  // ids stay unique, so a stale remove never hits a new listener
    s = InputState{};
    s.nextListenerId = nextId;
}

namespace {
// The initializer is here for its side effect: it registers Reset during static initialization.
const bool kStateRegistered = engine::ProcessState::Register("Input", &Input::Reset, engine::ProcessState::Platform);
}  // namespace

bool Input::GetKey(KeyCode key) {
    int slot = Slot(key);
    return slot >= 0 && S().held[slot];
}
bool Input::GetKeyDown(KeyCode key) {
    int slot = Slot(key);
    return slot >= 0 && S().down[slot];
}
bool Input::GetKeyUp(KeyCode key) {
    int slot = Slot(key);
    return slot >= 0 && S().up[slot];
}
bool Input::AnyKey() { return S().held.any() || S().pointerHeld; }
bool Input::AnyKeyDown() { return S().down.any() || S().pointerDown; }

bool Input::GetMouseButton(int button) { return button == 0 && S().pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().pointerUp; }
Vector2 Input::MousePosition() { return S().position; }

int Input::TouchCount() {
    const InputState& s = S();
    // Counting the release frame lets GetTouch report Ended.
    return s.pointerHeld || s.pointerUp ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const InputState& s = S();
    Touch t;
    // The default Touch returned here has phase Began, so callers should check TouchCount first.
    if (index != 0 || TouchCount() == 0) return t;
    t.position = s.position;
    // Measured across the whole frame: starting at (100, 50), moves to (104, 50) and (110, 50)
    // give (10, 0).
    t.deltaPosition = s.position - s.frameStartPosition;
    // Release is tested first, so a press and release within one frame reads as Ended, not Began.
    if (s.pointerUp) t.phase = TouchPhase::Ended;
    else if (s.pointerDown) t.phase = TouchPhase::Began;
    else if (t.deltaPosition.SqrMagnitude() > 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

// Refers to the live list, which the next BeginFrame clears; copy it to keep events longer.
const std::vector<PointerEvent>& Input::PointerEvents() { return S().events; }

}  // namespace engine
