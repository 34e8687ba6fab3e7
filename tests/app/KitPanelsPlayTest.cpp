// The kit's panels in the running game: the phone's back key (Escape) with the exit dialog,
// the other kit panels it closes first, leaving through the dialog, and the guide banner on
// the authored guide texts. Played from a fresh data folder with the keys and taps a player
// uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bridge/KitEvents.h"
#include "bridge/android/AndroidBridge.h"
#include "bridge/guide/GuideData.h"
#include "bridge/panels/ExitPanel.h"
#include "bridge/panels/GuidePanel.h"
#include "bridge/panels/KitPanels.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestFolder.h"

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::SaveController;
using KPTOOL::ExitPanel;
using KPTOOL::GuideData;
using KPTOOL::GuidePanel;
using KPTOOL::GuideSteps;
using KPTOOL::KpUIManager;
using KPTOOL::StarPanel;

constexpr int kSecond = 60;

class KitPanelsPlayTest : public test_support::HeadlessGameTest {
protected:
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static KpUIManager& Manager() {
        EXPECT_NE(KpUIManager::Inst(), nullptr) << "the first scene did not start the kit's panels";
        return *KpUIManager::Inst();
    }
    static ExitPanel& Exit() { return *Manager().Panel<ExitPanel>(); }

    void PressBack() {
        engine::Input::InjectKey(engine::kBackKey, true);
        Frames(1);
        engine::Input::InjectKey(engine::kBackKey, false);
        Frames(1);
    }
    static int ExitAdverts() {
        int n = 0;
        for (const std::string& position : bridge_test::TextArgs(Kit(), "openAd")) n += position == "exit_game";
        return n;
    }
    static bool BottomAdvertShown() { return Kit().NativeAds().IsOpen("load_msg"); }
};

TEST_F(KitPanelsPlayTest, TheBackKeyOpensTheExitDialogAndClosesThePanelThatIsOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The panel manager started with the game: the home screen was announced, the banner opened.
    std::vector<std::string> events;
    for (const bridge_test::KitEvent& e : bridge_test::StatisticsEvents(Kit())) events.push_back(e.name);
    EXPECT_NE(std::find(events.begin(), events.end(), "app_loading_show"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "app_home_show"), events.end());
    const std::vector<std::string> adverts = bridge_test::TextArgs(Kit(), "openAd");
    EXPECT_NE(std::find(adverts.begin(), adverts.end(), "banner"), adverts.end());
    ASSERT_FALSE(Exit().IsShown());
    const int advertsBefore = ExitAdverts();

    PressBack();
    EXPECT_TRUE(Exit().IsShown());
    EXPECT_TRUE(Exit().GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Manager().IsQuit());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the port goes on behind the exit dialog";
    EXPECT_EQ(ExitAdverts(), advertsBefore + 1);
    EXPECT_TRUE(BottomAdvertShown());
    // The port stands still while the dialog is up.
    const float gameTime = SaveController::GameTime();
    Frames(kSecond);
    EXPECT_FLOAT_EQ(SaveController::GameTime(), gameTime);

    // Back again closes the dialog instead of opening another.
    PressBack();
    EXPECT_FALSE(Exit().IsShown());
    EXPECT_FALSE(Manager().IsQuit());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ExitAdverts(), advertsBefore + 1);
    EXPECT_FALSE(BottomAdvertShown());

    // With the star panel open, back closes that one and leaves the exit dialog shut.
    ASSERT_NE(Manager().Show<StarPanel>(), nullptr);
    EXPECT_TRUE(BottomAdvertShown());
    PressBack();
    EXPECT_FALSE(Manager().Panel<StarPanel>()->IsShown());
    EXPECT_FALSE(Exit().IsShown());
    EXPECT_FALSE(BottomAdvertShown());

    // The guide banner is no dialog: back passes it by and opens the exit dialog; Continue
    // shuts the dialog and the banner stays.
    ASSERT_NE(GuideSteps::Show(0), nullptr);
    PressBack();
    EXPECT_TRUE(Exit().IsShown());
    EXPECT_EQ(ExitAdverts(), advertsBefore + 2);
    ASSERT_NO_FATAL_FAILURE(Tap(Exit().ButContinue.Get()));
    EXPECT_FALSE(Exit().IsShown());
    EXPECT_FALSE(Manager().IsQuit());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Manager().Panel<GuidePanel>()->IsShown());
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(KitPanelsPlayTest, LeavingThroughTheExitDialogSavesBeforeTheKitEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Earnings that only an exit-time save can keep: the periodic save is 30 s away.
    Frames(kSecond * 5);
    CurrenciesController::Add(Currency::Type::Money, 1234);
    const int money = CurrenciesController::Get(Currency::Type::Money);

    PressBack();
    ASSERT_TRUE(Exit().IsShown());
    ASSERT_NO_FATAL_FAILURE(Tap(Exit().ButExit.Get()));
    ASSERT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::QuitReason(), "applicationExit");
    EXPECT_EQ(Kit().CallCount("applicationExit"), 1);
    EXPECT_EQ(game_->RunHeadless(kSecond), 0) << "the game went on after the kit ended it";

    // The kit may end the process right there, before any focus change: no Quit() here.
    game_.reset();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), money);
    EXPECT_GT(SaveController::GameTime(), 4.0f);
}

