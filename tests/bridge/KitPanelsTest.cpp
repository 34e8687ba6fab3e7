// The kit's panels from their authored templates, in a world of their own: the account
// deletion's countdown and its one request, the star panel from its button, and the audio keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/KitEvents.h"
#include "bridge/android/AccountDeletion.h"
#include "bridge/panels/ExitPanel.h"
#include "bridge/panels/KitPanels.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/StartUI.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/session/GameRegistry.h"

using bridge_test::kDt;
using KPTOOL::KpUIManager;
using KPTOOL::RemoveDataPanel;
using KPTOOL::StarPanel;

namespace {

// Each test starts with StartUI already run, so the panel manager and the advert panel exist. Taps
// and keys go in as injected input and take effect as the world steps.
class KitPanelsTest : public bridge_test::PrefsBridgeTest {
protected:
    void SetUp() override {
        PrefsBridgeTest::SetUp();
        // Account deletion erases the data folder's files: this test's own.
        engine::DataFolder::Set(kits_test::TestFolder());
        Brightwell::HarborFalcon::RegisterGame();
        // The root has to be set before StartUI's first step, because the panels are built from
        // templates.
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::Screen::SetSize(540, 960);
        engine::Input::Install(world);
        world.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        // The first scene's object: "app_loading_show", then the two templates.
        world.CreateGameObject("StartUI")->AddComponent<KPTOOL::StartUI>();
        world.Step(kDt);
        // An assertion rather than an expectation, as the next line indexes the first event.
        ASSERT_FALSE(bridge_test::StatisticsEvents(*kit).empty());
        EXPECT_EQ(bridge_test::StatisticsEvents(*kit)[0].name, "app_loading_show");
        ASSERT_NE(KpUIManager::Inst(), nullptr);
        ASSERT_NE(KPTOOL::YuansHTPanel::Instance(), nullptr);
    }
    void TearDown() override {
        engine::DataFolder::Reset();
        PrefsBridgeTest::TearDown();
    }
    // Presses and releases at the middle of the button's screen rectangle, with a step after each
    // so that they fall in different frames. A hidden button is a fatal failure, which ends this
    // helper alone; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject()->ActiveInHierarchy());
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(centre);
        world.Step(kDt);
        engine::Input::InjectPointerUp(centre);
        world.Step(kDt);
    }
    void Release(engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        world.Step(kDt);
        engine::Input::InjectKey(key, false);
        world.Step(kDt);
    }
    // Dereferences without a check: SetUp has already asserted that the instance exists.
    KpUIManager& Manager() { return *KpUIManager::Inst(); }
};

