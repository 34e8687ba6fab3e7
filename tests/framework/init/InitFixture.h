#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/FrameworkRegistry.h"
#include "framework/init/AdsStartup.h"
#include "game/session/GameRegistry.h"
#include "kits/android/AndroidKitStandIn.h"

namespace init_test {

// What the advert facade was asked at start-up (the facade itself sits above the framework).
struct AdsCalls {
    static inline int init = 0;
    static inline bool loadAdOnStart = false;
    static inline int firstAds = 0;
    static inline int64_t firstAdsFrame = -1;
    static void Init(Brightwell::AdsManagerInitModule*, bool load) { ++init, loadAdOnStart = load; }
    static void FirstAds() { ++firstAds, firstAdsFrame = engine::Time::FrameCount(); }
    static void Reset() {
        init = firstAds = 0;
        loadAdOnStart = false;
        firstAdsFrame = -1;
    }
};
inline const bool kAdsCallsRegistered = engine::ProcessState::Register("test AdsCalls", &AdsCalls::Reset);

// A world with the registries filled and every process-wide static reset; the data root is
// either the real data folder or a folder of the test's own files below the build folder.
struct InitFixture : ::testing::Test {
    InitFixture() {
        engine::ProcessState::ResetAll();
        // The real Game scene holds components of every subsystem.
        Brightwell::HarborFalcon::RegisterGame();
        Brightwell::AdsStartup::Set(&AdsCalls::Init, &AdsCalls::FirstAds);
    }
    ~InitFixture() override { engine::ProcessState::ResetAll(); }

    // The real boot scene talks to the publisher's kit from its first object, as the game
    // installs it.
    void UseRealData() {
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        kits::AndroidKitStandIn::InstallFromFile(std::filesystem::path(HF_SOURCE_DATA) /
                                                 kits::AndroidKitConfig::kDefaultFile);
    }

    // A fresh folder for this test's files, made the data root.
    void UseOwnData() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(HF_TEST_OUTPUT) / "init" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::AssetDatabase::SetRoot(root.string());
        Write("scenes/Game.json", R"({"objects": [{"name": "Game"}]})");
    }
    void Write(const std::string& path, const std::string& text) {
        auto full = root / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    // A boot scene of an initialiser with these settings and a loading screen.
    void WriteBoot(const std::string& settingsPath, bool withLoadingScreen = true) {
        std::string loading = withLoadingScreen
                                  ? R"(, {"name": "LoadingScreen", "components": [{"type": "GameLoadingController"}]})"
                                  : "";
        Write("scenes/Boot.json", R"({"objects": [{"name": "Initialiser", "components": [{"type": "Initialiser",
              "fields": {"initSettings": {"asset": ")" +
                                      settingsPath + R"("}}}]})" + loading + "]}");
    }

    engine::LogCapture capture;  // before the world, so it sees its teardown too
    engine::World world;
    std::filesystem::path root;
};

}  // namespace init_test
