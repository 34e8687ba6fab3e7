/*
 * Runs the settings page from opening to closing and turns its button taps into calls on the audio
 * controller, the graphics callbacks and the kit. Button handlers sit in two lists: Init fills the
 * fixed one once, while Show fills the link list and Hide empties it. A graphics tap goes through
 * the stored callback to the settings controller, and after a true answer the page reads the tier
 * back and moves the switch. The running tweens sit in four slots, so a new animation can stop the
 * previous one before it touches the same widget.
 */
#include "game/hud/SettingsPanelUI.h"

#include <algorithm>
#include <string>

#include "bridge/core/CoreManager.h"
#include "bridge/kptool/CallActivity.h"
#include "bridge/panels/KitPanels.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "bridge/pay/PayManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "framework/audio/AudioController.h"
#include "framework/settings/SettingsController.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"

namespace Brightwell::HarborFalcon {

namespace {

void BottomAdvert(bool shown) {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(shown, KPTOOL::YUANSTYPE::DOWN);
}

// The slot is emptied after the kill, so killing an empty or already killed slot does nothing.
void Kill(std::shared_ptr<TweenCase>& c) {
    if (c) c->Kill();
    c.reset();
}

// The channel name is lowercased before the search, so neither case nor surrounding text matters.
// The lambda takes unsigned char because tolower is undefined for negative char values.
bool ChannelIsHuawei() {
    std::string channel = Kp::CoreManager::Instance()->GetChannel();
    std::transform(channel.begin(), channel.end(), channel.begin(), [](unsigned char c) { return std::tolower(c); });
    return channel.find("huawei") != std::string::npos;
}

}  // namespace

void SettingsPanelUI::ListenToFixedButtons() {
    // A filled list means the buttons are already hooked. Hooking them again would run two
    // handlers per tap, and the sound switch would flip on and straight back off.
    if (!fixedHandlers.empty()) return;
    Listen(fixedHandlers, lowerBut, &SettingsPanelUI::LowerSettings);
    Listen(fixedHandlers, raiseBut, &SettingsPanelUI::RaiseSettings);
    Listen(fixedHandlers, closeBut, &SettingsPanelUI::CloseButton);
    Listen(fixedHandlers, soundBut, &SettingsPanelUI::SoundButton);
    Listen(fixedHandlers, vibrationBut, &SettingsPanelUI::VibrationButton);
}

void SettingsPanelUI::OnDestroy() {
    Forget(linkHandlers);
    Forget(fixedHandlers);
    KillTweens();
}

// Adds one member function as a click listener and records its id, which Forget needs to remove
// it. An unassigned button is skipped. The listener holds a reference to the page and does nothing
// when that no longer resolves.
void SettingsPanelUI::Listen(std::vector<Handler>& into, engine::Ref<engine::Button>& ref,
                             void (SettingsPanelUI::*handler)()) {
    engine::Button* button = ref.Get();
    if (!button) return;
    engine::Ref<SettingsPanelUI> self(this);
    into.push_back({button, button->onClick.AddListener([self, handler] {
                        if (SettingsPanelUI* page = self.Get()) (page->*handler)();
                    })});
}

// The records hold plain button pointers, so this has to run while the buttons still exist.
void SettingsPanelUI::Forget(std::vector<Handler>& handlers) {
    for (const Handler& h : handlers) h.button->onClick.RemoveListener(h.id);
    handlers.clear();
}

int SettingsPanelUI::LinkHandlerCount() const { return static_cast<int>(linkHandlers.size()); }

// Both callbacks answer whether the tier changed; on false the switch is not redrawn.
void SettingsPanelUI::Init(ChangeSettingsCallback lower, ChangeSettingsCallback raise) {
    lowerSettings = std::move(lower);
    raiseSettings = std::move(raise);
}

void SettingsPanelUI::Init() {
    // The page registry initialises every page while it is still hidden (its object inactive).
    ListenToFixedButtons();
    // The tiers belong to the game scene's settings controller, which knows nothing of pages.
    Init(
        [] {
            // Looked up at the tap and not captured at Init, so a missing controller simply counts
            // as no change.
            SettingsController* c = SettingsController::Instance();
            return c && c->LowerSettings();
        },
        [] {
            SettingsController* c = SettingsController::Instance();
            return c && c->RaiseSettings();
        });
}

// Picks the switch entry of the current tier, held within the list: with three entries, tier 5
// gives index 2 and tier -1 gives index 0. The empty list must be ruled out first, since clamp
// needs an upper bound that is not below the lower one.
const SettingsPanelUI::SwitchData* SettingsPanelUI::CurrentSwitch() const {
    if (switchPositions.empty()) return nullptr;
    const int tier = static_cast<int>(SettingsController::Level());
    return &switchPositions[std::clamp(tier, 0, static_cast<int>(switchPositions.size()) - 1)];
}

// Reads both states back from the audio controller, so the labels follow the stored state. Any
// sound volume above zero counts as on.
void SettingsPanelUI::ShowSwitches() {
    if (engine::Text* t = soundText.Get()) t->SetText(AudioController::GetSoundsVolume() > 0.0f ? onText : offText);
    if (engine::Text* t = vibrationText.Get()) t->SetText(AudioController::IsVibrationEnabled() ? onText : offText);
}

void SettingsPanelUI::KillTweens() {
    Kill(switchCase);
    Kill(nameCase);
    Kill(fadeCase);
    Kill(panelCase);
}

// Opens the page: link buttons, labels and the switch are set to the present state before the fade
// and the panel's growth begin.
void SettingsPanelUI::Show() {
    EnableCanvas();
    BottomAdvert(true);
    if (engine::Text* t = emailText.Get()) t->SetText(KPTOOL::CallActivity::GetEmial());
    Forget(linkHandlers);  // a Show without a Hide between must not stack handlers
    Listen(linkHandlers, yongHuBut, &SettingsPanelUI::YongHu);
    Listen(linkHandlers, yingSiBut, &SettingsPanelUI::YingSi);
    Listen(linkHandlers, gdjcBut, &SettingsPanelUI::More);
    Listen(linkHandlers, removeDataBut, &SettingsPanelUI::RemoveData);
    // Asked again at each Show, so the link button follows the kit's current answer.
    if (engine::Button* b = gdjcBut.Get()) b->GetGameObject()->SetActive(Kp::PayManager::Instance()->IsMoreGameBtn());
    if (engine::Button* b = removeDataBut.Get()) b->GetGameObject()->SetActive(ChannelIsHuawei());
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    UIController::SetGameUIInputState(false);

    // Must come before the values set below. A closing tween left running would go on changing the
    // panel and, on completion, disable the canvas just enabled.
    KillTweens();
    if (const SwitchData* data = CurrentSwitch()) {
        // On opening the knob jumps to its place without a slide. The label's alpha is restored
        // because a killed name fade may have left it half transparent.
        if (engine::RectTransform* knob = switchRect.Get()) knob->SetAnchoredPosition(data->anchoredPos);
        if (engine::Text* t = graphicsText.Get()) {
            t->SetText(data->name);
            t->SetAlpha(1.0f);
        }
    }
    ShowSwitches();
    FloatingJoystick::HideAndReset();

    if (engine::Image* fade = fadeImage.Get()) {
        fade->SetAlpha(0.0f);
        fadeCase = TweenExtensions::DOFade(fade, FADE_ALPHA, 0.1f);
    }
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        panel->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        panelCase = TweenExtensions::DOPushScale(panel->GetTransform(), 1.1f, 0.9f, 0.3f, 0.1f);
        panelCase->SetEasing(Ease::Type::SineIn);
    }
}

