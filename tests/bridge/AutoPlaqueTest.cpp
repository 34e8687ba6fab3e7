#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/kptool/AutoPlaqueManager.h"
#include "bridge/kptool/GetWebManager.h"
#include "bridge/kptool/ISeaParcelScreens.h"
#include "engine/core/GameObject.h"
#include "framework/core/Collaborator.h"

using bridge_test::BridgeTest;
using KPTOOL::AutoPlaqueManager;

namespace {

// The game's screens as the offer sees them: a reward window that a sea parcel opens and the
// player closes, a game screen, and a skin store that may be open.
class Screens final : public KPTOOL::ISeaParcelScreens {
public:
    engine::GameObject* window = nullptr;
    engine::GameObject* screen = nullptr;
    bool pagesRegistered = true;
    bool storeOpen = false;
    std::vector<double> opened;  // real time of each sea parcel

    engine::GameObject* RewardWindow() override { return pagesRegistered ? window : nullptr; }
    engine::GameObject* GameScreen() override { return screen && screen->ActiveInHierarchy() ? screen : nullptr; }
    bool StoreOpen() override { return storeOpen; }
    void OpenSeaParcel(engine::GameObject* gameScreen) override {
        EXPECT_EQ(gameScreen, screen);
        opened.push_back(engine::Time::UnscaledTime());
        window->SetActive(true);
    }
};

class AutoPlaqueTest : public BridgeTest {
protected:
    static constexpr float kStep = 0.1f;

    void SetUp() override {
        BridgeTest::SetUp();
        screens.window = world.CreateGameObject("RewardWindow");
        screens.window->SetActive(false);
        screens.screen = world.CreateGameObject("UIGame");
        Brightwell::Collaborator<KPTOOL::ISeaParcelScreens>::Register(&screens);
    }
    void TearDown() override {
        Brightwell::Collaborator<KPTOOL::ISeaParcelScreens>::Unregister(&screens);
        BridgeTest::TearDown();
    }
    // The boot scene's component: fetches the configuration and starts the offer.
    void Boot() { world.CreateGameObject("GetWebManager")->AddComponent<KPTOOL::GetWebManager>(); }
    void RunUntil(double seconds) {
        while (engine::Time::UnscaledTime() < seconds - 1e-6) world.Step(kStep);
    }
    // The time of each sea parcel, to the step.
    std::vector<int> OpenedAt() const {
        std::vector<int> out;
        for (double t : screens.opened) out.push_back(static_cast<int>(t + 0.5));
        return out;
    }

    Screens screens;
};

TEST_F(AutoPlaqueTest, TheIntervalIsTheKitsWholeNumberOfSecondsElseForty) {
    struct Case {
        std::string zdcp;
        bool fetched;
        int interval;
    };
    for (const Case& c : {Case{"90", true, 90}, Case{" 90 ", true, 90}, Case{"+7", true, 7}, Case{"0", true, 0},
                          Case{"-5", true, -5}, Case{"90.5", true, 40}, Case{"", true, 40}, Case{"abc", true, 40},
                          Case{"99999999999", true, 40}, Case{"90", false, 40}}) {
        SCOPED_TRACE("'" + c.zdcp + (c.fetched ? "'" : "' not fetched"));
        // A fresh start: the last case's offer and boot object go.
        for (const char* name : {"(singleton)KPTOOL.AutoPlaqueManager", "GetWebManager", "CoreManager"})
            while (engine::GameObject* o = world.Find(name)) world.DestroyImmediate(o);
        engine::ProcessState::ResetAll();
        Brightwell::Collaborator<KPTOOL::ISeaParcelScreens>::Register(&screens);
        UseKitJson(R"({"configValues": {"zdcp": ")" + c.zdcp + R"("}, "gameConfig": {"outcome": ")" +
                   (c.fetched ? "success" : "failure") + R"("}})");
        engine::LogCapture log;
        Boot();
        world.StepFrames(5, kStep);
        ASSERT_NE(KPTOOL::GetWebManager::Instance(), nullptr);
        EXPECT_EQ(KPTOOL::GetWebManager::Instance()->IsResult, c.fetched);
        EXPECT_EQ(AutoPlaqueManager::Instance()->IsPlaqueTime, c.interval);
        EXPECT_NE(world.Find("(singleton)KPTOOL.AutoPlaqueManager"), nullptr);  // the loop runs either way
    }
}

// The whole timeline on the injected clock, with the game paused (time scale 0) all along: the
// offer runs on real time.
TEST_F(AutoPlaqueTest, TheOfferOpensEachIntervalAfterTheLastOneClosedAndNeverOverAnotherWindow) {
    world.SetTimeScale(0);
    Boot();
    // The config answer comes two frames after the start; the screens are looked for every 2 s.
    RunUntil(41);
    EXPECT_TRUE(screens.opened.empty());
    RunUntil(43);
    EXPECT_EQ(OpenedAt(), std::vector<int>{42});

    // The player looks at it for 8 s: the next interval starts when it closes.
    RunUntil(50);
    screens.window->SetActive(false);
    // Another offer's window is showing when the interval ends at 90: the sea parcel waits for it
    // and opens the moment it closes.
    RunUntil(85);
    screens.window->SetActive(true);
    RunUntil(95);
    EXPECT_EQ(screens.opened.size(), 1u);
    screens.window->SetActive(false);
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(OpenedAt(), (std::vector<int>{42, 95}));
    RunUntil(100);
    screens.window->SetActive(false);

    // With the skin store open when the interval ends (140), that turn is skipped; the next
    // comes one full interval later.
    RunUntil(130);
    screens.storeOpen = true;
    RunUntil(150);
    screens.storeOpen = false;
    RunUntil(179);
    EXPECT_EQ(screens.opened.size(), 2u);
    RunUntil(181);
    EXPECT_EQ(OpenedAt(), (std::vector<int>{42, 95, 180}));
}

TEST_F(AutoPlaqueTest, ZeroOpensTheNextAsSoonAsThePreviousClosesAndWithoutTheGameSceneItOnlyPolls) {
    UseKitJson(R"({"configValues": {"zdcp": "0"}})");
    screens.pagesRegistered = false;  // the game scene is not there yet
    Boot();
    RunUntil(30);
    EXPECT_TRUE(screens.opened.empty());
    screens.pagesRegistered = true;
    RunUntil(33);  // found at the next 2 s poll, opened at once
    ASSERT_EQ(screens.opened.size(), 1u);
    screens.window->SetActive(false);
    world.StepFrames(5, kStep);
    EXPECT_EQ(screens.opened.size(), 2u);
}

TEST_F(AutoPlaqueTest, AReplacedRewardWindowIsFoundAgainAndTheOfferGoesOn) {
    Boot();
    RunUntil(43);
    ASSERT_EQ(screens.opened.size(), 1u);
    // The window page is unloaded while it shows and a new one takes its place.
    world.DestroyImmediate(screens.window);
    screens.window = world.CreateGameObject("RewardWindow");
    screens.window->SetActive(false);
    RunUntil(43 + AutoPlaqueManager::kPollSeconds + 41);
    EXPECT_EQ(screens.opened.size(), 2u);
}

}  // namespace