TEST_F(KitPanelsPlayTest, InTheKitsEvaluationModeThePurseIsFilled15SecondsAfterTheStart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_LT(engine::Time::RealtimeSinceStartup(), 13.0) << "the level took too long to see the moment";
    CurrenciesController::Add(Currency::Type::Money, 1500);
    // The host now says evaluation; the panel manager asks it when its 15 s are up.
    test_support::WriteTestFile(root_, "kit.json", R"({"hostFlags": {"IsPingCe": true}})");
    auto evaluation = std::make_shared<kits::AndroidKitStandIn>(kits::AndroidKitConfig::FromFile(root_ / "kit.json"));
    engine::AndroidHost::Install(evaluation);
    Kp::AndroidBridge::DisposeInstance();
    while (engine::Time::RealtimeSinceStartup() < KpUIManager::kEvaluationDelay - 0.1) Frames(1);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), 1500);
    Frames(12);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), KpUIManager::kEvaluationMoney);
    Frames(kSecond * 20);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), KpUIManager::kEvaluationMoney) << "once per start";
}

TEST_F(KitPanelsPlayTest, AGuideTextIsShownMarkedAndClosedThroughTheGuidePanel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(GuideData::GetUnlock(), 0);
    EXPECT_EQ(GuideSteps::Show(1), nullptr) << "a later step showed before the first";

    const KPTOOL::TitleConfig* first = GuideSteps::Show(0);
    ASSERT_NE(first, nullptr) << "the first guide text is not authored";
    GuidePanel& panel = *Manager().Panel<GuidePanel>();
    EXPECT_TRUE(panel.IsShown());
    ASSERT_TRUE(panel.GuideContentTop && panel.GuideContentTopRight);
    EXPECT_TRUE(panel.GuideContentTop->ActiveInHierarchy());
    EXPECT_FALSE(panel.GuideContentTopRight->ActiveInHierarchy());
    ASSERT_FALSE(panel.titleText.empty());
    EXPECT_EQ(panel.titleText[0]->GetText(), "走到渔船旁，把鱼装上");
    // The banner takes no touches: the player still walks under it.
    const engine::Vector3 from = Brightwell::HarborFalcon::PlayerBehavior::Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(from + engine::Vector3{2, 0, 0}));

    EXPECT_TRUE(GuideSteps::Complete(0));
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(GuideData::GetUnlock(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("LEVEL_Guide1"), 1);
    EXPECT_FALSE(GuideSteps::Complete(0)) << "a step completed twice";

    // A two-line text, and the fish's banner at the top right.
    GuideData::SetUnlock(4);
    ASSERT_NE(GuideSteps::Show(4), nullptr);
    EXPECT_EQ(panel.titleText[0]->GetText(), "升级渔船\n让它带回更多的鱼");
    GuideData::SetUnlock(7);
    ASSERT_NE(GuideSteps::Show(7, KPTOOL::UIAnchors::TopRight), nullptr);
    EXPECT_FALSE(panel.GuideContentTop->ActiveInHierarchy());
    EXPECT_TRUE(panel.GuideContentTopRight->ActiveInHierarchy());
    EXPECT_EQ(panel.titleText[1]->GetText(), "有鱼上钩了！\n快去钓起来");
    EXPECT_TRUE(GuideSteps::Complete(7));

    // After a restart the marks hold: a completed text never shows again, even from its step.
    game_->Quit();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GuideData::GetUnlock(), 8);
    GuideData::SetUnlock(0);
    EXPECT_EQ(GuideSteps::Show(0), nullptr);
    EXPECT_FALSE(Manager().Panel<GuidePanel>()->IsShown());
}

}  // namespace
