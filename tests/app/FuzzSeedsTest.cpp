// The seed corpora of the fuzz targets (fuzz/seeds/<target>/, read by tools/fuzz): every
// target has some, they are small, and each seed is a real input its loader takes whole, so
// bounded fuzzing starts from inputs that reach deep instead of from nothing. A change of a
// format that makes a seed stale fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/storage/Prefs.h"
#include "framework/save/SaveFileCodec.h"
#include "game/session/GameRegistry.h"
#include "kits/oriel/RemoteConfigFile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFuzz = fs::path(HF_SOURCE_DATA).parent_path() / "fuzz";
constexpr std::uintmax_t kMaxSeedBytes = 16 * 1024;

std::vector<fs::path> SeedsOf(const std::string& target) {
    std::vector<fs::path> seeds;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kFuzz / "seeds" / target, ec))
        if (e.is_regular_file()) seeds.push_back(e.path());
    return seeds;
}

TEST(FuzzSeeds, EveryTargetHasSmallSeeds) {
    int targets = 0;
    for (const auto& e : fs::directory_iterator(kFuzz)) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() != ".cpp" || !name.ends_with("_fuzz")) continue;
        ++targets;
        SCOPED_TRACE(name);
        const std::vector<fs::path> seeds = SeedsOf(name);
        EXPECT_FALSE(seeds.empty()) << "no seeds in fuzz/seeds/" << name;
        for (const fs::path& seed : seeds) EXPECT_LE(fs::file_size(seed), kMaxSeedBytes) << seed;
    }
    EXPECT_GE(targets, 8);
}

// Each seed as its target reads it. With everything registered a scene seed loads as the game
// would load it; the asset target knows only the engine's components, which are all a scene
// seed may use.
TEST(FuzzSeeds, EverySeedIsAWholeInputOfItsLoader) {
    Brightwell::HarborFalcon::RegisterGame();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    using Check = std::string (*)(const std::string& bytes);  // empty when the loader takes it
    const std::map<std::string, Check> checks = {
        {"save_fuzz",
         [](const std::string& b) {
             const Brightwell::SaveDecodeResult d =
                 Brightwell::SaveFileCodec::Decode(std::as_bytes(std::span(b.data(), b.size())));
             if (!d.ok()) return d.error;
             return d.save->saveObjects.size() > 10 ? std::string() : std::string("a save of almost nothing");
         }},
        {"record_fuzz",
         [](const std::string& b) {
             const auto check = engine::ValidateHeader(std::as_bytes(std::span(b.data(), b.size())), 3,
                                                       Brightwell::SaveFileCodec::Limits());
             return check.ok ? std::string() : check.error;
         }},
        {"prefs_fuzz",
         [](const std::string& b) {
             std::string why;
             const auto parsed = engine::ParsePrefsDocument(b, &why);
             if (!parsed) return why;
             // Written by the game's own serialiser, byte for byte.
             return engine::SerializePrefsDocument(*parsed) == b ? std::string()
                                                                 : std::string("not as the game writes it");
         }},
        {"prefs_settings_fuzz",
         [](const std::string& b) {
             std::string why;
             return engine::ParsePrefsDocument(b, &why) ? std::string() : why;
         }},
        {"input_recording_fuzz",
         [](const std::string& b) {
             std::string why;
             const auto r = engine::InputRecording::Parse(b, &why);
             if (!r) return why;
             return r->Events().empty() ? std::string("no events") : std::string();
         }},
        {"remote_config_fuzz",
         [](const std::string& b) {
             std::string why;
             const auto r = kits::oriel::RemoteConfigFile::Parse(b, &why);
             if (!r) return why;
             return r->variables.empty() || !r->warnings.empty() ? std::string("no clean variables") : std::string();
         }},
        {"asset_fuzz",
         [](const std::string& b) {
             engine::World world;
             const engine::SceneLoadResult r = engine::SceneLoader::LoadFromText(b, "seed.json");
             return r.ok ? std::string() : r.error;
         }},
        {"kit_messages_fuzz",
         [](const std::string& b) {
             // The first byte picks the handler (40 of them), the answer follows.
             return b.size() > 1 && static_cast<unsigned char>(b[0]) < 40 ? std::string() : std::string("no answer");
         }},
    };
    for (const auto& [target, check] : checks) {
        for (const fs::path& seed : SeedsOf(target)) {
            SCOPED_TRACE(seed.string());
            engine::LogCapture log;
            EXPECT_EQ(check(test_support::ReadTestFile(seed)), "");
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        }
    }
}

}  // namespace
