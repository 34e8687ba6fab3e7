/*
 * Runs the shop page from set-up to teardown. Init settles the daily gem offer, picks video or
 * still picture for the two previews and hooks up the buttons; Show and Hide then switch the page
 * and the previews on and off, while the tap handlers pay the gems or lead to other pages. The
 * offer's state is dailyAvailable_, which changes only through SetDailyRewardState, so the button,
 * the markers and the event that other pages follow stay in step. Init has to come before Show for
 * the previews to play, as it fetches the cases that Show activates.
 */
#include "game/hud/UIIAPShop.h"

#include "bridge/kptool/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/audio/AudioController.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/hud/IAPShopWeek.h"
#include "game/hud/UIGallery.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIIAPShopEvents.h"
#include "game/hud/VideoPreviewController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/meta/shop/DailyGems.h"
#include "services/meta/shop/WeekManager.h"

namespace IAPShop {

namespace {

using Brightwell::AudioController;
using Brightwell::UIController;

// Computed once at static initialization and used only as lookup keys for GetPreview in Init.
const std::int32_t HOVERBOARD_PREVIEW_HASH = VideoPreviewController::GetHash("Hoverboard");
const std::int32_t PIRATE_PREVIEW_HASH = VideoPreviewController::GetHash("Pirate");

// The video when it can play, the still picture otherwise.
void ShowPreview(VideoPreviewCase* preview, engine::Image* raw, engine::Image* still) {
    // The two images get opposite states, so exactly one is shown when both are set. A null
    // preview counts as not playing and leaves the still picture.
    const bool video = preview && preview->IsActive();
    if (raw) raw->GetGameObject()->SetActive(video);
    if (still) still->GetGameObject()->SetActive(!video);
}

}  // namespace

// Subscribes a member function to a button and keeps the button with its listener id, which
// OnDestroy needs to unsubscribe. A button that is not set is skipped, so the page works with only
// some of them authored.
void UIIAPShop::Listen(engine::Button* button, void (UIIAPShop::*handler)()) {
    if (!button) return;
    engine::Ref<UIIAPShop> self(this);
    handlers_.emplace_back(button, button->onClick.AddListener([self, handler] {
        // The page is looked up at the moment of the click, so a click that outlives the page does
        // nothing.
        if (UIIAPShop* page = self.Get()) (page->*handler)();
    }));
}

// The buttons are held by reference and may be gone before the page, hence the check on each one.
void UIIAPShop::OnDestroy() {
    for (auto& [button, id] : handlers_)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
    handlers_.clear();
    // An id of 0 means that Init never subscribed to the toggle.
    if (engine::Toggle* t = hoverboardToggle.Get(); t && toggleId_) t->onValueChanged.RemoveListener(toggleId_);
    if (advertCase_) advertCase_->Kill();
}

void UIIAPShop::Init() {
    SetDailyRewardState(DailyGems::IsAvailable(engine::Time::UtcNowMs()));
    piratePreviewCase = VideoPreviewController::GetPreview(PIRATE_PREVIEW_HASH);
    hoverboardPreviewCase = VideoPreviewController::GetPreview(HOVERBOARD_PREVIEW_HASH);
    ShowPreview(piratePreviewCase, pirateRawImage.Get(), pirateDefaultImage.Get());
    ShowPreview(hoverboardPreviewCase, hoverboardRawImage.Get(), hoverboardDefaultImage.Get());
    // Subscribes only on the first Init. A second round would make one tap run its handler twice,
    // playing the gallery's button sound two times, for example.
    if (handlers_.empty()) {
        Listen(_dailyRewardButton.Get(), &UIIAPShop::GetDailyReward);
        Listen(closeButton.Get(), &UIIAPShop::CloseButton);
        Listen(galleryButton.Get(), &UIIAPShop::GalleryButton);
        if (engine::Toggle* t = hoverboardToggle.Get()) {
            engine::Ref<UIIAPShop> self(this);
            toggleId_ = t->onValueChanged.AddListener([self](bool on) {
                if (UIIAPShop* page = self.Get()) page->OnHoverboardStateChanged(on);
            });
        }
    }
}

// The one place where the offer changes. A taken reward leaves the button visible at half opacity
// but not tappable. The event is raised even when the state is the same as before, so Init also
// announces the starting state.
void UIIAPShop::SetDailyRewardState(bool active) {
    dailyAvailable_ = active;
    for (auto& mark : _dailyNotifications)
        if (engine::Image* m = mark.Get()) m->GetGameObject()->SetActive(active);
    if (engine::Button* b = _dailyRewardButton.Get()) {
        b->SetInteractable(active);
        if (auto* group = b->GetComponent<engine::CanvasGroup>()) group->SetAlpha(active ? 1.0f : 0.5f);
    }
    UIIAPShopEvents::OnDailyRewardStateChanged.Raise(active);
}

void UIIAPShop::Show() {
    EnableCanvas();
    // Reopening restarts the wait instead of adding a second request: opened at 0 s and again at 1
    // s, the page asks once, at 2.25 s.
    if (advertCase_) advertCase_->Kill();
    // Comes even when the page is closed within the delay.
    advertCase_ = Brightwell::Tween::DelayedCall(
        kPlacementAdvertDelay, [] { KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::game_fail); }, true);
    if (piratePreviewCase) piratePreviewCase->Activate();
    if (hoverboardPreviewCase) hoverboardPreviewCase->Activate();
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    UIController::SetGameUIInputState(false);
    Brightwell::FloatingJoystick::HideAndReset();
    if (engine::GameObject* ui = _shopUI.Get()) ui->SetActive(true);
    // Every opening starts at the top of the list, so a scroll position set before Show is lost.
    if (engine::RectTransform* content = contentRect.Get()) content->SetAnchoredPosition({0, 0});
    if (engine::Toggle* t = hoverboardToggle.Get()) {
        // The switch only while the pass grants the endless board.
        WeekManager* pass = WeekManager::Instance();
        const bool granted = pass && pass->WeekPurchase();
        t->GetGameObject()->SetActive(granted);
        // Set without notifying, because this only displays the stored choice; a notification
        // would run OnHoverboardStateChanged and write the same value back.
        if (granted) t->SetIsOnWithoutNotify(pass->InfiniteRide());
    }
}

