/*
 * Works out what the time since the stored closing moment is worth and pays it through a sliding
 * panel. ShowIfNeeded is the gate: it either stamps the time afresh or opens the page, and Show
 * then fixes the amount in currentReward, which GetRewardButton pays out and clears. The opening
 * path leaves the stamp alone until the reward is taken, because the gate and Show both calculate
 * from it. Init makes the page reachable as IOfflineIncome and binds its button.
 */
#include "game/hud/UIOfflineIncome.h"

#include <algorithm>
#include <cmath>

#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/economy/IMoneyRewardAnimation.h"
#include "game/port/LevelController.h"
#include "services/stats/SessionStats.h"

namespace Brightwell::HarborFalcon {

using Key = PrefsSettingsKey;

std::int32_t UIOfflineIncome::RewardFor(double hoursAway, float maxHours, std::int32_t sharedAmount) {
    // The negated comparison also turns away a maximum that is not a number, which would otherwise
    // pass into the clamp and the division.
    if (!(maxHours > 0.0f) || sharedAmount <= 0) return 0;
    // A clock set back counts as 0 hours and a long absence as the full maximum. With 3 hours of 8
    // and an amount of 101, the result is 37.875, paid as 37.
    const float away = std::clamp(static_cast<float>(hoursAway), 0.0f, maxHours);
    return static_cast<std::int32_t>(away / maxHours * static_cast<float>(sharedAmount));
}

void UIOfflineIncome::Init() {
    // The page registry initialises every page while it is still hidden (its object inactive).
    Collaborator<IOfflineIncome>::Register(this);
    // A non-zero id means the click is already bound, so a repeated Init does not make one press
    // call the handler twice.
    if (clickId) return;
    if (engine::Button* button = getRewardButton.Get()) {
        engine::Ref<UIOfflineIncome> self(this);
        clickId = button->onClick.AddListener([self] {
            if (UIOfflineIncome* page = self.Get()) page->GetRewardButton();
        });
    }
}

UIOfflineIncome::~UIOfflineIncome() { Collaborator<IOfflineIncome>::Unregister(this); }

void UIOfflineIncome::OnDestroy() {
    Collaborator<IOfflineIncome>::Unregister(this);
    if (engine::Button* button = getRewardButton.Get()) button->onClick.RemoveListener(clickId);
    slide.Kill();
}

void UIOfflineIncome::OnApplicationFocus(bool focused) {
    if (!focused) SaveGameClosedTime();
}

void UIOfflineIncome::SaveGameClosedTime() { PrefsSettings::SetDateTime(Key::LastTimeGameClosed, DateTime::Now()); }

std::int32_t UIOfflineIncome::CalculateReward() const {
    // A stored text that is no date reads as the earliest date, so it pays the whole amount.
    const double hours = DateTime::Now().SecondsSince(PrefsSettings::GetDateTime(Key::LastTimeGameClosed)) / 3600.0;
    return RewardFor(hours, hoursOfflineToGetMaxReward, LevelController::GetRVMoneyAmount());
}

void UIOfflineIncome::ShowIfNeeded() {
    // Skipping restarts the count: an absence too short to pay a whole unit is dropped rather than
    // added to the next one.
    if (rewardShown || SessionStats::SessionNumber() <= 1 || CalculateReward() == 0) {
        SaveGameClosedTime();
        return;
    }
    rewardShown = true;
    UIController::ShowPage<UIOfflineIncome>();
}

void UIOfflineIncome::Show() {
    EnableCanvas();
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(true, KPTOOL::YUANSTYPE::DOWN);
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    TutorialCamera::Pause();
    UIController::SetGameUIInputState(false);
    FloatingJoystick::HideAndReset();
    slide.In(fadeImage.Get(), panelRectTransform.Get(), DEFAULT_POSITION, HIDE_POSITION);
    currentReward = CalculateReward();
    if (engine::Text* text = rewardText.Get()) text->SetText(CurrenciesHelper::Format(currentReward));
}

void UIOfflineIncome::Hide() {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
    TutorialCamera::Resume();
    engine::Ref<UIOfflineIncome> self(this);
    // The canvas stays on until the slide has ended, otherwise the panel would vanish instead of
    // moving out.
    slide.Out(fadeImage.Get(), panelRectTransform.Get(), HIDE_POSITION, [self] {
        if (UIOfflineIncome* page = self.Get()) page->DisableCanvas();
    });
}

void UIOfflineIncome::GetRewardButton() {
    if (!IsPageDisplayed()) return;
    const std::int32_t reward = currentReward;
    currentReward = 0;  // taken: a second press before the page has gone pays nothing
    UIController::HidePage<UIOfflineIncome>();
    // The amount is captured by value, since currentReward is already 0 when the animation calls
    // this.
    auto land = [reward] { CurrenciesController::Add(Currency::Type::Money, reward, true); };
    // With an animation present, the money is added when it calls land; without one, at once. The
    // second argument follows the reward within 1 to 25, so 3 gives 3 and 400 gives 25.
    if (IMoneyRewardAnimation* flight = Collaborator<IMoneyRewardAnimation>::Find())
        flight->PlayMoneyRewardAnimation(land, std::clamp(reward, 1, 25));
    else land();
    // Restarts the count, so that the hours just paid are not paid again.
    SaveGameClosedTime();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void RegisterOfflineIncomeComponents() { engine::ComponentRegistry::Register<UIOfflineIncome>("UIOfflineIncome"); }

}  // namespace Brightwell::HarborFalcon
