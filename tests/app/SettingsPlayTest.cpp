// The settings page, the graphics tiers and the offline income in the running game, from a
// fresh data folder. The page is opened with the main screen's settings button, and everything on
// it is then tapped as a player taps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "framework/audio/AudioController.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/settings/SettingsController.h"
#include "framework/ui/UIController.h"
#include "game/hud/SettingsPanelUI.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIOfflineIncome.h"
#include "game/port/LevelController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

constexpr int kSecond = 60;
constexpr std::int64_t kHourMs = 3'600'000;

class SettingsPlayTest : public test_support::HeadlessGameTest {
protected:
    SettingsPanelUI& OpenSettings() {
        Tap(UIGame::Instance()->settingsButton.Get());
        Frames(kSecond / 2);
        auto* page = UIController::GetPage<SettingsPanelUI>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page->IsPageDisplayed());
        return *page;
    }
    // The loudest sample the mixer puts out just after the button sound starts.
    float LoudestClick() {
        // A headless game only keeps sound time; a pumped device is listened to, so what it
        // plays has its sound.
        engine::AudioSystem& audio = engine::AudioSystem::For(World());
        if (!audio.Device().Audible()) audio.SetDevice(std::make_unique<engine::NullAudioDevice>(false));
        AudioController::PlaySound(AudioController::Sounds().windowOpening);
        Frames(1);
        std::vector<float> out(2 * 2048, 0.0f);
        engine::AudioSystem::For(World()).Mixer().Mix(out.data(), 2048);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        // The pumped device keeps a voice where the last mix left it: the next one starts silent.
        audio.Mixer().StopAll();
        return peak;
    }
    static float CharacterOutline() {
        SettingsController* c = SettingsController::Instance();
        EXPECT_NE(c, nullptr);
        EXPECT_FALSE(c->outlineMaterials.empty());
        return c->outlineMaterials.front().material->GetFloat(engine::Material::OutlineWidthId());
    }
};

TEST_F(SettingsPlayTest, SwitchingSoundOffSilencesTheMixerAndIsKeptAfterARestart) {
    Start();
    SettingsPanelUI& page = OpenSettings();
    EXPECT_EQ(page.soundText->GetText(), "开");
    EXPECT_GT(LoudestClick(), 0.0f) << "the sound was not heard to begin with";

    Tap(page.soundBut.Get());
    EXPECT_EQ(page.soundText->GetText(), "关");
    EXPECT_EQ(AudioController::GetSoundsVolume(), 0.0f);
    EXPECT_EQ(LoudestClick(), 0.0f);
    Tap(page.vibrationBut.Get());
    EXPECT_FALSE(AudioController::IsVibrationEnabled());
    Tap(page.closeBut.Get());
    Frames(kSecond);
    EXPECT_FALSE(page.IsPageDisplayed());

    Start();
    EXPECT_EQ(AudioController::GetSoundsVolume(), 0.0f);
    EXPECT_FALSE(AudioController::IsVibrationEnabled());
    EXPECT_EQ(LoudestClick(), 0.0f);
    SettingsPanelUI& again = OpenSettings();
    EXPECT_EQ(again.soundText->GetText(), "关");
    Tap(again.soundBut.Get());
    EXPECT_GT(LoudestClick(), 0.0f);
}

