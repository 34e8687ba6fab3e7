#pragma once

#include <string>
#include <string_view>

namespace engine {

// Application-level requests that the frame loop acts on. Game code (the exit panel, account
// deletion) asks to quit; the app's loop polls QuitRequested after each frame, saves what it
// is allowed to save and ends.
class Application {
public:
    // The first reason is kept; later requests only log.
    static void RequestQuit(std::string_view reason = {});
    static bool QuitRequested();
    static std::string QuitReason();

    static void ResetForTests();
};

}  // namespace engine
