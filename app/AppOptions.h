#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Every headless frame stands for this much simulated time.
inline constexpr double kFrameDelta = 1.0 / 60.0;
// A headless run given neither --frames nor --seconds.
inline constexpr std::int64_t kDefaultHeadlessFrames = 600;
// Where the authored data/ folder is, when --assets is not given.
inline constexpr const char* kAssetsEnvVar = "HARBOR_FALCON_ASSETS";

// A screen in pixels, width by height.
struct ScreenSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const ScreenSize&) const = default;
};

struct AppOptions {
    bool help = false;
    bool headless = false;
    bool gles = false;  // draw through OpenGL ES 3.0, as on a phone, instead of desktop GL 3.3
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> dataDir;       // persistent data; engine::DataFolder resolves the default
    std::string assetsDir;                    // the authored data/ folder
    std::optional<std::string> screenshot;    // draw offscreen and write the last frame here (PNG)
    std::optional<std::string> remoteConfig;  // remote-configuration variables (JSON); none by default
    std::optional<std::string> record;        // write the run's pointer and back-key input here when it ends
    std::optional<std::string> replay;        // play this recorded input back
    std::optional<ScreenSize> screenSize;     // the window's (or headless screen's) size; 540x960 by default
    std::optional<std::string> traceState;    // write "<frame> <state checksum>" here after every frame
    std::optional<std::string> dumpState;     // write the whole described game state here when the run ends
    bool developerKeys = false;               // the desk shortcuts answer (off in every player's game)

    // The frame count that ends the run: --frames, or --seconds at kFrameDelta per frame.
    // Empty when neither was given (a windowed run then lasts until the window closes).
    std::optional<std::int64_t> FrameLimit() const;
    // --screen-size, else the game window's default portrait size.
    ScreenSize Screen() const;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// Parses the arguments after the program name. Options take their value as the next
// argument or after '=' (--frames=10). The assets folder is --assets, else a non-empty
// HARBOR_FALCON_ASSETS, else defaultAssets.
ParseResult ParseAppOptions(const std::vector<std::string>& args, const EnvLookup& env,
                            const std::string& defaultAssets);
// The real command line and environment, with the source tree's data/ as the default.
ParseResult ParseAppOptions(int argc, const char* const* argv);

std::string HelpText(std::string_view program);

}  // namespace app
