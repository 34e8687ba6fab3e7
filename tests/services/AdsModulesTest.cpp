// The advert facade's modules: the consent that holds them back, the first-advert routine, the
// simulated module's overlay and its buttons, and the advertising kit's events carried to the
// main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "framework/init/modules/AdsManagerInitModule.h"
#include "framework/tween/Tween.h"
#include "game/session/GameRegistry.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DummyHandler.h"
#include "services/ads/OrielHandler.h"

namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using kits::AnswerOutcome;
using kits::AnswerScript;
using kits::oriel::OrielKit;
using kits::oriel::OrielKitConfig;
using kits::oriel::OrielKitStandIn;

class AdsModules : public ::testing::Test {
protected:
    // Each test gets an emptied folder named after itself, so stored preferences cannot leak from
    // one run or test to the next. The folder and the asset root are set before the module is
    // loaded, and the facade is reset before a test calls Init.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(HF_TEST_OUTPUT) / "services" / (std::string("ads.") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::DataFolder::Set(dir);
        engine::Prefs::ResetForTests(dir);
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        HarborFalcon::RegisterGame();
        Tween::ResetState();
        // The Tween component lives in the fixture's own world, so it advances only when Frames
        // steps that world.
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        AdsManager::ResetState();
        // The authored module and its overlay, with the settings each test gives.
        module = engine::Assets::Load<AdsManagerInitModule>("settings/modules/AdsManagerInitModule.json");
        ASSERT_NE(module, nullptr);
        ASSERT_NE(module->settings.Get(), nullptr);
    }
    // The facade is reset before the kit it may be using is uninstalled. The module and the world
    // are members, so they are still alive during these resets and are destroyed afterwards, the
    // module first.
    void TearDown() override {
        AdsManager::ResetState();
        OrielKit::Uninstall();
        Tween::ResetState();
        engine::Assets::Clear();
        engine::DataFolder::Reset();
    }
    // A reference into the loaded module's own settings, so a change made here is what Init sees
    // when it is handed that module. The tests therefore edit the settings before calling Init.
    // SetUp has already asserted that the pointer is not null.
    AdsData& Settings() { return *module->settings.Get(); }
    void AllDummy() {
        Settings().bannerType = Settings().interstitialType = Settings().rewardedVideoType = AdvertisingModules::Dummy;
    }
    // Frames of `delta` seconds, the facade driven after each as its executor drives it.
    void Frames(int n, float delta = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            // The world steps first and the facade drains after it, so a callback queued during
            // the step runs within the same frame.
            world.Step(delta);
            AdsManager::Update();
        }
    }

    engine::World world;
    std::shared_ptr<AdsManagerInitModule> module;
    fs::path dir;
};

