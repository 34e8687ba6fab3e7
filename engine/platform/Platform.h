#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads a variable of the environment; tests pass their own table instead of setenv.
using PlatformEnvLookup = std::function<std::optional<std::string>(const char* name)>;

// Whether a window system is reachable: DISPLAY (X11) or WAYLAND_DISPLAY is set and not
// empty. Without one the game runs headless instead of failing to open a window.
bool HasDisplay();
bool HasDisplay(const PlatformEnvLookup& env);

}  // namespace engine
