/*
 * Answers whether a window system can be reached by asking a lookup for two variables; the
 * overload without arguments supplies a lookup backed by getenv.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

namespace engine {

bool HasDisplay() {
    return HasDisplay([](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    });
}

bool HasDisplay(const PlatformEnvLookup& env) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        std::optional<std::string> v = env(name);
        if (v && !v->empty()) return true;
    }
    return false;
}

}  // namespace engine
