/*
 * Checks how a command line and an environment lookup turn into options or an error text. The
 * tests go through Parse, which supplies a made-up environment and a fixed default assets folder,
 * and then look at the options or at the error. Accepted input is covered first: defaults, both
 * ways of writing a value, run length, help and the order of the asset sources. The last test is a
 * table of refused command lines with their exact messages.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/AppOptions.h"

namespace {

using app::AppOptions;
using app::ParseAppOptions;
using app::ParseResult;

const std::string kDefaultAssets = "/source/data";

// Calls the parser with a lookup that reads the given map in place of the process environment, so
// a variable set on the machine running the tests is not seen through it.
ParseResult Parse(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
    return ParseAppOptions(
        args,
        [env](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            // An absent variable gives nullopt, which keeps it apart from one that is set to an
            // empty string; the assets test relies on passing both.
            if (it == env.end()) return std::nullopt;
            return it->second;
        },
        kDefaultAssets);
}

TEST(AppOptions, NoArgumentsGiveTheDefaults) {
    ParseResult r = Parse({});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_FALSE(r.options.help);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.gles);
    EXPECT_FALSE(r.options.frames);
    EXPECT_FALSE(r.options.seconds);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.dataDir);
    EXPECT_EQ(r.options.assetsDir, kDefaultAssets);
    EXPECT_FALSE(r.options.FrameLimit());
}

// Runs the same set of options twice, once with each value as a separate argument and once joined
// by an equals sign, and expects equal results. An option that takes a value belongs in the list
// below, so that both forms are tried.
TEST(AppOptions, EveryOptionInBothSpellings) {
    for (bool inlineValues : {false, true}) {
        // For "--frames" and "42" this gives either the two arguments "--frames", "42" or the
        // single argument "--frames=42".
        auto opt = [&](std::string name, std::string value) -> std::vector<std::string> {
            if (inlineValues) return {name + "=" + value};
            return {name, value};
        };
        std::vector<std::string> args = {"--headless", "--gles"};
        for (auto part :
             {opt("--frames", "42"), opt("--seed", "4294967295"), opt("--data-dir", "/tmp/save dir"),
              opt("--assets", "/elsewhere/data"), opt("--record", "out.replay"), opt("--replay", "in.replay"),
              opt("--trace-state", "trace.txt"), opt("--dump-state", "state.txt"), opt("--screen-size", "540x1200")})
            args.insert(args.end(), part.begin(), part.end());
        ParseResult r = Parse(args);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_TRUE(r.options.headless);
        EXPECT_TRUE(r.options.gles);
        EXPECT_EQ(r.options.frames, 42);
        // The largest value 32 unsigned bits can hold, and the top of the accepted range; the
        // error table tries the next number up.
        EXPECT_EQ(r.options.seed, 4294967295u);
        // The space in the folder name shows that a value is taken whole and not split again.
        EXPECT_EQ(r.options.dataDir, "/tmp/save dir");
        EXPECT_EQ(r.options.assetsDir, "/elsewhere/data");
        EXPECT_EQ(r.options.record, "out.replay");
        EXPECT_EQ(r.options.replay, "in.replay");
        EXPECT_EQ(r.options.traceState, "trace.txt");
        EXPECT_EQ(r.options.dumpState, "state.txt");
        EXPECT_EQ(r.options.Screen(), (app::ScreenSize{540, 1200}));
        EXPECT_EQ(r.options.FrameLimit(), 42);
    }
}

TEST(AppOptions, SecondsBecomeFramesAtSixtyPerSecond) {
    struct Case {
        std::string seconds;
        std::int64_t frames;
    };
    // 0.5 s is 30 frames, and 2.51 s is 150.6 frames, expected as 151, so cutting off the fraction
    // would fail here. "1e1" shows that exponent notation is accepted, and "0" that a run of no
    // frames is a valid request.
    for (const Case& c : std::vector<Case>{{"10", 600}, {"0", 0}, {"0.5", 30}, {"1e1", 600}, {"2.51", 151}}) {
        ParseResult r = Parse({"--seconds", c.seconds});
        ASSERT_TRUE(r.Ok()) << c.seconds << ": " << r.error;
        EXPECT_EQ(r.options.FrameLimit(), c.frames) << c.seconds;
    }
}

TEST(AppOptions, HelpInEitherSpelling) {
    for (const char* flag : {"--help", "-h"}) {
        ParseResult r = Parse({"--headless", flag});
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_TRUE(r.options.help);
    }
    const std::string help = app::HelpText("harbor_falcon");
    // Only the presence of each text is checked, not its order or description. An option added to
    // the parser has to be added here by hand to be covered.
    for (const char* option :
         {"--headless", "--frames N", "--seconds S", "--seed N", "--data-dir PATH", "--assets PATH", "--record FILE",
          "--replay FILE", "--trace-state", "--dump-state FILE", "--screen-size WxH", "--help", "--gles"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(AppOptions, AssetsComeFromOptionThenEnvironmentThenDefault) {
    EXPECT_EQ(Parse({}, {{"HARBOR_FALCON_ASSETS", "/env/data"}}).options.assetsDir, "/env/data");
    // Both sources are set here, so this is the line that proves the option wins over the
    // variable.
    EXPECT_EQ(Parse({"--assets", "/opt/data"}, {{"HARBOR_FALCON_ASSETS", "/env/data"}}).options.assetsDir, "/opt/data");
    // An empty variable counts as unset.
    EXPECT_EQ(Parse({}, {{"HARBOR_FALCON_ASSETS", ""}}).options.assetsDir, kDefaultAssets);
}

// Compares whole messages, so a change of wording or of a limit in the parser has to be repeated
// in this table.
TEST(AppOptions, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Limits are tried one step outside: 1000000001 frames, seed 4294967296. The seconds limit
    // follows from the frame limit: 1000000000 / 60 is about 16666666.7, rounded up to 16666667.
    // "--frames" alone lacks a value, while "--frames=" has an empty one, and the two get
    // different messages. In "--frames -1" the second argument is read as the value, not as
    // another option. The last row joins two options that are valid on their own.
    const std::vector<Case> cases = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number from 0 to 1000000000, not 'ten'"},
        {{"--frames", "-1"}, "--frames needs a whole number from 0 to 1000000000, not '-1'"},
        {{"--frames", "12x"}, "--frames needs a whole number from 0 to 1000000000, not '12x'"},
        {{"--frames", "1000000001"}, "--frames needs a whole number from 0 to 1000000000, not '1000000001'"},
        {{"--frames="}, "--frames needs a whole number from 0 to 1000000000, not ''"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 16666667, not 'nan'"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds from 0 to 16666667, not 'inf'"},
        {{"--seconds", "-2"}, "--seconds needs a number of seconds from 0 to 16666667, not '-2'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--data-dir", ""}, "--data-dir needs a folder path, not an empty one"},
        {{"--assets="}, "--assets needs a folder path, not an empty one"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--gles=1"}, "option --gles takes no value"},
        {{"--record="}, "--record needs a file path, not an empty one"},
        {{"--replay", ""}, "--replay needs a file path, not an empty one"},
        {{"--replay", "a.replay", "--record", "a.replay"},
         "--record would overwrite the recording --replay plays; give it another file"},
        {{"--screen-size", "540"}, "--screen-size needs WIDTHxHEIGHT, each from 64 to 8192, not '540'"},
        {{"--screen-size", "540x"}, "--screen-size needs WIDTHxHEIGHT, each from 64 to 8192, not '540x'"},
        {{"--screen-size", "0x960"}, "--screen-size needs WIDTHxHEIGHT, each from 64 to 8192, not '0x960'"},
        {{"--screen-size", "540x9000"}, "--screen-size needs WIDTHxHEIGHT, each from 64 to 8192, not '540x9000'"},
        {{"--screen-size", "540x960x2"}, "--screen-size needs WIDTHxHEIGHT, each from 64 to 8192, not '540x960x2'"},
        {{"--frames", "5", "--seconds", "1"},
         "--frames and --seconds both set the length of the run; give one of them"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        // EXPECT lets the remaining rows run after a mismatch. Each row needs at least one
        // argument, because front() labels the failure.
        EXPECT_EQ(r.error, c.error) << c.args.front();
    }
}

}  // namespace
