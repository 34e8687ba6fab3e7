#pragma once

// Translates SDL events into Input's queue. Part of the platform library, since the engine
// library is built without SDL; the app installs it as
//
//   window.SetEventListener([&](const SDL_Event& e) { engine::FeedSdlEvent(e, window); });

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace engine {

KeyCode KeyCodeFromSdl(SDL_Keycode k);

// Window coordinates (top-left origin) to drawable pixels with the origin bottom-left.
Vector2 ScreenPointFromSdl(int x, int y, PixelSize window, PixelSize drawable);

// A finger's place (SDL gives it from 0 to 1 across the window, top-left origin) in drawable pixels.
Vector2 ScreenPointFromTouch(float x, float y, PixelSize drawable);

// Keys, the left mouse button and the fingers become Input's events. The first finger down is
// the pointer until it lifts; SDL's mouse copies of touches are dropped.
void FeedSdlEvent(const SDL_Event& e, PixelSize window, PixelSize drawable);
void FeedSdlEvent(const SDL_Event& e, const Window& window);

}  // namespace engine
