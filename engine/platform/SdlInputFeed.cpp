/*
 * Turns SDL events into calls on Input's Inject functions, with mouse and finger positions first
 * brought into one space: drawable pixels counted from the bottom-left. FeedSdlEvent switches on
 * the event type, maps keys through KeyCodeFromSdl and places through one of the two ScreenPoint
 * functions. The only state kept between events is the finger now acting as pointer; it is set
 * when a finger goes down and cleared when that finger lifts, when focus is lost or when the
 * registered reset runs.
 */
#include "engine/platform/SdlInputFeed.h"

#include <optional>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// The game reads one pointer. The first finger down is it until it lifts; other fingers meanwhile
// are not seen, so a thumb on the joystick keeps steering while another finger brushes the glass.
std::optional<SDL_FingerID> gPointerFinger;
// The finger outlives each call, so its reset is registered; an id left over would make
// FeedSdlEvent ignore every new touch.
const bool kTouchStateRegistered = ProcessState::Register(
    "SdlTouch", [] { gPointerFinger.reset(); }, ProcessState::Platform);

bool IsPointerFinger(const SDL_TouchFingerEvent& f) { return gPointerFinger && *gPointerFinger == f.fingerId; }

}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode k) {
    // SDL's codes for letters and digits are their ASCII values ('a' is 97) and are cast straight
    // through, which needs KeyCode to use the same numbers.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        // The back button of a phone arrives as a key of its own and acts as Escape.
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F6: return KeyCode::F6;
        case SDLK_F7: return KeyCode::F7;
        case SDLK_F8: return KeyCode::F8;
        case SDLK_F9: return KeyCode::F9;
        case SDLK_F10: return KeyCode::F10;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

// The scale is drawable over window on each axis. With a 540x960 window and a 1080x1920 drawable,
// the point (10, 20) gives x = 20 and y = 1920 - 1 - 40 = 1879.
Vector2 ScreenPointFromSdl(int x, int y, PixelSize window, PixelSize drawable) {
    // A window size of zero would divide by zero, so the scale falls back to 1.
    float sx = window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
    float sy = window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(drawable.height) - 1.0f - static_cast<float>(y) * sy};
}

Vector2 ScreenPointFromTouch(float x, float y, PixelSize drawable) {
    // As ScreenPointFromSdl: the top row of pixels is height - 1.
    const auto w = static_cast<float>(drawable.width), h = static_cast<float>(drawable.height);
    // Touches are already fractions, so no window size is needed: y = 0.5 on 1920 rows gives 1919
    // - 960 = 959.
    return {x * w, h - 1.0f - y * h};
}

void FeedSdlEvent(const SDL_Event& e, PixelSize window, PixelSize drawable) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;  // held keys stay held; auto-repeat is not a new press
            KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            return;
        }
        // SDL also reports each touch as mouse events from SDL_TOUCH_MOUSEID; the finger events
        // below are the touch, so those copies would press the pointer twice.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerDown(ScreenPointFromSdl(e.button.x, e.button.y, window, drawable));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerUp(ScreenPointFromSdl(e.button.x, e.button.y, window, drawable));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::InjectPointerMove(ScreenPointFromSdl(e.motion.x, e.motion.y, window, drawable));
            return;
        case SDL_FINGERDOWN:
            // A second finger is dropped here, and since its id is not kept, its motion and lift
            // fail IsPointerFinger too.
            if (gPointerFinger) return;
            gPointerFinger = e.tfinger.fingerId;
            Input::InjectPointerDown(ScreenPointFromTouch(e.tfinger.x, e.tfinger.y, drawable));
            return;
        case SDL_FINGERMOTION:
            if (IsPointerFinger(e.tfinger))
                Input::InjectPointerMove(ScreenPointFromTouch(e.tfinger.x, e.tfinger.y, drawable));
            return;
        case SDL_FINGERUP:
            if (!IsPointerFinger(e.tfinger)) return;
            gPointerFinger.reset();
            Input::InjectPointerUp(ScreenPointFromTouch(e.tfinger.x, e.tfinger.y, drawable));
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Once focus is lost the matching releases may never arrive, so whatever is held
                // is let go here; forgetting the finger lets the next touch become the pointer.
                gPointerFinger.reset();
                Input::InjectReleaseAll();
            }
            return;
        default: return;
    }
}

void FeedSdlEvent(const SDL_Event& e, const Window& window) { FeedSdlEvent(e, window.Size(), window.DrawableSize()); }

}  // namespace engine