// The link handlers go first, so those buttons do nothing during the closing animation. The canvas
// stays on until the panel tween completes; with no panel to animate it is disabled at once.
void SettingsPanelUI::Hide() {
    BottomAdvert(false);
    Forget(linkHandlers);
    KillTweens();
    if (engine::Image* fade = fadeImage.Get()) fadeCase = TweenExtensions::DOFade(fade, 0.0f, 0.3f);
    engine::Ref<SettingsPanelUI> self(this);
    auto done = [self] {
        if (SettingsPanelUI* page = self.Get()) page->DisableCanvas();
    };
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        panelCase = TweenExtensions::DOPushScale(panel->GetTransform(), 1.1f, 0.0f, 0.1f, 0.3f);
        panelCase->SetEasing(Ease::Type::SineIn)->OnComplete(done);
    } else {
        done();
    }
}

void SettingsPanelUI::YongHu() {
    engine::Log::Info("用户");
    Kp::CoreManager::Instance()->OpenUserAgreement();
}

void SettingsPanelUI::YingSi() {
    engine::Log::Info("隐私");
    Kp::CoreManager::Instance()->OpenPrivacyPolicy();
}

void SettingsPanelUI::More() {
    engine::Log::Info("更多精彩");
    Kp::PayManager::Instance()->OpenMoreGame();
}

