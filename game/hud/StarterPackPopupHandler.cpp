/*
 * Runs a store product popup that opens by itself or on demand, then keeps its discount countdown
 * current. The base class owns the visible parts, the close button and the opening test, while the
 * derived class adds play time, player level, video previews and the forced path. Start and the
 * level event refresh _active, Update collects play time while it is set, and TryShowPopup tests
 * it again before showing anything. Closing leaves _popupShown set, so Update does not open the
 * popup a second time. DisplayPopup reaches the scene's popup through the shared instance, which
 * Awake sets and OnDestroy clears.
 */
#include "game/hud/StarterPackPopupHandler.h"

#include <fmt/format.h>

#include <algorithm>

#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/audio/AudioController.h"
#include "game/hud/VideoPreviewController.h"
#include "game/progression/ExperienceController.h"
#include "services/ads/AdsManager.h"
#include "services/meta/store/StarterDiscount.h"

namespace Brightwell::HarborFalcon {

using OrielGames::Internal::MetaSystems::StarterDiscount;

namespace {

const bool kStateRegistered =
    engine::ProcessState::Register("StarterPackPopupHandler", &StarterPackPopupHandler::ResetState);

void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

VideoPreviewCase* Preview(const char* name) {
    return VideoPreviewController::GetPreview(VideoPreviewController::GetHash(name));
}

}  // namespace

// --- Common ---------------------------------------------------------------------------------

void BaseIAPPopupHandler::Awake() {
    // Without a close button closeId_ stays 0, which OnDestroy reads as nothing to remove.
    if (engine::Button* b = closeButton.Get()) {
        engine::Ref<BaseIAPPopupHandler> self(this);
        closeId_ = b->onClick.AddListener([self] {
            // HidePopup is virtual, so a tap on the close button also runs the derived class's
            // clean-up of previews and the forced state.
            if (BaseIAPPopupHandler* p = self.Get()) p->HidePopup();
        });
    }
    // Closed from the start, without the button's sound.
    ShowParts(false);
}

void BaseIAPPopupHandler::OnDestroy() {
    if (engine::Button* b = closeButton.Get(); b && closeId_) b->onClick.RemoveListener(closeId_);
}

// The canvas is switched together with the three objects. Each reference is optional, and a
// missing one is passed over.
void BaseIAPPopupHandler::ShowParts(bool shown) {
    Show(_uiContainer, shown);
    Show(_background, shown);
    Show(_popup, shown);
    if (engine::Canvas* c = popupCanvas.Get()) c->SetEnabled(shown);
}

bool BaseIAPPopupHandler::IsOpen() const {
    const engine::GameObject* popup = _popup.Get();
    return popup && popup->ActiveInHierarchy();
}

// An unset product counts as inactive. The purchase check comes before PopupRequirementsMet, so
// even a forced opening cannot show a product that is already owned.
void BaseIAPPopupHandler::UpdateActiveState() {
    const auto* product = _product.Get();
    _active = product && !product->IsPurchased() && PopupRequirementsMet();
}

bool BaseIAPPopupHandler::TryShowPopup() {
    engine::Log::Error("TRYSHOWPOPUP");
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
    // Tested again here because a purchase may have happened since _active was last computed. A
    // refusal leaves _active false, which also stops Update from trying on every frame.
    UpdateActiveState();
    engine::Log::ErrorF("_active:{}", _active ? "True" : "False");
    if (!_active) return false;
    ShowParts(true);
    _popupShown = true;
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    return true;
}

void BaseIAPPopupHandler::HidePopup() {
    ShowParts(false);
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

// --- Starter pack ---------------------------------------------------------------------------

std::string StarterPackPopupHandler::TimeLeftText(double secondsLeft) {
    // Time already past is clamped to zero and fractions are dropped. For example 1799.6 becomes
    // 1799, shown as 00, 29 and 59. Hours wrap at 24, so 90000 seconds shows 01 hour.
    const auto total = static_cast<long long>(std::max(0.0, secondsLeft));
    return fmt::format("优惠剩余: {:02}时 {:02}分 {:02}秒", (total / 3600) % 24, (total / 60) % 60, total % 60);
}

DateTime StarterPackPopupHandler::StarterTimeNow() { return StarterDiscount::StarterTimeNow(); }
void StarterPackPopupHandler::SetStarterTimeNow(DateTime end) { StarterDiscount::SetStarterTimeNow(end); }
bool StarterPackPopupHandler::StarterDiscounts() { return StarterDiscount::StarterDiscounts(); }

void StarterPackPopupHandler::Awake() {
    engine::Ref<StarterPackPopupHandler> self(this);
    // Reaching the minimum level during play can make the popup active, so the state is recomputed
    // with each new level.
    ExperienceController::OnNewLevelReached.Connect(*this, [self](std::int32_t level) {
        if (StarterPackPopupHandler* p = self.Get()) {
            p->_playerLevel = level;
            p->UpdateActiveState();
        }
    });
    BaseIAPPopupHandler::Awake();
    if (engine::Button* b = productButton.Get()) {
        productId_ = b->onClick.AddListener([self] {
            if (StarterPackPopupHandler* p = self.Get()) p->OnPurchaseButtonClicked();
        });
    }
    instance = this;
}

void StarterPackPopupHandler::OnDestroy() {
    BaseIAPPopupHandler::OnDestroy();
    if (engine::Button* b = productButton.Get(); b && productId_) b->onClick.RemoveListener(productId_);
    // Only the popup that holds the shared reference clears it, so destroying an older one leaves
    // a newer one reachable.
    if (instance.Get() == this) instance = nullptr;
}

void StarterPackPopupHandler::Start() {
    // The event reports only later level changes, so the current level has to be read once here.
    _playerLevel = ExperienceController::CurrentLevel();
    UpdateActiveState();
    const VideoPreviewCase* pirate = Preview("Pirate");
    const VideoPreviewCase* hoverboard = Preview("Hoverboard");
    // The raw image is shown only when its preview exists and is active. Otherwise the default
    // picture takes its place, so exactly one of each pair is switched on.
    const bool pirateVideo = pirate && pirate->IsActive();
    const bool hoverboardVideo = hoverboard && hoverboard->IsActive();
    Show(pirateRawImage, pirateVideo);
    Show(pirateDefaultImage, !pirateVideo);
    Show(hoverboardRawImage, hoverboardVideo);
    Show(hoverboardDefaultImage, !hoverboardVideo);
}

bool StarterPackPopupHandler::PopupRequirementsMet() {
    // A forced opening skips both the once-per-run rule and the level minimum.
    if (isForceControll) return true;
    return !isDisplayedInThisSession && _minimumPlayerLevelTrigger <= _playerLevel;
}

void StarterPackPopupHandler::Update() {
    if (_active && !_popupShown) {
        // The clock runs only while the popup is active and not yet shown, so time spent below the
        // minimum level does not count.
        if (!isDisplayedInThisSession) _playtime += engine::Time::UnscaledDeltaTime();
        if (_playtime >= _minimumPlaytimeTrigger) TryShowPopup();
        return;
    }
    // The countdown is refreshed only while the popup is on screen.
    if (!_popupShown || !IsOpen()) return;
    const bool discounts = StarterDiscounts();
    Show(_discount, discounts);
    Show(_line, discounts);
    if (engine::Text* t = _timeLeftText.Get()) {
        t->GetGameObject()->SetActive(discounts);
        t->SetText(TimeLeftText(StarterTimeNow().SecondsSince(DateTime::Now())));
    }
}

bool StarterPackPopupHandler::TryShowPopup() {
    // The run is marked as used only after the base has really opened the popup. A refused attempt
    // leaves the later automatic opening possible.
    if (!BaseIAPPopupHandler::TryShowPopup()) return false;
    _popupShown = true;
    isDisplayedInThisSession = true;
    StartPreviews(true);
    return true;
}

void StarterPackPopupHandler::StartPreviews(bool start) {
    for (const char* name : {"Pirate", "Hoverboard"}) {
        VideoPreviewCase* preview = Preview(name);
        // Skips the same previews for which Start chose the default picture.
        if (!preview || !preview->IsActive()) continue;
        if (start) {
            preview->Activate();
        } else {
            preview->Disable();
        }
    }
}

void StarterPackPopupHandler::DisplayPopup() {
    StarterPackPopupHandler* popup = instance.Get();
    if (!popup) {
        engine::Log::Error("The starter pack popup is not in the scene");
        return;
    }
    // The flag must be set before TryShowPopup, because PopupRequirementsMet reads it during that
    // call.
    popup->isForceControll = true;
    popup->TryShowPopup();
    SetStarterTimeNow(DateTime::Now().AddMinutes(StarterDiscount::kMinutes));
}

void StarterPackPopupHandler::HidePopup() {
    BaseIAPPopupHandler::HidePopup();
    // This has to come before isForceControll is cleared. Interstitials are resumed only after a
    // forced opening in which the purchase button was not pressed.
    if (isForceControll && !isProductButtonClicked) AdsManager::UnpauseInterstitial(1);
    isForceControll = false;
    StartPreviews(false);
}

void StarterPackPopupHandler::OnPurchaseButtonClicked() { isProductButtonClicked = true; }

void RegisterOfferPopupComponents() {
    engine::ComponentRegistry::Register<StarterPackPopupHandler>("StarterPackPopupHandler");
}

}  // namespace Brightwell::HarborFalcon
