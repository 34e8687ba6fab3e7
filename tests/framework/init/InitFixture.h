#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/FrameworkRegistry.h"
#include "game/session/GameRegistry.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/CameraController.h"
#include "framework/dailyreward/DailyReward.h"
#include "framework/iap/IAPManager.h"
#include "framework/init/AdsStartup.h"
#include "framework/init/FloatingMessage.h"
#include "framework/init/Initialiser.h"
#include "framework/loading/GameLoadingController.h"
#include "framework/init/SceneLoader.h"
#include "framework/particles/ParticlesController.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"

namespace init_test {

// What the advert facade was asked at start-up (the facade itself sits above the framework).
struct AdsCalls {
    static inline int init = 0;
    static inline bool loadAdOnStart = false;
    static inline int firstAds = 0;
    static inline int64_t firstAdsFrame = -1;
    static void Init(Brightwell::AdsManagerInitModule*, bool load) { ++init, loadAdOnStart = load; }
    static void FirstAds() { ++firstAds, firstAdsFrame = engine::Time::FrameCount(); }
};

inline void ResetFrameworkStatics() {
    Brightwell::Tween::ResetState();
    Brightwell::Initialiser::ResetState();
    Brightwell::GameLoadingController::ResetState();
    Brightwell::SceneLoader::ResetState();
    Brightwell::AudioController::ResetState();
    Brightwell::PrefsSettings::ResetState();
    Brightwell::DailyReward::ResetState();
    Brightwell::FloatingMessage::ResetState();
    Brightwell::IAPManager::ResetState();
    Brightwell::ParticlesController::ResetState();
    Brightwell::CameraController::ResetState();
    Brightwell::SaveController::Reset();
    Brightwell::AdsStartup::Set(nullptr, nullptr);
    AdsCalls::init = AdsCalls::firstAds = 0;
    AdsCalls::loadAdOnStart = false;
    AdsCalls::firstAdsFrame = -1;
}

// A world with the registries filled and every framework static reset; the data root is either
// the real data folder or a folder of the test's own files below the build folder.
struct InitFixture : ::testing::Test {
    InitFixture() {
        ResetFrameworkStatics();
        // The real Game scene holds components of every subsystem.
        Brightwell::HarborFalcon::RegisterGame();
        Brightwell::AdsStartup::Set(&AdsCalls::Init, &AdsCalls::FirstAds);
    }
    ~InitFixture() override {
        ResetFrameworkStatics();
        engine::Assets::Clear();
    }

    void UseRealData() { engine::AssetDatabase::SetRoot(HF_SOURCE_DATA); }

    // A fresh folder for this test's files, made the data root.
    void UseOwnData() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(HF_TEST_OUTPUT) / "init" / (std::string(info->test_suite_name()) + "." + info->name());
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
              "fields": {"initSettings": {"asset": ")" + settingsPath + R"("}}}]})" + loading + "]}");
    }

    engine::LogCapture capture;  // before the world, so it sees its teardown too
    engine::World world;
    std::filesystem::path root;
};

}  // namespace init_test