void SettingsPanelUI::RemoveData() {
    engine::Log::Info("打开注销界面");
    if (KPTOOL::KpUIManager* panels = KPTOOL::KpUIManager::Inst()) panels->Show<KPTOOL::RemoveDataPanel>();
    // Runs even if there is no panel manager. The advert comes back with the next Show of this
    // page.
    BottomAdvert(false);
}

void SettingsPanelUI::LowerSettings() {
    engine::Log::Info("LowerSettings");
    // An unset callback counts as no change; the click sound plays either way.
    if (lowerSettings && lowerSettings()) ChangeGraphicsSettingsUI();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void SettingsPanelUI::RaiseSettings() {
    engine::Log::Info("RaiseSettings");
    if (raiseSettings && raiseSettings()) ChangeGraphicsSettingsUI();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void SettingsPanelUI::CloseButton() {
    engine::Log::Info("CloseButton");
    // The close handler stays hooked after Hide, so a tap may arrive when the page is no longer
    // displayed.
    if (!IsPageDisplayed()) return;
    UIController::HidePage<SettingsPanelUI>();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void SettingsPanelUI::RestorePurchasesButton() {
    engine::Log::Info("RestorePurchasesButton");
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

// Flips between silent and full volume without remembering a level in between: 0.4 goes to 0, and
// the next tap gives 1.
void SettingsPanelUI::SoundButton() {
    // The page's one sound switch: effects and music together, so off means a silent game.
    // The audio controller passes it on to what plays now; the file is written at once.
    const float volume = AudioController::GetSoundsVolume() > 0.0f ? 0.0f : 1.0f;
    AudioController::SetSoundsVolume(volume);
    AudioController::SetMusicVolume(volume);
    engine::Prefs::Save();
    ShowSwitches();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void SettingsPanelUI::VibrationButton() {
    AudioController::SetVibrationState(!AudioController::IsVibrationEnabled());
    engine::Prefs::Save();
    ShowSwitches();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

// Animates the switch to the tier the controller now reports, so it has to run after the step was
// made. Only the knob and name tweens are killed, which leaves an opening fade or panel growth to
// finish.
void SettingsPanelUI::ChangeGraphicsSettingsUI() {
    const SwitchData* data = CurrentSwitch();
    if (!data) return;
    Kill(switchCase);
    Kill(nameCase);
    if (engine::RectTransform* knob = switchRect.Get()) {
        switchCase = TweenExtensions::DOAnchoredPosition(knob, data->anchoredPos, 0.4f);
        switchCase->SetEasing(Ease::Type::SineInOut);
    }
    if (engine::Text* t = graphicsText.Get()) {
        // A quick second tap can kill the name tween midway, so the fade-out starts again from
        // full alpha.
        t->SetAlpha(1.0f);
        engine::Ref<engine::Text> text(t);
        std::string name = data->name;
        engine::Ref<SettingsPanelUI> self(this);
        // The old name fades out in 0.2 s, the text is swapped while invisible, and the new name
        // fades in for 0.2 s, together as long as the knob's 0.4 s slide.
        nameCase = TweenExtensions::DOFade(t, 0.0f, 0.2f);
        nameCase->OnComplete([self, text, name] {
            engine::Text* label = text.Get();
            SettingsPanelUI* page = self.Get();
            if (!label || !page) return;
            label->SetText(name);
            // Stored in the same slot, so a further tap or Hide can stop the fade-in too.
            page->nameCase = TweenExtensions::DOFade(label, 1.0f, 0.2f);
        });
    }
}

void RegisterSettingsPageComponents() { engine::ComponentRegistry::Register<SettingsPanelUI>("SettingsPanelUI"); }

}  // namespace Brightwell::HarborFalcon
