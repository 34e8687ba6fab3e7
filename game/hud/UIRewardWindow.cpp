/*
 * Offers a reward against a rewarded video, or grants it directly in tutorial mode.
 * InitialiseAndActivate picks the block for the offer kind, fills the texts and shows the page;
 * the buttons then lead to a video request, a grant or a close. The opening counter ties video
 * answers and delayed steps to the opening that started them, and videoRequested blocks taps while
 * a request is out. Hiding runs in two stages: Hide starts the slide, and OnHidden clears the
 * block and callbacks once it ends.
 */
#include "game/hud/UIRewardWindow.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"

using Brightwell::AdsManager;
using Brightwell::Tween;
using Brightwell::UIController;

namespace {

// Lets callers pass authored references straight from Get, where an unset one is null and is
// skipped.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// "{0}" and on, as authored; a format the parameters cannot fill is shown as it stands.
std::string FormatDescription(const std::string& format, const std::vector<std::string>& params) {
    // The number of parameters is known only at run time, hence the dynamic store. "{0} of {1}"
    // with "3" and "5" gives "3 of 5". Every argument is a string, so a numeric specifier such as
    // "{0:d}" throws and ends in the catch below.
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& p : params) args.push_back(p);
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        engine::Log::ErrorF("UIRewardWindow: description \"{}\" does not format: {}", format, e.what());
        return format;
    }
}

}  // namespace

void UIRewardWindow::Awake() {
    if (!Canvas()) CacheComponents();
    engine::Ref<UIRewardWindow> self(this);
    // Binds one button to one member function and skips a button that is not set. The click finds
    // the window through the Ref, so it does nothing once Get gives null.
    auto bind = [&](engine::Button* button, void (UIRewardWindow::*handler)()) {
        if (!button) return;
        clickIds.push_back(button->onClick.AddListener([self, handler] {
            if (UIRewardWindow* window = self.Get()) (window->*handler)();
        }));
    };
    bind(rewardButton.Get(), &UIRewardWindow::GetRewardButton);
    bind(closeBackButton.Get(), &UIRewardWindow::CloseButton);
    if (engine::GameObject* close = closeButtonObject.Get())
        bind(close->GetComponent<engine::Button>(), &UIRewardWindow::CloseButton);
}

void UIRewardWindow::OnDestroy() { slide.Kill(); }

// The pointer leads into the contents vector and is kept as activeContent, so contents must not
// grow or shrink while a block is active.
UIRewardWindow::Content* UIRewardWindow::GetContent(RVType kind) {
    for (Content& c : contents)
        if (c.Data() && c.Data()->type == kind) return &c;
    return nullptr;
}

void UIRewardWindow::InitialiseAndActivate(RVType kind, bool tutor, std::int32_t moneyRewardAmount, Callback onClosed,
                                           Callback onRewardGranted,
                                           const std::vector<std::string>& descriptionParams) {
    // The lookup comes before any change, so an unknown kind leaves an open window with its block,
    // texts and callbacks as they were.
    Content* content = GetContent(kind);
    if (!content) {
        engine::Log::ErrorF("UIRewardWindow: no content for offer kind {}", static_cast<int>(kind));
        return;
    }
    const Brightwell::HarborFalcon::RewardedData& data = *content->Data();
    ++opening;
    isTutor = tutor;
    onClosedCallback = std::move(onClosed);
    onRewardGrantedCallback = std::move(onRewardGranted);
    // An open window can change its offer without passing through OnHidden, so the former block
    // has to be switched off here.
    if (activeContent && activeContent != content) SetActive(activeContent->ContentObject(), false);
    type = kind;
    activeContent = content;
    SetActive(content->ContentObject(), true);

    if (engine::Text* amount = content->RewardAmountText())
        amount->SetText(Brightwell::CurrenciesHelper::Format(moneyRewardAmount));
    // An empty description leaves the text object as it is.
    if (engine::Text* description = content->DescriptionText(); description && !data.description.empty())
        description->SetText(FormatDescription(data.description, descriptionParams));
    if (engine::Text* t = titleText.Get()) t->SetText(data.title);
    if (engine::Text* t = buttonText.Get()) t->SetText(data.button);
    if (engine::Text* t = loseText.Get()) t->SetText(data.lose);

    SetActive(adButtonInfo.Get(), !isTutor);
    SetActive(tutorButtonInfo.Get(), isTutor);
    if (engine::Text* t = loseText.Get()) t->GetGameObject()->SetActive(!isTutor);
    SetActive(closeButtonObject.Get(), !isTutor);
    // Tutorial mode uses the enabled flag, while SetButtonsTakeTaps uses the interactable flag, so
    // giving taps back after a video does not bring this button back.
    if (engine::Button* back = closeBackButton.Get()) back->SetEnabled(!isTutor);

    if (!isTutor)
        kits::oriel::OrielKit::Analytics().RewardedSuggested(data.analyticsEventName, SUGGESTED_PLACEMENT_TYPE);

    // Shown only after the block and texts are set, so the panel does not slide in with the last
    // offer's content.
    UIController::ShowPage<UIRewardWindow>();

    // The video icon only while the kit has the advert to play.
    if (engine::GameObject* info = adButtonInfo.Get(); info && info->ActiveSelf()) {
        KPTOOL::AdManager& ads = KPTOOL::AdManager::Instance();
        info->SetActive(ads.IsAdReady(KPTOOL::AdManager::AdName(data.analyticsEventName)));
    }

    if (type == RVType::HaiShangBaoGuo) {
        if (engine::Text* t = loseText.Get()) t->GetGameObject()->SetActive(false);
        // The placement advert comes whether or not the window is still open by then.
        Tween::DelayedCall(
            PARCEL_ADVERT_DELAY, [] { KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::active_plaqueA); }, true);
        engine::Ref<UIRewardWindow> self(this);
        // The number of this opening is kept for comparison. If it is 1, a hide makes it 2 and the
        // next opening 3, so the delayed step finds a mismatch and leaves the newer offer's lose
        // line alone.
        const std::uint32_t asked = opening;
        Tween::DelayedCall(
            PARCEL_LOSE_DELAY,
            [self, asked] {
                UIRewardWindow* window = self.Get();
                if (!window || window->opening != asked) return;
                if (engine::Text* t = window->loseText.Get()) t->GetGameObject()->SetActive(true);
            },
            true);
    }
}