TEST_F(SettingsPlayTest, TheGraphicsSwitchSetsTheQualityAndTheOutlinesAndIsKept) {
    Start();
    SettingsPanelUI& page = OpenSettings();
    for (int i = 0; i < 3; ++i) Tap(page.lowerBut.Get());
    Frames(kSecond);
    EXPECT_EQ(SettingsController::Level(), SettingsLevel::Low);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(CharacterOutline(), 0.0f) << "outlines stay on at the lowest tier";
    EXPECT_EQ(page.graphicsText->GetText(), "低");

    Tap(page.raiseBut.Get());
    Frames(kSecond);
    EXPECT_EQ(SettingsController::Level(), SettingsLevel::Middle);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_GT(CharacterOutline(), 0.0f);
    EXPECT_EQ(page.graphicsText->GetText(), "中");
    EXPECT_NEAR(page.switchRect->AnchoredPosition().x, page.switchPositions[1].anchoredPos.x, 0.01f);

    // Open and close a few times: one handler on each link button while open, none once closed.
    for (int i = 0; i < 3; ++i) {
        Tap(page.closeBut.Get());
        Frames(kSecond);
        OpenSettings();
    }
    EXPECT_EQ(page.LinkHandlerCount(), 4);
    // Each link opens its page once: no handler was left behind by the earlier openings.
    auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
    ASSERT_NE(kit, nullptr);
    int pagesOpened = 0;
    kit->SetPageSpawner([&](const std::vector<std::string>&) { return ++pagesOpened, 0; });
    kit->ClearCalls();
    Tap(page.yongHuBut.Get());
    Tap(page.yingSiBut.Get());
    EXPECT_EQ(kit->CallCount("openUserAgreement"), 1);
    EXPECT_EQ(kit->CallCount("openPrivacyPolicy"), 1);
    EXPECT_EQ(pagesOpened, 2);
    // More games as the kit answers; account deletion only on a huawei channel.
    EXPECT_EQ(page.gdjcBut->GetGameObject()->ActiveSelf(), kit->Config().moreGames);
    EXPECT_EQ(page.removeDataBut->GetGameObject()->ActiveSelf(),
              kit->Config().channel.find("huawei") != std::string::npos);
    Tap(page.closeBut.Get());
    Frames(kSecond);
    EXPECT_EQ(page.LinkHandlerCount(), 0);

    Start();
    EXPECT_EQ(SettingsController::Level(), SettingsLevel::Middle);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_GT(CharacterOutline(), 0.0f);
}

TEST_F(SettingsPlayTest, TwoHoursAwayOfferTheirShareOfTheRewardOnceAndTakingItPaysOnce) {
    auto clock = std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 3600);
    clock_ = clock;
    Start();  // the first run never offers anything
    auto* income = dynamic_cast<UIOfflineIncome*>(UIController::GetPage<UIOfflineIncome>());
    ASSERT_NE(income, nullptr);
    EXPECT_FALSE(income->IsPageDisplayed());

    game_->Quit();  // closing the game stores the time
    clock->AdvanceMs(2 * kHourMs);
    Start();
    income = UIController::GetPage<UIOfflineIncome>();
    ASSERT_NE(income, nullptr);
    ASSERT_TRUE(income->IsPageDisplayed()) << "no offline income after two hours away";
    const std::int32_t expected =
        UIOfflineIncome::RewardFor(2.0, income->hoursOfflineToGetMaxReward, LevelController::GetRVMoneyAmount());
    ASSERT_GT(expected, 0);
    EXPECT_EQ(income->CurrentReward(), expected);
    EXPECT_EQ(income->rewardText->GetText(), CurrenciesHelper::Format(expected));

    const std::int32_t before = CurrenciesController::Get(Currency::Type::Money);
    Tap(income->getRewardButton.Get());
    Tap(income->getRewardButton.Get());  // a second tap while it goes pays nothing more
    Frames(3 * kSecond);
    EXPECT_FALSE(income->IsPageDisplayed());
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), before + expected);

    // A second level load in the same run never offers it again.
    income->ShowIfNeeded();
    Frames(kSecond);
    EXPECT_FALSE(income->IsPageDisplayed());
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), before + expected);
}

TEST_F(SettingsPlayTest, ABreakTooShortToEarnACoinOffersNothingAndStartsTheTimeAwayAgain) {
    auto clock = std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 3600);
    clock_ = clock;
    Start();
    game_->Quit();
    clock->AdvanceMs(10'000);  // ten seconds: 1/2880 of the whole amount, under a coin
    Start();
    auto* income = UIController::GetPage<UIOfflineIncome>();
    ASSERT_NE(income, nullptr);
    ASSERT_LT(LevelController::GetRVMoneyAmount(), 2880) << "the break is no longer too short";
    EXPECT_FALSE(income->IsPageDisplayed());
    EXPECT_EQ(PrefsSettings::GetDateTime(PrefsSettingsKey::LastTimeGameClosed), DateTime::Now());
}

}  // namespace
