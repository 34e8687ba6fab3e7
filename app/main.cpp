// The game's executable: parses the command line, boots the game and runs its frame loop,
// in a window when there is a display, headless otherwise.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

// Ctrl-C and a polite kill end the run like closing the window, so progress is saved. The
// handler resets itself: a second signal kills a run that hangs on its way out.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "harbor_falcon";
    app::ParseResult parsed = app::ParseAppOptions(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program, parsed.error.c_str(), program);
        return 2;
    }
    const app::AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(app::HelpText(program).c_str(), stdout);
        return 0;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetsDir, ec)) {
        std::fprintf(stderr, "%s: the assets folder '%s' does not exist (set it with --assets or %s)\n", program,
                     options.assetsDir.c_str(), app::kAssetsEnvVar);
        return 2;
    }

    // Before SDL starts: SDL installs its own handlers only where none is set.
    InstallStopHandlers();

    // A picture, not a session: drawn through the offscreen driver, with or without a display.
    if (options.screenshot) {
        app::GameApp game(options);
        if (!game.Boot()) {
            engine::Log::Error("The game could not start");
            return 1;
        }
        const bool written =
            game.RunScreenshot(*options.screenshot,
                               options.FrameLimit().value_or(game.ReplayLength().value_or(app::kScreenshotFrames)));
        const bool saved = game.Quit();
        std::puts(game.Summary("screenshot").c_str());
        std::fflush(stdout);
        return written && saved && game.DataError().empty() ? 0 : 1;
    }

    bool headless = options.headless;
    if (!headless && !engine::HasDisplay()) {
        engine::Log::Info("No display (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
        headless = true;
    }
    engine::Window window;
    const engine::GlProfile profile = options.gles ? engine::GlProfile::Es30 : engine::GlProfile::Core33;
    if (!headless && !window.Create("Harbor Falcon", options.Screen().width, options.Screen().height, false, profile)) {
        engine::Log::Warning("The window could not be opened: running headless");
        headless = true;
    }

    app::GameApp game(options);
    if (!game.Boot()) {
        engine::Log::Error("The game could not start");
        return 1;
    }
    const auto stopRequested = [] { return g_stopSignal != 0; };
    if (headless) {
        game.RunHeadless(options.FrameLimit().value_or(game.ReplayLength().value_or(app::kDefaultHeadlessFrames)),
                         stopRequested);
    } else {
        game.RunWindowed(window, options.FrameLimit(), stopRequested);
    }
    if (g_stopSignal != 0) engine::Log::InfoF("Signal {} received: quitting", static_cast<int>(g_stopSignal));
    const bool saved = game.Quit();
    window.Close();
    std::puts(game.Summary(headless ? "headless" : "window").c_str());
    // Scripts read this line; have it out before anything static is torn down.
    std::fflush(stdout);
    // Broken authored data ends the run early (logged with the file and the JSON path).
    return saved && game.DataError().empty() ? 0 : 1;
}