void UIRewardWindow::GetRewardButton() {
    if (!IsPageDisplayed() || !activeContent || videoRequested) return;
    if (isTutor) {
        // Copied first, because the hide ends in OnHidden, which empties the member. Granting
        // after the hide also means that a callback which opens another page does so with this one
        // already on its way out.
        Callback granted = onRewardGrantedCallback;
        UIController::HidePage<UIRewardWindow>();
        if (granted) granted();
        return;
    }
    // No second request, and no closing, until this one is answered.
    videoRequested = true;
    SetButtonsTakeTaps(false);
    const std::uint32_t asked = opening;
    engine::Ref<UIRewardWindow> self(this);
    AdsManager::RewardedVideoName = activeContent->Data()->analyticsEventName;
    AdsManager::ShowRewardBasedVideo(
        [self, asked](bool rewarded) {
            if (UIRewardWindow* window = self.Get()) window->OnVideoAnswered(rewarded, asked);
        },
        true);
}

// The request flag and the buttons belong to the window, not to one opening, so they are released
// even for an outdated answer. Only the hide and the grant depend on the opening number.
void UIRewardWindow::OnVideoAnswered(bool rewarded, std::uint32_t asked) {
    videoRequested = false;
    SetButtonsTakeTaps(true);
    if (asked != opening) return;
    Callback granted = onRewardGrantedCallback;
    UIController::HidePage<UIRewardWindow>();
    if (rewarded && granted) granted();
    // The hooks offer will mark the fishing trip's extra hooks here; fishing is not in the game yet.
}

void UIRewardWindow::Update() {
    // The facade answers only a reward; a failed or skipped video ends the request silently.
    if (videoRequested && !AdsManager::IsRewardedVideoShowing()) {
        // The window stays open for another try. The opening number is unchanged, so a reward
        // answered after this point still counts for the same offer.
        videoRequested = false;
        SetButtonsTakeTaps(true);
    }
}

void UIRewardWindow::SetButtonsTakeTaps(bool on) {
    if (engine::Button* b = rewardButton.Get()) b->SetInteractable(on);
    if (engine::Button* b = closeBackButton.Get()) b->SetInteractable(on);
    if (engine::GameObject* close = closeButtonObject.Get())
        if (engine::Button* b = close->GetComponent<engine::Button>()) b->SetInteractable(on);
}

// The closed callback runs before the hide, while the member is still set. Nothing closes while a
// video is out, so its answer still finds the offer it was asked for.
void UIRewardWindow::CloseButton() {
    if (!IsPageDisplayed() || videoRequested) return;
    if (onClosedCallback) onClosedCallback();
    UIController::HidePage<UIRewardWindow>();
}

void UIRewardWindow::Show() {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(true, KPTOOL::YUANSTYPE::DOWN);
    UIController::SetGameUIInputState(false);
    Brightwell::FloatingJoystick::HideAndReset();
    slide.In(fadeImage.Get(), FADE_ALPHA, panelRectTransform.Get(), DEFAULT_POSITION, HIDE_POSITION);
}

void UIRewardWindow::Hide() {
    // Counted at the start of the slide, so a late answer or delay is already outdated while the
    // panel is moving out.
    ++opening;
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
    engine::Ref<UIRewardWindow> self(this);
    slide.Out(fadeImage.Get(), panelRectTransform.Get(), HIDE_POSITION, [self] {
        if (UIRewardWindow* window = self.Get()) window->OnHidden();
    });
}

// Runs when the slide out ends, so the block stays visible on the moving panel. Emptying the
// callbacks also releases whatever they captured.
void UIRewardWindow::OnHidden() {
    DisableCanvas();
    if (activeContent) SetActive(activeContent->ContentObject(), false);
    activeContent = nullptr;
    onClosedCallback = nullptr;
    onRewardGrantedCallback = nullptr;
}

namespace Brightwell::HarborFalcon {

// The window is a component and the offer record a data asset, so each goes to its own registry.
void RegisterRewardWindowComponents() {
    engine::ComponentRegistry::Register<UIRewardWindow>("UIRewardWindow");
    engine::DataAssetRegistry::Register<RewardedData>("RewardedData");
}

}  // namespace Brightwell::HarborFalcon
