/*
 * Turns a command line into an AppOptions or a one-line error, and answers how many frames to run
 * and how large the screen is. The argc/argv overload gathers the real arguments and an
 * environment reader for the overload that does the work, which can therefore run on made-up ones.
 * That overload walks the arguments, fetches values through shared lambdas and hands numbers to
 * strict parsers that return empty on bad text; the walk words the error. Checks between options
 * and the choice of assets folder follow the walk, when argument order no longer matters. After a
 * failure the options may be half filled, so Ok() comes first.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/ui/Screen.h"

#ifndef HF_DEFAULT_ASSETS
#error "HF_DEFAULT_ASSETS (the source tree's data folder) must be defined by the build"
#endif

namespace app {
namespace {

// Bounds that keep frame arithmetic far from overflow; about 190 days of play at 60 fps.
constexpr std::int64_t kMaxFrames = 1'000'000'000;
// The same limit in seconds, 1,000,000,000 / 60 or about 16.7 million, so a run given by --seconds
// cannot ask for more frames than --frames allows.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) * kFrameDelta;

std::optional<std::int64_t> ParseCount(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr != end is what refuses "10x";
    // a number beyond 64 bits sets ec. It skips no blanks and takes no plus sign, so " 10" and
    // "+10" fail too. "-5" parses well and falls to the range check.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > kMaxFrames) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan" as doubles, and NaN compares false with both bounds, so
    // without isfinite it would pass as a length. Fractions and exponents are fine: "1e3" is 1000
    // seconds.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > kMaxSeconds)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // No range check is needed: the unsigned 32-bit type sets the bounds. "4294967296" is reported
    // as out of range through ec, and "-1" is invalid because from_chars takes no minus sign for
    // unsigned types.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// "WxH", each side from 64 to 8192 pixels.
std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    // Splits at the first 'x'. In "540x960x2" the second part is then "960x2", which fails below
    // because its digits do not reach the end.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    ScreenSize size;
    // Both sides go through the same checks; the pointer in the pair says which field receives the
    // number. A missing side, as in "x960", is an empty part and is refused.
    for (auto [part, into] : {std::pair{text.substr(0, x), &size.width}, std::pair{text.substr(x + 1), &size.height}}) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, *into);
        if (part.empty() || ec != std::errc() || ptr != end || *into < 64 || *into > 8192) return std::nullopt;
    }
    return size;
}

}  // namespace

ScreenSize AppOptions::Screen() const {
    return screenSize ? *screenSize : ScreenSize{engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight};
}

std::optional<std::int64_t> AppOptions::FrameLimit() const {
    if (frames) return frames;
    // Rounded rather than cut, since 1/60 has no exact binary form and a quotient just under a
    // whole number would lose a frame. 0.5 s gives 30 frames, 0.01 s (0.6 of a frame) gives 1, and
    // 0.008 s (0.48) gives 0.
    if (seconds) return static_cast<std::int64_t>(std::llround(*seconds / kFrameDelta));
    return std::nullopt;
}

ParseResult ParseAppOptions(const std::vector<std::string>& args, const EnvLookup& env,
                            const std::string& defaultAssets) {
    ParseResult result;
    AppOptions& o = result.options;
    // Kept apart from o.assetsDir, a plain string, so that "not given" stays distinct until the
    // fallbacks are tried.
    std::optional<std::string> assets;

    // Repeating an option that takes a value replaces the earlier one. --help does not end the
    // walk, so a bad argument after it is still an error.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // The first '=' splits, so a value may hold more of them: "--record=a=b" names the
            // file "a=b". Single-dash arguments are not split, which leaves "-h=1" an unknown
            // option.
            if (size_t eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        // True when the switch may be set; "--gles=1" sets the error instead.
        auto flag = [&]() {
            if (inlineValue) result.error = fmt::format("option {} takes no value", name);
            return !inlineValue;
        };
        // The option's value, or empty with the error set.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) {
                result.error = fmt::format("option {} needs a value", name);
                return std::nullopt;
            }
            // Moves the loop's own index past the value, so it is not read as an option next. With
            // "--frames 10 --gles", i goes from 0 to 1 here and the loop continues at 2. The value
            // is taken whatever it looks like: "--frames -5" reaches ParseCount, which refuses it.
            return args[++i];
        };
        // A path option: its value, which may not be empty.
        auto path = [&](std::optional<std::string>& into, std::string_view what) {
            if (auto v = value()) {
                if (v->empty()) result.error = fmt::format("{} needs {} path, not an empty one", name, what);
                else into = *v;
            }
        };

        if (name == "--help" || name == "-h") {
            if (flag()) o.help = true;
        } else if (name == "--headless") {
            if (flag()) o.headless = true;
        } else if (name == "--gles") {
            if (flag()) o.gles = true;
        } else if (name == "--frames") {
            if (auto v = value()) {
                if (auto n = ParseCount(*v)) o.frames = n;
                else result.error = fmt::format("--frames needs a whole number from 0 to {}, not '{}'", kMaxFrames, *v);
            }
        } else if (name == "--seconds") {
            if (auto v = value()) {
                if (auto s = ParseSeconds(*v)) o.seconds = s;
                else
                    result.error =
                        fmt::format("--seconds needs a number of seconds from 0 to {:.0f}, not '{}'", kMaxSeconds, *v);
            }
        } else if (name == "--seed") {
            if (auto v = value()) {
                if (auto s = ParseSeed(*v)) o.seed = s;
                else result.error = fmt::format("--seed needs a whole number from 0 to 4294967295, not '{}'", *v);
            }
        } else if (name == "--data-dir") {
            path(o.dataDir, "a folder");
        } else if (name == "--screenshot") {
            path(o.screenshot, "a file");
        } else if (name == "--assets") {
            path(assets, "a folder");
        } else if (name == "--remote-config") {
            path(o.remoteConfig, "a file");
        } else if (name == "--record") {
            path(o.record, "a file");
        } else if (name == "--replay") {
            path(o.replay, "a file");
        } else if (name == "--screen-size") {
            if (auto v = value()) {
                if (auto size = ParseScreenSize(*v)) o.screenSize = size;
                else result.error = fmt::format("--screen-size needs WIDTHxHEIGHT, each from 64 to 8192, not '{}'", *v);
            }
        } else if (name == "--trace-state") {
            path(o.traceState, "a file");
        } else if (name == "--dump-state") {
            path(o.dumpState, "a file");
        } else if (name == "--developer-keys") {
            // Tested after the known names, so what still starts with a dash here is an unknown
            // option, and the rest, an empty argument included, is unexpected.
            if (flag()) o.developerKeys = true;
        } else if (arg.rfind("-", 0) == 0) {
            result.error = fmt::format("unknown option '{}'", arg);
        } else {
            result.error = fmt::format("unexpected argument '{}'", arg);
        }
        // The lambdas and branches report failure through the error text alone, so this one test
        // stops the walk at the first mistake.
        if (!result.error.empty()) return result;
    }

    // FrameLimit would silently prefer frames if both were set; refusing the pair keeps that
    // choice from arising.
    if (o.frames && o.seconds) {
        result.error = "--frames and --seconds both set the length of the run; give one of them";
        return result;
    }
    if (o.record && o.replay && *o.record == *o.replay) {
        result.error = "--record would overwrite the recording --replay plays; give it another file";
        return result;
    }
    // The environment is asked when --assets is absent. A variable set to nothing counts as unset
    // and falls through to defaultAssets.
    if (assets) {
        o.assetsDir = *assets;
    } else if (auto fromEnv = env(kAssetsEnvVar); fromEnv && !fromEnv->empty()) {
        o.assetsDir = *fromEnv;
    } else {
        o.assetsDir = defaultAssets;
    }
    return result;
}

ParseResult ParseAppOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseAppOptions(
        args,
        [](const char* name) -> std::optional<std::string> {
            const char* v = std::getenv(name);
            // getenv gives null for an unset variable, and building a std::string from null is
            // undefined, so unset becomes an empty optional.
            if (!v) return std::nullopt;
            return std::string(v);
        },
        HF_DEFAULT_ASSETS);
}

std::string HelpText(std::string_view program) {
    // The placeholders are filled by position, so the arguments at the end must keep the order of
    // the {} in the text. A literal brace would have to be doubled. Other limits and defaults,
    // such as 540x960, are plain text and must be changed by hand.
    return fmt::format(
        "Usage: {} [options]\n"
        "\n"
        "Opens the game window when a display is available (DISPLAY or WAYLAND_DISPLAY);\n"
        "otherwise, or with --headless, runs the same game loop without window or sound.\n"
        "\n"
        "Options:\n"
        "  --headless        run without window or sound, in simulated time\n"
        "  --gles            draw through OpenGL ES 3.0 (the phones' GL) instead of desktop\n"
        "                    OpenGL 3.3, in the window and for --screenshot; same picture\n"
        "  --frames N        stop after N frames ({} by default when headless)\n"
        "  --seconds S       stop after S seconds of simulated time (1/60 s per frame)\n"
        "  --seed N          seed of the random numbers (0 to 4294967295; default: from the clock)\n"
        "  --data-dir PATH   persistent data folder (save file, preferences); default:\n"
        "                    $HARBOR_FALCON_DATA_DIR, else $XDG_DATA_HOME/harbor-falcon,\n"
        "                    else ~/.local/share/harbor-falcon\n"
        "  --screenshot FILE draw the frames offscreen (no display needed) and write the\n"
        "                    last one to FILE as a PNG; 60 frames unless --frames/--seconds\n"
        "  --assets PATH     the authored data folder; default: ${}, else\n"
        "                    {}\n"
        "  --remote-config PATH\n"
        "                    remote-configuration variables, a JSON object of integers by\n"
        "                    key; default: none (every variable keeps its built-in value)\n"
        "  --record FILE     write the run's pointer input (mouse or touch) and back key\n"
        "                    (Escape) to FILE, frame by frame, when it ends; the run steps\n"
        "                    fixed 1/60 s frames\n"
        "  --replay FILE     play a recorded input back in fixed 1/60 s frames, with the\n"
        "                    seed it was recorded with unless --seed is given: from the same\n"
        "                    save (a fresh --data-dir for a first start) the run plays the\n"
        "                    same again; a headless run lasts as long as the recording\n"
        "  --screen-size WxH the window's size in pixels (headless: the screen the interface\n"
        "                    is laid out on); default: 540x960, a phone held upright\n"
        "  --trace-state FILE\n"
        "                    write the frame number and the game state's checksum to FILE\n"
        "                    after every frame (two machines' runs compared frame by frame)\n"
        "  --dump-state FILE write the whole game state, as text, to FILE when the run ends\n"
        "  --developer-keys  let the developer console's keys and the other desk shortcuts\n"
        "                    act (free upgrades, money, levels, resets); off by default\n"
        "  -h, --help        show this help and exit\n"
        "\n"
        "Exit status: 0 on success; 1 when the game cannot start (the data folder is in use\n"
        "by another game or cannot be written, the recording or the boot scene cannot be\n"
        "read), when broken authored data stops it, or when the recording cannot be\n"
        "written; 2 on a bad command line.\n",
        program, kDefaultHeadlessFrames, kAssetsEnvVar, HF_DEFAULT_ASSETS);
}

}  // namespace app