TEST_F(AdsModules, ConsentRequiredHoldsTheModulesAndTheFirstAdvertsUntilAChoiceIsStored) {
    struct Case {
        bool gdprEnabled;
        std::optional<int> stored;  // GDPR_STATE before the start
        bool startsAtOnce;
    };
    // Consent matters only when the settings ask for it, and then any stored value releases the
    // modules, 0 as well as 1. Only the second row has to wait.
    const Case cases[] = {
        {false, std::nullopt, true},
        {true, std::nullopt, false},
        {true, 0, true},  // a refusal is a choice
        {true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gdpr " << c.gdprEnabled << " stored " << c.stored.value_or(-1));
        // All four rows share one fixture, so the facade and the preferences are wiped for each.
        // Without that, the refusal stored at the end of the second row would still be there for
        // the next.
        AdsManager::ResetState();
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetInt(AdsManager::kGDPRStateKey, *c.stored);
        AllDummy();
        Settings().isGDPREnabled = c.gdprEnabled;
        // Declared before the connection whose callback captures it, so it is destroyed after that
        // connection.
        std::vector<AdvertisingModules> started;
        Connection listen =
            AdsManager::OnAdsModuleInitializedEvent.Connect([&started](AdvertisingModules m) { started.push_back(m); });
        // The tests that follow the first-advert routine pass true here, and the others pass
        // false.
        AdsManager::Init(module.get(), true);
        ASSERT_NE(AdsManager::Dummy(), nullptr);
        // The handler object exists even while consent holds it back; only its initialisation
        // waits.
        EXPECT_EQ(AdsManager::IsModuleInititalized(AdvertisingModules::Dummy), c.startsAtOnce);
        EXPECT_FALSE(AdsManager::IsModuleActive(AdvertisingModules::Oriel));
        Frames(6, 1.0f);
        EXPECT_EQ(AdsManager::IsFirstAdLoaded(), c.startsAtOnce);
        EXPECT_EQ(AdsManager::IsRewardBasedVideoLoaded(), c.startsAtOnce);
        EXPECT_EQ(AdsManager::IsInterstitialLoaded(), c.startsAtOnce);
        // The rest applies to the held-back row alone: the choice is made now, and the module must
        // start during the SetGDPR call, before another frame runs.
        if (c.startsAtOnce) continue;
        EXPECT_TRUE(started.empty());
        EXPECT_FALSE(AdsManager::IsGDPRStateExist());
        AdsManager::SetGDPR(false);
        EXPECT_TRUE(AdsManager::IsGDPRStateExist());
        EXPECT_FALSE(AdsManager::GetGDPRState());
        // The default of -1 tells a missing key apart from a stored refusal, which is 0.
        EXPECT_EQ(engine::Prefs::GetInt(AdsManager::kGDPRStateKey, -1), 0);
        EXPECT_EQ(started, std::vector<AdvertisingModules>{AdvertisingModules::Dummy});
        // The routine's next try (it waits longer each time) finds the module started.
        Frames(10, 1.0f);
        // With a first wait of 1 s and then 1, 2, 3 s, the tries fall at about 1, 2, 4 and 7 s.
        // Six seconds had passed before the choice, so the try near 7 s lies well within these
        // ten.
        EXPECT_TRUE(AdsManager::IsFirstAdLoaded());
        EXPECT_TRUE(AdsManager::IsRewardBasedVideoLoaded());
    }
}

TEST_F(AdsModules, TheFirstAdvertRoutineGivesUpAfterItsThirtyFirstTry) {
    AllDummy();
    Settings().isGDPREnabled = true;
    AdsManager::Init(module.get(), true);
    // 1 s, then waits of 1, 2, ... 31 s: about eight minutes, in quarter-second frames.
    constexpr int kPerSecond = 4;
    // The waits add up to 1 + 496 = 497 s. This stops 5 s short of that, at 492 s or 1968 frames,
    // where the counter may be at its limit but not beyond it.
    Frames((1 + 31 * 32 / 2 - 5) * kPerSecond, 1.0f / kPerSecond);
    EXPECT_FALSE(AdsManager::IsFirstAdLoaded());
    EXPECT_LE(AdsManager::InitAttempts(), AdsManager::kMaxInitAttempts + 1);
    // Another 40 s carries the clock past the last wait, and the counter must stand exactly one
    // above the maximum rather than go on rising.
    Frames(40 * kPerSecond, 1.0f / kPerSecond);
    EXPECT_EQ(AdsManager::InitAttempts(), AdsManager::kMaxInitAttempts + 1);
    AdsManager::SetGDPR(true);
    Frames(40 * kPerSecond, 1.0f / kPerSecond);
    EXPECT_FALSE(AdsManager::IsFirstAdLoaded()) << "the routine ended; nothing asks again by itself";
    // A new run of the routine shares the spent counter; the module itself is started.
    AdsManager::TryToLoadFirstAds();
    // Two seconds would be enough for a first try after its 1 s wait, yet the spent counter leaves
    // the adverts unloaded. The module's start depends on consent alone, so it is unaffected.
    Frames(2 * kPerSecond, 1.0f / kPerSecond);
    EXPECT_FALSE(AdsManager::IsFirstAdLoaded());
    EXPECT_TRUE(AdsManager::IsModuleInititalized(AdvertisingModules::Dummy));
}

TEST_F(AdsModules, TheSimulatedInterstitialStaysUpUntilItsCloseButtonAnswersTheFacade) {
    AllDummy();
    Settings().dummyContainer.bannerPosition = BannerPosition::Top;
    AdsManager::Init(module.get(), false);
    DummyHandler* dummy = AdsManager::Dummy();
    ASSERT_NE(dummy, nullptr);
    AdsDummyController* overlay = dummy->Overlay();
    ASSERT_NE(overlay, nullptr);
    // The banner sits on the edge the settings name.
    ASSERT_NE(overlay->banner.Get(), nullptr);
    // A pivot and an anchor of 1 on the y axis pin the banner to the top edge.
    EXPECT_FLOAT_EQ(overlay->banner.Get()->Pivot().y, 1.0f);
    EXPECT_FLOAT_EQ(overlay->banner.Get()->AnchorMin().y, 1.0f);

    int displayed = 0, hidden = 0;
    std::vector<bool> answers;
    Connection d = AdsManager::OnInterstitialDisplayedEvent.Connect([&] { ++displayed; });
    Connection h = AdsManager::OnInterstitialHiddenEvent.Connect([&] { ++hidden; });
    AdsManager::ShowInterstitial([&answers](bool shown) { answers.push_back(shown); });
    EXPECT_TRUE(overlay->IsInterstitialShown());
    EXPECT_TRUE(AdsManager::IsInterstitialActive());
    EXPECT_EQ(displayed, 1);
    Frames(30);
    EXPECT_TRUE(answers.empty()) << "answered before it was closed";
    Frames(60 * 5);
    // Read before the button is pressed, because the next frame moves the clock by 1/60 s, far
    // more than the 1e-6 allowed when the pacing is compared below.
    const double closedAt = world.Time();
    overlay->interstitialCloseButton.Get()->onClick.Invoke();
    EXPECT_FALSE(overlay->IsInterstitialShown());
    EXPECT_FALSE(AdsManager::IsInterstitialActive());
    // The hidden event fires during the click itself, while the caller's answer has to wait for
    // the next Update.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(answers.empty()) << "the answer goes through the main-thread queue";
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Hidden resets the pacing: the next one is an interval after the close.
    EXPECT_NEAR(AdsManager::NextInterstitialTime(), closedAt + Settings().interstitialShowingDelay, 1e-6);

    // The rewarded panel: shown by the module, its reward answers nobody in this edition.
    int rewardedHidden = 0;
    Connection rh = AdsManager::OnRewardedAdHiddenEvent.Connect([&] { ++rewardedHidden; });
    // Called on the handler with an empty callback, so only the overlay and the hidden event can
    // show what happened.
    dummy->ShowRewardedVideo({});
    EXPECT_TRUE(overlay->IsRewardedShown());
    overlay->rewardButton.Get()->onClick.Invoke();
    EXPECT_FALSE(overlay->IsRewardedShown());
    EXPECT_EQ(rewardedHidden, 1);
}

TEST_F(AdsModules, TheKitsEventsFromItsOwnThreadReachTheFacadeOnTheMainThread) {
    OrielKitConfig config;
    config.analyticsEnabled = false;
    // The start-up answer is scripted to come later, which leaves a stretch after Init where the
    // module exists but is not ready. The refusal below is tested in that stretch.
    config.initialization = AnswerScript::LaterWith(3, AnswerOutcome::Success);
    auto kit = std::make_shared<OrielKitStandIn>(config);
    OrielKit::InstallAll(kit);
    Settings().bannerType = Settings().interstitialType = Settings().rewardedVideoType = AdvertisingModules::Oriel;
    AdsManager::Init(module.get(), false);
    EXPECT_EQ(AdsManager::Dummy(), nullptr);
    EXPECT_FALSE(AdsManager::IsModuleInititalized(AdvertisingModules::Oriel));
    // Not started yet: an interstitial is refused at once.
    std::vector<bool> answers;
    AdsManager::ShowInterstitial([&answers](bool shown) { answers.push_back(shown); });
    // Even an immediate refusal travels through the queue, so a frame is needed before it can be
    // seen.
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    Frames(5);
    ASSERT_TRUE(AdsManager::IsModuleInititalized(AdvertisingModules::Oriel));
    EXPECT_EQ(kit->CallCount("LoadBanner"), 1) << "the kit is asked for a bottom banner when it starts";

    int displayed = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool offMain = false;
    Connection d = AdsManager::OnInterstitialDisplayedEvent.Connect([&] {
        ++displayed;
        offMain |= std::this_thread::get_id() != mainThread;
    });
    // Drops the earlier refusal, so that front() below is the answer to this second request.
    answers.clear();
    AdsManager::ShowInterstitial([&answers](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(kit->CallCount("ShowInterstitial"), 1);
    std::thread from([&kit] {
        kit->Events().interstitialOpened.Raise({"interstitial", "desktop", ""});
        kit->Events().interstitialClosed.Raise({"interstitial", "desktop", ""});
    });
    // Joining first makes the check on displayed free of a race and proves that both events were
    // raised. The count must still be 0, since they are only queued until the next frame drains
    // them.
    from.join();
    EXPECT_EQ(displayed, 0) << "a kit event ran off the main thread";
    Frames(1);
    EXPECT_GE(displayed, 1);
    EXPECT_FALSE(offMain);
    EXPECT_FALSE(answers.empty());
    EXPECT_TRUE(answers.front());
    // Banners: showing through the facade does nothing, hiding reaches the kit. The module
    // itself shows the kit's banner, which the desktop draws at the bottom once loaded.
    AdsManager::ShowBanner();
    EXPECT_EQ(kit->CallCount("ShowBanner"), 0);
    EXPECT_FALSE(kit->IsBannerShowing());
    AdsManager::Module(AdvertisingModules::Oriel)->ShowBanner();
    EXPECT_TRUE(kit->IsBannerShowing());
    engine::GameObject* strip = kit->Placeholders().Find(OrielKitStandIn::kBannerPlaceholder);
    ASSERT_NE(strip, nullptr);
    AdsManager::HideBanner();
    EXPECT_FALSE(kit->IsBannerShowing());
    AdsManager::DestroyBanner();
    // One call each, counted after both requests: destroying the banner does not send the kit a
    // second hide.
    EXPECT_EQ(kit->CallCount("HideBanner"), 1);
    EXPECT_EQ(kit->CallCount("DestroyBanner"), 1);
}

}  // namespace