// The preview pointers are kept, so the next Show can activate them again without another Init.
void UIIAPShop::Hide() {
    if (engine::GameObject* ui = _shopUI.Get()) ui->SetActive(false);
    DisableCanvas();
    if (piratePreviewCase) piratePreviewCase->Disable();
    if (hoverboardPreviewCase) hoverboardPreviewCase->Disable();
}

void UIIAPShop::GetDailyReward() {
    if (!dailyAvailable_) return;
    DailyGems::Take(engine::Time::UtcNowMs(), dailyRewardCooldownHours);
    // Clears dailyAvailable_ before anything is paid, so a further tap returns at the check above.
    SetDailyRewardState(false);
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    // The gems are the player's from the tap on: a game closed with the page still open keeps
    // them, as it keeps the cooldown. The icons only show them arriving.
    Brightwell::CurrenciesController::Add(Brightwell::Currency::Type::Gems, _dailyRewardAmount, true);
    Brightwell::HarborFalcon::AnalyticsController::OnMoneyPicked(Brightwell::Currency::Type::Gems,
                                                                 static_cast<float>(_dailyRewardAmount), "DailyReward",
                                                                 "0");
    // The callback is empty because the balance has already grown; adding gems there would pay
    // twice. With the default amount of 5, five icons fly.
    Brightwell::HarborFalcon::UIGame::PlayGemRewardAnimation(_dailyRewardAmount, [] {});
}

// Checks the pass again at the moment of the change, so without a purchased pass the stored
// setting stays as it is.
void UIIAPShop::OnHoverboardStateChanged(bool on) {
    if (WeekManager* pass = WeekManager::Instance(); pass && pass->WeekPurchase()) pass->SetInfiniteRide(on);
}

void UIIAPShop::CloseButton() {
    // A further tap once the page is no longer displayed neither hides it again nor plays the
    // sound.
    if (!IsPageDisplayed()) return;
    UIController::HidePage<UIIAPShop>();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void UIIAPShop::GalleryButton() {
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    if (Brightwell::HarborFalcon::UIGallery* gallery = Brightwell::HarborFalcon::UIGallery::Instance()) gallery->Open();
}

// Call it after the page is shown, since Show moves the content back to 0 and would undo the 600
// offset.
void UIIAPShop::ScrollDown() {
    if (engine::RectTransform* content = contentRect.Get()) content->SetAnchoredPosition({0, kGemPacksY});
}

void RegisterShopPageComponents() {
    engine::ComponentRegistry::Register<UIIAPShop>("UIIAPShop");
    RegisterWeekPanelComponents();
}

}  // namespace IAPShop
