#pragma once

#include <string>
#include <string_view>

namespace engine {

// Broken authored data found while the game runs: a scene, template or data asset that cannot
// be read, with the line naming the file and the JSON path. The loaders report every such
// failure here, whatever scene asked for the file and whenever; the app's frame loop stops the
// game on the first one, since a game on broken data would only show an endless loading
// screen or play wrong.
class DataErrors {
public:
    // Keeps the first line; the count goes on.
    static void Report(std::string_view line);
    static bool Any();
    static std::string First();
    static int Count();
    static void Reset();
};

}  // namespace engine
