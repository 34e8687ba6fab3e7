#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/storage/DataFolderLock.h"

namespace kits {
class AndroidKitStandIn;
namespace oriel {
class OrielKitStandIn;
}
}  // namespace kits

namespace engine {
class Window;
class GlRenderBackend;
class RenderHook;
}  // namespace engine

namespace engine {
class GLUIRenderer;
}

namespace app {

// Frames a --screenshot run steps before it writes its picture when not told otherwise: long
// enough for the boot scene to settle and the effects to fill in.
inline constexpr std::int64_t kScreenshotFrames = 60;
// For the tests that kill the game at its most dangerous moments: when set, the process stops
// itself (SIGSTOP, after the log line "[Test hook]: stopped at <moment>") on reaching the
// moment: "restored" (a backup was read and is not yet written back), "level-loaded" (the
// level is up), or "write:<step>" (a save write reached that step, e.g. "write:TempWritten").
inline constexpr const char* kStopAtEnvVar = "HARBOR_FALCON_STOP_AT";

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
    // say, takes the data folder for this process, seeds the random numbers, reads the
    // recording to replay and loads the boot scene. False (logged) when the data folder is in
    // use by another game or cannot be written, or the recording or the boot scene cannot be
    // loaded.
    bool Boot();

    // Steps `frames` frames of kFrameDelta each, checking `stop` before every frame. Every
    // loop also ends when the game asks to quit or broken data is found (DataError).
    // Returns the frames run.
    std::int64_t RunHeadless(std::int64_t frames, const StopRequest& stop = {});
    // Steps at the display's pace with the measured frame time until the window is closed,
    // `stop` holds or `frameLimit` frames ran. Returns the frames run.
    std::int64_t RunWindowed(engine::Window& window, std::optional<std::int64_t> frameLimit,
                             const StopRequest& stop = {});

    // Steps `frames` frames (at least one) of kFrameDelta each in an offscreen window of the
    // default size, drawing them, and writes the last one to `file` as a PNG. Needs no display
    // (SDL's offscreen driver). False, logged, when no GL context can be made or the file
    // cannot be written. Do not open another window in the process first.
    bool RunScreenshot(const std::string& file, std::int64_t frames);

    // The end of the run, however it came: the game sees the application lose focus, as a
    // phone does before it kills an app, so progress is saved; the recorded input is written.
    // Runs once. False (logged) when the recording could not be written.
    bool Quit();

    // The application goes to the background (false) or comes back, as the window's focus
    // events say: the focus change and the pause, in the order a phone gives them.
    void ApplicationFocus(bool focused);

    // One line: "<mode>: frames=N simulated=S.SSs objects=N scenes=A,B seed=N state=HEX",
    // the last the checksum of the game's state (two runs that played alike print the same).
    std::string Summary(std::string_view mode) const;

    // The frames the replayed recording lasted; empty without --replay.
    std::optional<std::int64_t> ReplayLength() const;

    // The first broken file found in the authored data since this game was made, as the line naming the file
    // and the JSON path; empty while the data holds. A run that found one ends with status 1.
    std::string DataError() const;

    engine::World& World() { return world_; }
    std::uint32_t Seed() const { return seed_; }
    std::int64_t FramesRun() const { return framesRun_; }

private:
    // The desktop stand-ins of the two publisher kits, configured from data/kits/*.json (and
    // the --remote-config file), installed before the boot scene so start-up finds them.
    void InstallKits();
    // Whether the game asked to end the run (logged with its reason), or broken data ends it.
    bool QuitRequested() const;
    // Installs the HARBOR_FALCON_STOP_AT hook when the variable is set.
    void InstallStopHook();
    void StopAt(std::string_view moment) const;
    // One frame of every loop: the replayed input goes in first, the recorder reads what the
    // frame applied.
    void StepFrame(float delta);
    // Recorded and replayed runs step fixed frames, whatever the display's pace.
    bool FixedSteps() const { return recording_.has_value() || playback_.has_value(); }

    // --- Drawing: the GL renderer on the window and the demo scene ------------------------
    bool AttachRenderer(engine::Window& window);
    void DetachRenderer();
    void ShowDemoIfNothingToSee();

    AppOptions options_;
    // Held from Boot until the world is gone: one game per data folder.
    engine::DataFolderLock dataLock_;
    engine::World world_;
    std::uint32_t seed_ = 0;
    std::int64_t framesRun_ = 0;
    bool quit_ = false;
    std::string stopAt_;  // the HARBOR_FALCON_STOP_AT moment, empty when unset
    std::optional<engine::InputRecording> recording_;
    std::optional<engine::InputPlayback> playback_;
    // --trace-state: one line per frame, so two machines' runs can be compared frame by frame.
    std::FILE* stateTrace_ = nullptr;
    std::shared_ptr<kits::AndroidKitStandIn> androidKit_;
    std::shared_ptr<kits::oriel::OrielKitStandIn> orielKit_;

    // After world_: the hook must go before the world it is registered in.
    std::unique_ptr<engine::GlRenderBackend> renderer_;
    std::unique_ptr<engine::RenderHook> renderHook_;
    std::unique_ptr<engine::GLUIRenderer> uiRenderer_;
    int uiHook_ = 0;
    bool demoFailed_ = false;
};

}  // namespace app
