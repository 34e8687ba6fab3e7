#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class World;

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

// The pointer seen as a touch, as phone code reads it.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction : uint8_t { Down, Move, Up };

// One pointer event of this frame, in the order it happened. Moves while nothing is pressed
// are hover moves (the mouse), which a phone never sends.
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    Vector2 position;
};

// Keys and the one pointer (the mouse stands in for a single touch). Positions are screen
// pixels of the drawable with the origin at the BOTTOM-LEFT corner and y growing upwards, as
// the engine we imitate reports them (SDL's top-left origin is flipped by the feed).
//
// Events are queued as they arrive (the window's listener, or tests through the Inject calls)
// and become this frame's state when the frame's Input phase runs: a key injected before
// Step() reads as "down" during that frame, "held" until its release, and "up" in the frame
// the release is applied. A press and a release in the same frame read as both down and up.
class Input {
public:
    // --- Feeding -----------------------------------------------------------------------
    static void InjectPointerDown(Vector2 position);
    static void InjectPointerMove(Vector2 position);
    static void InjectPointerUp(Vector2 position);
    static void InjectKey(KeyCode key, bool down);
    // Lets go of every held key and of the pointer (the window lost focus).
    static void InjectReleaseAll();

    // --- Frames ------------------------------------------------------------------------
    // Hooks the state advance into the world's Input phase; once per world (a second call
    // returns the first hook). The hook runs BeginFrame, then the frame listeners.
    static int Install(World& world);
    // Applies the queued events as the new frame's state. The installed hook calls it.
    static void BeginFrame();
    // Called right after each hooked BeginFrame (the event system routes pointers there).
    static int AddFrameListener(std::function<void()> listener);
    static void RemoveFrameListener(int id);
    // Forgets all state, queued events and listeners (tests; also when the hooked world goes).
    static void Reset();

    // --- Keys --------------------------------------------------------------------------
    static bool GetKey(KeyCode key);      // held now
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool AnyKey();
    static bool AnyKeyDown();
    // The back button (Escape) was pressed this frame.
    static bool BackPressed() { return GetKeyDown(kBackKey); }

    // --- Pointer -----------------------------------------------------------------------
    // Button 0 is the touch; other buttons never read as pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // 1 while the pointer is down and in the frame it is released, else 0.
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<PointerEvent>& PointerEvents();
};

}  // namespace engine
