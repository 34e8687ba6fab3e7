// End to end through the real kit stand-ins, configured from JSON files as the app configures
// them, with the real game scene: rewarded videos on the bridge's road, remote prices, and
// account deletion with the restart after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bridge/ad/ADManager.h"
#include "bridge/android/AccountDeletion.h"
#include "bridge/core/CoreManager.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "framework/currencies/CurrencyRegistration.h"
#include "framework/save/SaveController.h"
#include "framework/save/SimpleIntSave.h"
#include "framework/tween/Tween.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/session/GameController.h"
#include "game/session/GameRegistry.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using engine::AudioListener;
using engine::LogCapture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kProbeRecord = "GameRunTest:probe";

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One run of the game after another in the same data folder, as the player starts it again.
class GameRun : public ::testing::Test {
protected:
    GameRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(HF_TEST_OUTPUT) / "services" / (std::string("run.") + info->name());
        fs::remove_all(dir);
        data = dir / "data";
        fs::create_directories(data);
        // Adverts answer 20 frames after the open; the hoverboard's fails.
        WriteText(dir / "kits/android_kit.json", R"({
            "adverts": {
                "ready": true,
                "answer": {"timing": "later", "frames": 20, "outcome": "success"},
                "positions": {"fast_mfzs": {"answer": {"timing": "later", "frames": 12, "outcome": "failure"}}}
            }
        })");
        WriteText(dir / "kits/oriel_kit.json", R"({
            "initialization": {"timing": "later", "frames": 3},
            "remoteConfig": {"timing": "later", "frames": 6},
            "analytics": {"enabled": false}
        })");
        WriteText(dir / "remote_config.json", R"({"I_BOAT_A_LEVELTWO": 45})");
    }
    ~GameRun() override { EndRun(); }

    void StartRun() {
        EndRun();
        HarborFalcon::RegisterGame();
        RegisterCurrencyTypes();
        HarborFalcon::RegisterUpgradeTypes();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::DataFolder::Set(data);
        engine::Prefs::ResetForTests(data);
        test_support::UseFastSaveWrites();
        world = std::make_unique<engine::World>();
        world->SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 3600));
        android = kits::AndroidKitStandIn::InstallFromFile(dir / "kits/android_kit.json");
        oriel = kits::oriel::OrielKitStandIn::InstallFromFiles(dir / "kits/oriel_kit.json", dir / "remote_config.json");

        engine::GameObject* runner = world->CreateGameObject("Initialiser");
        world->DontDestroyOnLoad(runner);
        runner->AddComponent<Tween>()->Init(32, 8, 8, false);
        ASSERT_NE(engine::SceneManager::LoadScene("Game"), nullptr);
        ASSERT_NE(GameController::Instance(), nullptr);
        ASSERT_TRUE(world->StepUntil([&] { return oriel->IsRemoteConfigInitialized(); }, 30, kFrame));
        world->Step(kFrame);
    }

    // Everything a process keeps in memory goes; only the data folder stays.
    void EndRun() {
        world.reset();
        engine::ProcessState::ResetAll();
        android.reset();
        oriel.reset();
    }

    // Asks for a rewarded video by reward name and steps until the kit has answered it,
    // checking the listener is paused on every frame in between. Returns the grants.
    int WatchRewarded(const std::string& rewardName, const std::string& position) {
        int grants = 0;
        AdsManager::RewardedVideoName = rewardName;
        AdsManager::ShowRewardBasedVideo([&grants](bool granted) { grants += granted ? 1 : 100; });
        EXPECT_TRUE(Kp::ADManager::Instance()->HasCallBack(position));
        int openFrames = 0, pausedFrames = 0;
        const bool answered = world->StepUntil(
            [&] {
                if (!Kp::ADManager::Instance()->HasCallBack(position)) return true;
                ++openFrames;
                pausedFrames += AudioListener::Pause();
                return false;
            },
            60, kFrame);
        EXPECT_TRUE(answered) << rewardName;
        EXPECT_GT(openFrames, 5) << "the kit answers on a later frame";
        EXPECT_EQ(pausedFrames, openFrames) << "paused on every frame the advert is open";
        EXPECT_FALSE(AudioListener::Pause()) << "playing again once it answered";
        world->StepFrames(30, kFrame);  // the kit's later messages change nothing
        return grants;
    }

    fs::path dir, data;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<kits::AndroidKitStandIn> android;
    std::shared_ptr<kits::oriel::OrielKitStandIn> oriel;
};

TEST_F(GameRun, ARewardedVideoGrantsOnceAndAFailedOneGrantsNothing) {
    StartRun();
    ASSERT_FALSE(AudioListener::Pause());
    EXPECT_EQ(WatchRewarded("rewarded_money", "coin_mfzs"), 1);
    EXPECT_EQ(WatchRewarded("rewarded_hoverboard", "fast_mfzs"), 0);
    EXPECT_EQ(android->CallCount("openAd"), 2);

    // A reward name the table lacks asks for NONE, which the kit plays like any other.
    EXPECT_EQ(WatchRewarded("rewarded_unknown", "NONE"), 1);
}

TEST_F(GameRun, TheRemoteConfigurationFileReachesTheUpgradePrices) {
    StartRun();
    const HarborFalcon::BaseUpgrade* boat =
        HarborFalcon::UpgradesController::GetUpgradeByType(HarborFalcon::UpgradeType::Boat_L1_D1_N1);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->GetUpgradeCost(2), 45);
    EXPECT_EQ(boat->GetUpgradeCost(3), 120);  // a default where the file has nothing
    EXPECT_FLOAT_EQ(AdsManager::InterstitialFirstDelay(), 120.0f);
}

TEST_F(GameRun, AccountDeletionThenARestartGivesAFreshGame) {
    StartRun();
    SaveController::GetSaveObject<SimpleIntSave>(kProbeRecord)->value = 42;
    ASSERT_TRUE(SaveController::ForceSave());
    KpPlayerPrefs::SetInt("EXTRAFISHING", 3);
    ASSERT_TRUE(fs::exists(data / "save"));
    ASSERT_TRUE(fs::exists(data / "prefs.json"));

    LogCapture log;
    Kp::CoreManager::Instance()->CloseAccount();
    EXPECT_TRUE(SaveController::WritesBlocked());
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(fs::exists(data / "save"));
    EXPECT_FALSE(fs::exists(data / "prefs.json"));

    // The way out: the application loses focus, which saves, and the game keeps running a
    // frame or two while it quits. Nothing may bring the deleted game back.
    KpPlayerPrefs::SetInt("EXTRAFISHING", 4);
    SaveController::MarkAsSaveIsRequired();
    world->SetApplicationFocus(false);
    world->StepFrames(3, kFrame);
    EXPECT_TRUE(log.Contains("[Save Controller]: Game is not saved: the account is being deleted"));
    EXPECT_FALSE(log.Contains("[Save Controller]: Game is saved!"));
    EXPECT_TRUE(fs::is_empty(data)) << "nothing written after the deletion";

    StartRun();
    EXPECT_TRUE(SaveController::IsSaveLoaded());
    EXPECT_EQ(SaveController::Global()->FindContainer(GetLegacyHash(kProbeRecord)), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("EXTRAFISHING"));
    EXPECT_EQ(KpPlayerPrefs::GetInt("EXTRAFISHING", 0), 0);
    EXPECT_FALSE(SaveController::WritesBlocked());
    EXPECT_TRUE(SaveController::ForceSave()) << "the new game saves again";
}

}  // namespace