TEST_F(KitPanelsTest, TheAccountIsDeletedOnlyAfterTheCountdownAndOnlyOnce) {
    RemoveDataPanel* panel = Manager().Show<RemoveDataPanel>();
    ASSERT_NE(panel, nullptr);
    world.Step(kDt);
    EXPECT_FALSE(panel->QueRenBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->UpdateTimeText->GetText(), "10s");

    // Game time: with the game stopped the countdown stands.
    world.SetTimeScale(0);
    // 1200 frames are 20 s at 60 steps a second, twice the countdown, so a timer running on
    // unscaled time would be caught here.
    world.StepFrames(20 * 60, kDt);
    EXPECT_EQ(panel->UpdateTimeText->GetText(), "10s");
    world.SetTimeScale(1);
    // 570 frames are 9.5 s. The half second left is shown as "1s", so the text rounds up and the
    // confirm button is still hidden.
    world.StepFrames(9 * 60 + 30, kDt);
    EXPECT_EQ(panel->UpdateTimeText->GetText(), "1s");
    EXPECT_FALSE(panel->QueRenBtn->GetGameObject()->ActiveSelf());
    // 40 more frames bring the total to 610, just past 10 s: the confirm button replaces the
    // countdown.
    world.StepFrames(40, kDt);
    EXPECT_TRUE(panel->QueRenBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->UpdateTime->ActiveSelf());

    ASSERT_NO_FATAL_FAILURE(Tap(panel->QueRenBtn.Get()));
    ASSERT_NO_FATAL_FAILURE(Tap(panel->QueRenBtn.Get()));  // the panel stays; a second tap asks nothing more
    EXPECT_EQ(kit->CallCount("closeAccount"), 1);
    EXPECT_TRUE(Kp::AccountDeletion::Requested());
    EXPECT_TRUE(panel->IsShown());
    ASSERT_NO_FATAL_FAILURE(Tap(panel->QuXiaoBtn.Get()));
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(KitPanelsTest, TheStarButtonOpensTheStarPanelWithTheBottomAdvert) {
    // The level-up screen's star button, as its template will carry it.
    engine::GameObject* canvas = world.CreateGameObject("LevelUp");
    // Tap sends pointer input instead of calling the button, so the object needs a canvas with a
    // raycaster above it and an image beside the button.
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* star = world.CreateGameObject("Star", canvas->GetTransform());
    star->AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
    star->AddComponent<engine::Image>();
    auto* button = star->AddComponent<engine::Button>();
    star->AddComponent<KPTOOL::StarPanelButton>();
    // Tap measures the rectangle before it advances the world, so the new objects get one step
    // first.
    world.Step(kDt);

    ASSERT_NO_FATAL_FAILURE(Tap(button));
    // Panel hands back the panel whether or not it is open, so IsShown is what tells that the
    // button worked.
    StarPanel* panel = Manager().Panel<StarPanel>();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(bridge_test::TextArgs(*kit, "openYsAd"), std::vector<std::string>{"load_msg"});
    EXPECT_TRUE(kit->NativeAds().IsOpen("load_msg"));
    // The ok button has to close both: the panel and the advert that was opened with it.
    ASSERT_NO_FATAL_FAILURE(Tap(panel->okButton.Get()));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(kit->NativeAds().IsOpen("load_msg"));
}

TEST_F(KitPanelsTest, WithTheKitsOwnExitDialogTheBackKeyOpensItEveryTime) {
    UseKitJson(R"({"exitDialog": true})");
    Release(engine::kBackKey);
    Release(engine::kBackKey);
    // Two presses give two calls: the kit's dialog leaves no open state in the bridge that would
    // swallow the second press.
    EXPECT_EQ(kit->CallCount("openExitGame"), 2);
    EXPECT_FALSE(Manager().Panel<KPTOOL::ExitPanel>()->IsShown());
    EXPECT_TRUE(bridge_test::TextArgs(*kit, "openAd").empty()) << "the exit_game advert went out";
}

TEST_F(KitPanelsTest, WithoutItTheBackKeyOpensTheBridgesExitPanelWithItsAdvertOnce) {
    Release(engine::kBackKey);
    EXPECT_TRUE(Manager().Panel<KPTOOL::ExitPanel>()->IsShown());
    EXPECT_TRUE(Manager().IsQuit());
    // The open exit panel stops game time; closing it below has to bring the scale back to 1, or
    // the game would stay frozen.
    EXPECT_EQ(world.TimeScale(), 0.0f);
    EXPECT_EQ(bridge_test::TextArgs(*kit, "openAd"), (std::vector<std::string>{"banner", "exit_game"}));
    // One reason to hide is held from the start, so the open panel makes it two and closing it
    // returns to one.
    EXPECT_EQ(KPTOOL::YuansHTPanel::Instance()->HideReasons(), 2) << "the mini video gets one more reason to hide";
    ASSERT_NO_FATAL_FAILURE(Tap(Manager().Panel<KPTOOL::ExitPanel>()->ButClose.Get()));
    EXPECT_FALSE(Manager().IsQuit());
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_EQ(KPTOOL::YuansHTPanel::Instance()->HideReasons(), 1);
    Release(engine::kBackKey);
    // The first opening sent two names and the second adds just one, 2 + 1 = 3.
    EXPECT_EQ(bridge_test::TextArgs(*kit, "openAd").size(), 3u) << "after closing, back opens it again";
}

TEST_F(KitPanelsTest, TheBAndNKeysUnpauseAndPauseTheSound) {
    // Starts paused so that B has something to change; N then has to bring the pause back.
    engine::AudioListener::SetPause(true);
    // The capture has to exist before the keys are pressed. The logged value is the opposite of
    // the pause state: True when the sound is on, False when it is paused.
    engine::LogCapture log;
    Release(engine::KeyCode::B);
    EXPECT_TRUE(log.Contains("<<:True"));
    EXPECT_FALSE(engine::AudioListener::Pause());
    Release(engine::KeyCode::N);
    EXPECT_TRUE(log.Contains("<<:False"));
    EXPECT_TRUE(engine::AudioListener::Pause());
}

}  // namespace
