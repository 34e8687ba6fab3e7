/*
 * Runs the start-up sequence end to end against a simulated world and reads the outcome from
 * singletons, captured log lines and the AdsCalls counters. A typical test chooses its data,
 * writes the settings and the boot scene, loads Boot, and then steps frames until the Game scene
 * is up and the first adverts have been asked for. Modules already exist when LoadScene returns,
 * whereas loading the game takes later frames, so creation is checked before stepping and loading
 * after it. The singletons are static and outlive a world, which is why tests that loop over cases
 * reset the process state at the top of each pass.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "framework/audio/AudioController.h"
#include "framework/dailyreward/DailyReward.h"
#include "framework/init/IInitialized.h"
#include "framework/init/InitFixture.h"
#include "framework/init/Initialiser.h"
#include "framework/init/SceneLoader.h"
#include "framework/loading/GameLoadingController.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/tween/Tween.h"

using namespace Brightwell;
using init_test::AdsCalls;
using init_test::InitFixture;

namespace {

// The counting is done inside the search callback, which answers false for each object, so the
// search's own result is ignored. Components are added up rather than objects: two runners on one
// object count as 2.
int CountTweenRunners(engine::World& world) {
    int n = 0;
    world.FindAll(
        [&](engine::GameObject* g) {
            n += static_cast<int>(g->GetComponents<Tween>().size());
            return false;
        },
        true);
    return n;
}

bool GameSceneLoaded() { return engine::SceneManager::GetSceneByName("Game") != nullptr; }

TEST_F(InitFixture, TheBootSceneCreatesTheModulesInOrderThenLoadsTheGame) {
    UseRealData();
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);

    // Created while the boot scene was built.
    ASSERT_TRUE(Initialiser::IsInititalized());
    // Kept until the end of the test, where the same pointer is compared again after Game has
    // replaced Boot. Equality there shows that the object was carried over and not rebuilt.
    engine::GameObject* object = Initialiser::InitialiserObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetScene()->IsPersistent());
    ASSERT_NE(Initialiser::SystemCanvas(), nullptr);
    EXPECT_EQ(Initialiser::SystemCanvas()->Name(), "SystemCanvas");
    ASSERT_NE(Tween::Instance(), nullptr);
    EXPECT_EQ(Tween::Instance()->GetGameObject(), object);
    // The pool sizes here and the cooldown below are not written by this test. They come from the
    // data UseRealData selects, so changing those settings means changing these numbers too.
    EXPECT_EQ(Tween::UpdateTweens().size(), 300u);
    EXPECT_EQ(Tween::FixedTweens().size(), 30u);
    EXPECT_EQ(Tween::LateTweens().size(), 0u);
    EXPECT_NE(PrefsSettings::Instance(), nullptr);
    ASSERT_NE(AudioController::Instance(), nullptr);
    EXPECT_EQ(AudioController::Instance()->Target(), object);
    ASSERT_NE(SceneLoader::Instance(), nullptr);
    EXPECT_EQ(SceneLoader::Instance()->GetGameObject(), object);
    ASSERT_NE(DailyReward::Instance(), nullptr);
    EXPECT_EQ(DailyReward::Instance()->GetDailyRewardSettings()->RewardCooldown(), 86400);
    EXPECT_EQ(AdsCalls::init, 1);
    EXPECT_TRUE(AdsCalls::loadAdOnStart);

    const char* order[] = {"Tween",        "Prefs Settings",     "Audio Controller",
                           "Scene Loader", "Frame Rate Manager", "Scriptable Object Initialization",
                           "Daily Reward", "Ads Manager"};
    // Starting at -1 lets the first module's line sit at index 0. From then on each index must be
    // strictly greater than the one before, so two swapped modules fail at the name that comes too
    // early.
    int at = -1;
    for (const char* name : order) {
        int next = capture.IndexOf(std::string("[Initialiser]: Creating module: ") + name);
        EXPECT_GT(next, at) << name;
        at = next;
    }

    // Started: the loading screen loads the game scene, then the first adverts are asked for.
    EXPECT_FALSE(Initialiser::IsStartInitialized());
    // The loading screen waits for the remote configuration (none here: 10 s), then for the level.
    ASSERT_TRUE(world.StepUntil(GameSceneLoaded, 200, 0.1f));
    GameLoadingController::MarkAsReadyToHide();  // what the first level reports once it is up
    // The start phase was still unfinished when LoadScene returned, so its flag is read again only
    // after the advert request shows that the sequence has run through.
    ASSERT_TRUE(world.StepUntil([] { return AdsCalls::firstAds > 0; }, 200));
    EXPECT_TRUE(Initialiser::IsStartInitialized());
    EXPECT_TRUE(GameSceneLoaded());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Boot"), nullptr) << "replaced by the game scene";
    EXPECT_EQ(Initialiser::InitialiserObject(), object) << "survives the scene change";
    EXPECT_EQ(Tween::Instance()->GetGameObject(), object);
    // The game scene was brought in by the loading screen and not by SceneLoader, so the loader
    // has recorded no scene change of its own.
    EXPECT_TRUE(SceneLoader::Instance()->PrevScene().empty());
    EXPECT_FALSE(capture.ContainsSubstring("[SceneLoader]: Loading scene: ")) << "loadSceneOnStart is off";
}

// Lets a whole start-up finish first, then loads Boot a second time beside the running game.
// Additive mode matters: the game scene and the first initialiser stay in place for the second one
// to meet.
TEST_F(InitFixture, ASecondInitialiserDoesNothingFurther) {
    UseRealData();
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    // The loading screen waits for the remote configuration (none here: 10 s), then for the level.
    ASSERT_TRUE(world.StepUntil(GameSceneLoaded, 200, 0.1f));
    GameLoadingController::MarkAsReadyToHide();  // what the first level reports once it is up
    ASSERT_TRUE(world.StepUntil([] { return AdsCalls::firstAds > 0; }, 200));
    // Taken before the second load and compared afterwards, so the check holds however many such
    // lines a normal start writes.
    const int modulesLogged = capture.Count("[Initialiser]: Creating module: Tween");
    engine::GameObject* first = Initialiser::InitialiserObject();

    ASSERT_NE(engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Additive), nullptr);
    // Ten frames, one second in all, give the second initialiser's frame callbacks a chance to do
    // damage before the counts are compared.
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(capture.Count("[Initialiser]: Creating module: Tween"), modulesLogged);
    EXPECT_EQ(CountTweenRunners(world), 1);
    EXPECT_EQ(AdsCalls::init, 1);
    EXPECT_EQ(AdsCalls::firstAds, 1) << "no second loading";
    EXPECT_EQ(Initialiser::InitialiserObject(), first);
    EXPECT_FALSE(world.GetSceneByName("Boot")->IsPersistent());
}

// An empty list is a valid setting and not an error: no Tween or SceneLoader appears, nothing is
// logged at error level, and the game still loads because the loading screen drives that without
// either module.
TEST_F(InitFixture, AnEmptyModuleListStillStartsTheLoading) {
    UseOwnData();
    Write("settings/Init.json", R"({"type": "ProjectInitSettings", "fields": {"initModules": []}})");
    WriteBoot("settings/Init.json");
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    EXPECT_EQ(Tween::Instance(), nullptr);
    EXPECT_EQ(SceneLoader::Instance(), nullptr);
    EXPECT_TRUE(Initialiser::IsInititalized());
    // The loading screen waits for the remote configuration (none here: 10 s), then for the level.
    ASSERT_TRUE(world.StepUntil(GameSceneLoaded, 200, 0.1f));
    GameLoadingController::MarkAsReadyToHide();  // what the first level reports once it is up
    ASSERT_TRUE(world.StepUntil([] { return AdsCalls::firstAds > 0; }, 200));
    EXPECT_TRUE(GameSceneLoaded());
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

// The finished flag tells that the start phase ran, not that it succeeded. Here it ends up true
// although no game scene was loaded and no adverts were requested.
TEST_F(InitFixture, WithoutALoadingScreenTheGameNeverLoads) {
    UseOwnData();
    Write("settings/Init.json", R"({"type": "ProjectInitSettings", "fields": {"initModules": []}})");
    // The false leaves the loading screen out of the boot scene, which is what leads to the
    // missing controller message below.
    WriteBoot("settings/Init.json", false);
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    world.StepFrames(20, 0.1f);
    EXPECT_EQ(capture.Count("[Loading]: Loading controller is missing!"), 1);
    EXPECT_FALSE(GameSceneLoaded());
    EXPECT_EQ(AdsCalls::firstAds, 0);
    EXPECT_TRUE(Initialiser::IsStartInitialized());
}

// Covers two ways a module can be unusable: a null entry in the list, and a module that exists but
// whose own settings asset is null. Both sit between Tween and the scene loader, so Tween shows
// that earlier modules stay and the loader shows that later ones are not made.
TEST_F(InitFixture, AMissingModuleEndsCreationThere) {
    UseOwnData();
    Write("settings/Tween.json", R"({"type": "TweenInitModule", "fields": {"tweensUpdateCount": 10}})");
    Write("settings/Loader.json", R"({"type": "SceneLoaderInitModule", "fields": {}})");
    Write("settings/NoPrefs.json", R"({"type": "PrefsInitModule", "fields": {"prefsSettings": null}})");
    struct Case {
        const char* modules;
        const char* error;
    };
    // The index in the first message counts from zero: in Tween, null, Loader the gap is module 1.
    // The name Init comes from the settings file, Init.json.
    const Case cases[] = {
        {R"([{"asset": "settings/Tween.json"}, null, {"asset": "settings/Loader.json"}])",
         "[Initialiser]: Init module 1 of Init is missing! Later modules aren't created."},
        {R"([{"asset": "settings/Tween.json"}, {"asset": "settings/NoPrefs.json"}, {"asset": "settings/Loader.json"}])",
         "[Initialiser]: Prefs Settings: the prefs settings asset is missing!"},
    };
    for (const Case& c : cases) {
        // Without this reset the Tween instance of the first case could satisfy the second case's
        // check.
        engine::ProcessState::ResetAll();
        capture.Clear();
        // The module list is spliced in as raw JSON, and the two closing braces end the fields
        // object and then the asset itself.
        Write("settings/Init.json",
              std::string(R"({"type": "ProjectInitSettings", "fields": {"initModules": )") + c.modules + "}}");
        engine::World local;
        // Set again after the reset so that advert calls made in this case reach the counting
        // stubs.
        Brightwell::AdsStartup::Set(&AdsCalls::Init, &AdsCalls::FirstAds);
        WriteBoot("settings/Init.json");
        ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
        EXPECT_TRUE(capture.Contains(c.error)) << c.error;
        ASSERT_NE(Tween::Instance(), nullptr) << "the module before stays created";
        // Matches tweensUpdateCount in Tween.json above, so the module was set up from its asset
        // and not merely created.
        EXPECT_EQ(Tween::UpdateTweens().size(), 10u);
        EXPECT_EQ(SceneLoader::Instance(), nullptr) << "the module after is not created";
    }
}

TEST_F(InitFixture, SceneLoaderLoadsItsFirstSceneOnlyWhenAskedTo) {
    UseOwnData();
    Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    for (bool loadOnStart : {false, true}) {
        engine::ProcessState::ResetAll();
        capture.Clear();
        Write("settings/Loader.json",
              std::string(R"({"type": "SceneLoaderInitModule", "fields": {"loadSceneOnStart": )") +
                  (loadOnStart ? "true" : "false") + R"(, "firstScene": "Menu"}})");
        Write("settings/Init.json",
              R"({"type": "ProjectInitSettings", "fields": {"initModules": [{"asset": "settings/Loader.json"}]}})");
        // Leaving out the loading screen keeps the Game load from mixing with the one scene load
        // under test.
        WriteBoot("settings/Init.json", false);
        // Must exist before LoadScene, because the loaded scene is looked up in this world and not
        // in the fixture's.
        engine::World local;
        ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
        ASSERT_NE(SceneLoader::Instance(), nullptr) << "created either way";
        EXPECT_EQ(capture.Contains("[SceneLoader]: Loading scene: Menu"), loadOnStart);
        // The current name changes as soon as the load is requested, while the scene itself is
        // looked for only after the frames stepped below.
        EXPECT_EQ(SceneLoader::CurrentScene(), loadOnStart ? "Menu" : "Boot");
        local.StepFrames(3, 0.1f);
        EXPECT_EQ(local.GetSceneByName("Menu") != nullptr, loadOnStart);
    }
}

// Data assets for the data-asset module: one that wants its start-up call, one that doesn't.
struct Counted final : engine::DataAsset, IInitialized {
    // Shared by all instances and kept for the life of the process, so a test has to clear it
    // before loading assets.
    static inline std::vector<std::string> inits;
    void Init() override { inits.push_back(Name()); }
    // Visits no members, which fits the empty fields objects in the JSON below.
    template <class V>
    void Fields(V&) {}
};
struct Plain final : engine::DataAsset {
    template <class V>
    void Fields(V&) {}
};

TEST_F(InitFixture, DataAssetsWithoutIInitializedAreReportedAndSkipped) {
    // These names must match the type strings in the JSON files, and they are registered before
    // the boot scene that leads to those files is loaded.
    engine::DataAssetRegistry::Register<Counted>("TestCountedAsset");
    engine::DataAssetRegistry::Register<Plain>("TestPlainAsset");
    Counted::inits.clear();
    UseOwnData();
    Write("db/First.json", R"({"type": "TestCountedAsset", "fields": {}})");
    Write("db/Colours.json", R"({"type": "TestPlainAsset", "fields": {}})");
    Write("db/Second.json", R"({"type": "TestCountedAsset", "fields": {}})");
    // The unsuitable asset and the null stand between two good ones. Second still gets its call,
    // so a bad entry here is skipped, unlike a null in the module list, which ends creation.
    Write("settings/Data.json", R"({"type": "DataAssetInitModule", "fields": {"initObjects": [
        {"asset": "db/First.json"}, {"asset": "db/Colours.json"}, null, {"asset": "db/Second.json"}]}})");
    Write("settings/Init.json",
          R"({"type": "ProjectInitSettings", "fields": {"initModules": [{"asset": "settings/Data.json"}]}})");
    WriteBoot("settings/Init.json");
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    EXPECT_EQ(Counted::inits, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(capture.Contains("[Initialiser]: Object Colours should implement IInitialized interface!"));
    EXPECT_TRUE(capture.Contains("[Initialiser]: Scriptable object can't be null!"));
}

TEST_F(InitFixture, InitialiseWithoutLoadingAsksForTheFirstAdvertsAtOnce) {
    UseOwnData();
    // Builds the initialiser by hand with no settings asset. The message about the missing
    // settings is expected once the batch has closed, before Initialise is called.
    world.BeginBatch();
    auto* initialiser = world.CreateGameObject("Initialiser")->AddComponent<Initialiser>();
    world.EndBatch();
    EXPECT_TRUE(capture.Contains("[Initialiser]: Project init settings are missing! No modules are created."));
    initialiser->Initialise(false);
    EXPECT_EQ(AdsCalls::firstAds, 1);
    // Frame 0 means the request was made inside Initialise itself, since the world has not been
    // stepped yet.
    EXPECT_EQ(AdsCalls::firstAdsFrame, 0);
    world.StepFrames(5, 0.1f);  // Start finds the phase done
    EXPECT_EQ(AdsCalls::firstAds, 1);
    // With loading turned off the controller is not even looked for, so its absence goes
    // unreported.
    EXPECT_FALSE(capture.Contains("[Loading]: Loading controller is missing!"));

    world.Destroy(initialiser->GetGameObject());
    // The flag is read only after a frame has passed, so that the destruction has been carried
    // out.
    world.Step(0.1f);
    EXPECT_FALSE(Initialiser::IsInititalized());
    EXPECT_TRUE(Initialiser::IsStartInitialized()) << "never cleared";
}

TEST_F(InitFixture, WithoutARegisteredAdvertFacadeStartUpOnlyLogs) {
    // Takes away the fixture's counting stubs. Each of the two calls below must then log one
    // warning and return instead of calling through a null pointer.
    AdsStartup::Set(nullptr, nullptr);
    AdsStartup::Init(nullptr, true);
    AdsStartup::TryToLoadFirstAds();
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 2);
}

}  // namespace
