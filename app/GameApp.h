#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/core/World.h"

namespace engine {
class Window;
}

namespace app {

// The game process: one world, booted from the authored data, and the frame loops that
// drive it. The executable is a thin shell around this, so tests can boot the real game.
class GameApp {
public:
    using StopRequest = std::function<bool()>;

    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Registers every component type, points the asset and data folders where the options
    // say, seeds the random numbers and loads the boot scene. False (logged) when the boot
    // scene cannot be loaded.
    bool Boot();

    // Steps `frames` frames of kFrameDelta each, checking `stop` before every frame.
    // Returns the frames run.
    std::int64_t RunHeadless(std::int64_t frames, const StopRequest& stop = {});
    // Steps at the display's pace with the measured frame time until the window is closed,
    // `stop` holds or `frameLimit` frames ran. Returns the frames run.
    std::int64_t RunWindowed(engine::Window& window, std::optional<std::int64_t> frameLimit,
                             const StopRequest& stop = {});

    // The end of the run, however it came: the game sees the application lose focus, as a
    // phone does before it kills an app, so progress is saved. Runs once.
    void Quit();

    // One line: "<mode>: frames=N simulated=S.SSs objects=N scenes=A,B seed=N".
    std::string Summary(std::string_view mode) const;

    engine::World& World() { return world_; }
    std::uint32_t Seed() const { return seed_; }
    std::int64_t FramesRun() const { return framesRun_; }

private:
    AppOptions options_;
    engine::World world_;
    std::uint32_t seed_ = 0;
    std::int64_t framesRun_ = 0;
    bool quit_ = false;
};

}  // namespace app
