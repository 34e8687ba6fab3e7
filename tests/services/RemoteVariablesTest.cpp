/*
 * Follows remote variables from a scripted configuration kit through DVR, which falls back to
 * built-in defaults, to the two consumers that apply them: interstitial times and upgrade prices.
 * NTesting sits between, holding registered objects until the configuration is ready and then
 * telling them in order, or telling a late one at once. Much of this state is static, so the
 * fixture resets it around each test. A test scripts its kit with UseKit before anything asks for
 * remote values, and steps the world when the answer is set for a later frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesDatabase.h"
#include "game/session/GameRegistry.h"
#include "game/session/UpgradesNTesting.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "services/remote/DVR.h"
#include "services/remote/InterstitialNTesting.h"
#include "services/remote/NTesting.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using kits::AnswerOutcome;
using kits::AnswerScript;
using kits::oriel::OrielKit;
using kits::oriel::OrielKitConfig;
using kits::oriel::OrielKitStandIn;
using kits::oriel::RemoteVariables;

namespace {

constexpr float kDt = 1.0f / 60;

// Notes when it was told, into a shared list, so the order of several shows.
class Probe final : public INTestingObject {
public:
    // The list is borrowed, not owned, so it has to outlive the probe, which NTesting may hold
    // through a shared pointer while it waits.
    Probe(std::string name, std::vector<std::string>* told) : name(std::move(name)), told(told) {}
    void OnNTestingVariablesLoaded() override { told->push_back(name); }
    std::string_view Name() const override { return name; }

private:
    std::string name;
    std::vector<std::string>* told;
};

// A world on the real data, the remote-configuration kit as each test scripts it, and (for
// the price tests) the real upgrades registered over a save in the test's own folder.
class RemoteVariables_ : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(HF_TEST_OUTPUT) / "services" / (std::string("remote.") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::DataFolder::Set(dir);
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        RegisterGame();  // every upgrade kind the data names
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        AdsManager::ResetState();
        NTesting::ResetState();
        DVR::ResetState();
    }
    // The static services outlive the fixture, so what a test installed, registered or overrode is
    // cleared here, before the world member is destroyed.
    void TearDown() override {
        NTesting::ResetState();
        OrielKit::Uninstall();
        UpgradesController::ResetState();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        AdsManager::ResetState();
        DVR::ResetState();
        Tween::ResetState();
        engine::Assets::Clear();  // the price tests change the cached upgrade assets
        engine::DataFolder::Reset();
    }

    // The remote configuration becomes ready after `frames` frames (0: at once; -1: never).
    void UseKit(RemoteVariables remote, int frames) {
        OrielKitConfig config;
        config.analyticsEnabled = false;
        // Only the remote configuration is scripted to answer, which leaves its timing as the one
        // thing a test varies.
        config.initialization = AnswerScript::Never();
        config.remoteConfig = frames < 0    ? AnswerScript::Never()
                              : frames == 0 ? AnswerScript::NowWith(AnswerOutcome::Success)
                                            : AnswerScript::LaterWith(frames, AnswerOutcome::Success);
        // The fixture shares the kit with OrielKit so that a test can ask whether it is ready or
        // raise its event by hand.
        kit = std::make_shared<OrielKitStandIn>(config, std::move(remote));
        OrielKit::InstallAll(kit);
    }

    void RegisterRealUpgrades() {
        // The save is started before the upgrades are initialised over it. The real database then
        // supplies the authored prices that the remote ones replace.
        test_support::StartTestSave(true);
        database = engine::Assets::Load<UpgradesDatabase>("upgrades/UpgradesDatabase.json");
        ASSERT_NE(database, nullptr);
        UpgradesController::Initialise(database);
    }
    // Gives the current price of each stage, with the stage number as index. The loop condition
    // also tests the pointer, so an unregistered type gives an empty list.
    static std::vector<std::int32_t> Prices(UpgradeType type) {
        std::vector<std::int32_t> prices;
        const BaseUpgrade* u = UpgradesController::GetUpgradeByType(type);
        for (int i = 0; u && i < u->UpgradesCount(); ++i) prices.push_back(u->GetUpgradeCost(i));
        return prices;
    }

    engine::World world;
    std::shared_ptr<OrielKitStandIn> kit;
    std::shared_ptr<UpgradesDatabase> database;
    fs::path dir;
};

TEST_F(RemoteVariables_, ThereAre78VariablesWithTheirKeysAndDefaults) {
    // A kit that never becomes ready keeps remote values out, so the values read below are the
    // defaults.
    UseKit({}, -1);
    const std::vector<DVR::Variable> all = DVR::All();
    ASSERT_EQ(all.size(), 78u);
    std::set<std::string> keys;
    for (const DVR::Variable& v : all) {
        // The key is the name with a prefix: FIRST_IS is asked for remotely as I_FIRST_IS.
        EXPECT_EQ(v.key, "I_" + v.name);
        EXPECT_GT(v.defaultValue, 0) << v.name;
        keys.insert(v.key);
    }
    // The set drops duplicates, so a size equal to the list's proves the keys distinct.
    EXPECT_EQ(keys.size(), 78u) << "every key once";
    const std::pair<const char*, std::int32_t> defaults[] = {
        {"FIRST_IS", 120},
        {"IS_TIMER", 120},
        {"BOAT_A_LEVELTWO", 30},
        {"BOAT_C_LEVELFIVE", 7000},
        {"WORKER_AB_LEVELTHREE", 200},
        {"SUSHIFILLETCONVERTER_LEVELTWO", 5000},
        {"WTWO_PIZZACHEF_LEVELTWO", 11100000},
        {"WTWO_PIZZAFILLETCONVERTER_LEVELTWO", 4650000},
        {"WTWO_WORKER_C_LEVELFOUR", 2550000},
        {"BOAT_B_LEVELONE", 350},  // read by nothing, kept in the registry
        {"WTWO_BOAT_C_LEVELONE", 330000},
    };
    for (const auto& [name, value] : defaults) EXPECT_EQ(DVR::Get(name), value) << name;

    engine::LogCapture log;
    // Lookup is case-sensitive: BOAT_A_LEVELTWO gives 30 above, while its lower-case form is
    // unknown, gives 0 and is logged.
    EXPECT_EQ(DVR::Get("boat_a_leveltwo"), 0);
    EXPECT_TRUE(log.Contains("[DVR]: There is no remote variable boat_a_leveltwo"));
}

TEST_F(RemoteVariables_, RemoteValuesReplaceTheDefaultsOnceTheRemoteConfigurationIsReady) {
    UseKit({{"I_FIRST_IS", 60}, {"I_WTWO_BOAT_A_LEVELTWO", 1}}, 2);
    EXPECT_EQ(DVR::FIRST_IS(), 120);  // not ready yet: the default
    // The answer is scripted for two frames, so three steps are enough to pass it.
    world.StepFrames(3, kDt);
    ASSERT_TRUE(kit->IsRemoteConfigInitialized());
    EXPECT_EQ(DVR::FIRST_IS(), 60);
    EXPECT_EQ(DVR::IS_TIMER(), 120);
    EXPECT_EQ(DVR::Get("WTWO_BOAT_A_LEVELTWO"), 1);
}

TEST_F(RemoteVariables_, ALateRegistrationRunsAtOnceAndEarlyOnesWaitInOrder) {
    std::vector<std::string> told;
    // With the answer three frames away, both probes below register too early and have to wait;
    // the four steps that follow carry the world past it.
    UseKit({}, 3);
    NTesting::Initialise();
    NTesting::InvokeOrSubscribe(std::make_shared<Probe>("first", &told));
    NTesting::InvokeOrSubscribe(std::make_shared<Probe>("second", &told));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(NTesting::WaitingCount(), 2u);

    world.StepFrames(4, kDt);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(NTesting::WaitingCount(), 0u);

    NTesting::InvokeOrSubscribe(std::make_shared<Probe>("late", &told));
    EXPECT_EQ(told.back(), "late") << "inside the registration call";
    // Raising the event again must tell no one: the list stays at three names, where a repeat
    // would add to it.
    kit->RemoteConfigInitialized().Raise();  // no second hand-out
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(RemoteVariables_, TheInterstitialTimesComeFromTheRemoteVariables) {
    struct Case {
        RemoteVariables remote;
        float first, interval;
        double due;  // the next interstitial, counted from the facade's start at 0 s
    };
    // The expected due time equals the first delay because the count starts at 0 s. In the second
    // case a remote 0 leaves the first delay at 40 while the interval still becomes 45, so the two
    // are applied independently.
    const Case cases[] = {
        {{}, 120, 120, 120},                                    // no remote values: the defaults
        {{{"I_FIRST_IS", 0}, {"I_IS_TIMER", 45}}, 40, 45, 40},  // 0 keeps the facade's first delay
        {{{"I_FIRST_IS", 90}}, 90, 120, 90},
    };
    for (const Case& c : cases) {
        // The facade is reset and started again in each pass, or the delays set by the previous
        // case would carry over. The kit answers at once, so no frame is stepped and the clock
        // stays put.
        AdsManager::ResetState();
        AdsManager::Init(nullptr, false);
        UseKit(c.remote, 0);
        InterstitialNTesting testing;
        testing.OnNTestingVariablesLoaded();
        EXPECT_FLOAT_EQ(AdsManager::InterstitialFirstDelay(), c.first);
        EXPECT_FLOAT_EQ(AdsManager::InterstitialDelay(), c.interval);
        EXPECT_DOUBLE_EQ(AdsManager::NextInterstitialTime(), c.due);
    }
}

TEST_F(RemoteVariables_, RemotePricesWithDefaultsGiveTheFirstBoatItsTablePrices) {
    RegisterRealUpgrades();
    // Prices that are nobody's, so the override shows.
    UpgradesNTesting::SetUpgradePrice(UpgradeType::Boat_L1_D1_N1, {999, 999, 999, 999, 999});
    UpgradesNTesting::SetUpgradePrice(UpgradeType::Boat_L2_D1_N1, {999, 999, 999, 999, 999});
    UseKit({}, 0);
    // The configuration is already ready, so the prices are applied inside this call and can be
    // read without stepping the world.
    NTesting::InvokeOrSubscribe(std::make_shared<UpgradesNTesting>());

    // Stages 0 and 1 are not listed, so they are free; stage 2 costs 30.
    EXPECT_EQ(Prices(UpgradeType::Boat_L1_D1_N1), (std::vector<std::int32_t>{0, 0, 30, 120, 500}));
    // The 999s are gone from stages 0 and 1 too, which shows that the whole price list is written
    // and not just the stages with a variable.
    EXPECT_EQ(Prices(UpgradeType::Boat_L2_D1_N1), (std::vector<std::int32_t>{0, 0, 9000, 36000, 150000}));
}

TEST_F(RemoteVariables_, RemotePricesReplaceTheListedStagesOnly) {
    RegisterRealUpgrades();
    // Read before the overrides to confirm that the container has four stages, the last of which
    // keeps its authored price.
    const std::vector<std::int32_t> authoredContainer = Prices(UpgradeType::PierContainer_L1_D1_N1);
    ASSERT_EQ(authoredContainer.size(), 4u);
    // Three kinds of value: 45 replaces the default 30, 0 is accepted as a real price, and -5 is
    // refused.
    UseKit({{"I_BOAT_A_LEVELTWO", 45}, {"I_CONTAINER_ONE_LEVELTHREE", 0}, {"I_WORKER_D_LEVELONE", -5}}, 0);
    UpgradesNTesting testing;
    testing.OnNTestingVariablesLoaded();

    // The number in a variable's name is not a fixed stage index: LEVELTWO sets stage 2 of this
    // boat, while LEVELTHREE sets stage 2 of the container below.
    EXPECT_EQ(Prices(UpgradeType::Boat_L1_D1_N1), (std::vector<std::int32_t>{0, 0, 45, 120, 500}));
    EXPECT_EQ(Prices(UpgradeType::PierContainer_L1_D1_N1),
              (std::vector<std::int32_t>{0, 70, 0, 3000}));  // the premium stage is no one's variable
    // A negative remote price is no price: the stage keeps the one it had.
    EXPECT_EQ(Prices(UpgradeType::MarketWorkers_L1_D2_N1)[1], 1400);
}

TEST_F(RemoteVariables_, AnUnregisteredUpgradeIsSkipped) {
    UseKit({}, 0);
    engine::LogCapture log;
    // With no upgrade registered, the direct call and the full pass below both have to return
    // quietly. The pass still counts as loaded, and the log must hold no warning.
    UpgradesNTesting::SetUpgradePrice(UpgradeType::Boat_L1_D1_N1, {1, 2, 3});  // nothing registered
    UpgradesNTesting testing;
    testing.OnNTestingVariablesLoaded();
    EXPECT_TRUE(testing.IsLoaded());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

}  // namespace
