/*
 * Sells the next stage of one upgrade for money or for a rewarded video. The Show that takes a
 * zone and an upgrade stores both and fills in the picture and price before the page appears.
 * Either button checks again for a next stage when pressed, and a successful sale ends in
 * OnStageBought. The video answers later through a callback, so that path records what it was
 * asked for and compares before granting.
 */
#include "game/hud/PremiumUpgradeWindow.h"

#include "bridge/kptool/AdManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "framework/audio/AudioController.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/hud/UpgradeWindowSprites.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/progression/BaseUpgrade.h"
#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {

// A function-local static is built on first use, so it is ready even when another static
// initialiser asks for it.
engine::Ref<PremiumUpgradeWindow>& InstanceRef() {
    static engine::Ref<PremiumUpgradeWindow> instance;
    return instance;
}

// Nothing reads this constant; it exists so that Register runs during static initialisation.
[[maybe_unused]] const bool kPremiumWindowStateRegistered = engine::ProcessState::Register(
    "PremiumUpgradeWindow", [] { InstanceRef() = nullptr; }, engine::ProcessState::Services);

}  // namespace

PremiumUpgradeWindow* PremiumUpgradeWindow::Instance() { return InstanceRef().Get(); }

// Repeats the call in OnDestroy, so a page deleted without OnDestroy having run does not stay
// registered.
PremiumUpgradeWindow::~PremiumUpgradeWindow() { Collaborator<IPremiumUpgradeWindow>::Unregister(this); }

void PremiumUpgradeWindow::OnDestroy() {
    Collaborator<IPremiumUpgradeWindow>::Unregister(this);
    // An id of zero means that no listener was added, the same rule that bind follows in Init.
    if (engine::Button* b = MoneyButton(); b && moneyClick) b->onClick.RemoveListener(moneyClick);
    if (engine::Button* b = adButton.Get(); b && adClick) b->onClick.RemoveListener(adClick);
    if (engine::Button* b = closeButton.Get(); b && closeClick) b->onClick.RemoveListener(closeClick);
    // Stops tweens that would otherwise go on moving the image and panel of a destroyed page.
    slide.Kill();
}

engine::Button* PremiumUpgradeWindow::MoneyButton() const {
    // The button is found on the same object as its image, so one reference serves both the sprite
    // and the click.
    engine::Image* image = buttonImage.Get();
    return image ? image->GetComponent<engine::Button>() : nullptr;
}

void PremiumUpgradeWindow::Init() {
    // The page registry initialises every page while it is still hidden (its object inactive).
    InstanceRef() = this;
    Collaborator<IPremiumUpgradeWindow>::Register(this);
    RegisterUpgradeWindowSprites();
    if (engine::Text* price = priceText.Get()) priceCanvasGroup = price->GetComponent<engine::CanvasGroup>();
    engine::Ref<PremiumUpgradeWindow> self(this);
    const auto bind = [&self](engine::Button* button, int& id, void (PremiumUpgradeWindow::*press)()) {
        // A non-zero id means the button is already bound. Without this test a second Init would
        // add a second listener and one press would run its handler twice.
        if (!button || id) return;
        // The listener copies self, since it outlives this call of Init, while bind itself can
        // borrow it by reference.
        id = button->onClick.AddListener([self, press] {
            if (PremiumUpgradeWindow* page = self.Get()) (page->*press)();
        });
    };
    bind(MoneyButton(), moneyClick, &PremiumUpgradeWindow::PurchaseButton);
    bind(adButton.Get(), adClick, &PremiumUpgradeWindow::RewardedVideoButton);
    bind(closeButton.Get(), closeClick, &PremiumUpgradeWindow::CloseButton);
}

void PremiumUpgradeWindow::Show(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade) {
    // Must come before ShowPage, because the other Show looks up the advert by the event name that
    // SetUpgrade stores.
    SetUpgrade(zone, upgrade);
    UIController::ShowPage<PremiumUpgradeWindow>();
}

void PremiumUpgradeWindow::SetUpgrade(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade) {
    rewardedVideoPurchaseZoneBehaviour = &zone;
    targetUpgrade = &upgrade;
    // This name has three uses: the suggestion report below, the advert lookup in Show and the
    // name given to the video request.
    upgradeAnalyticsEvent = AnalyticsController::GetUpgradeEventName(upgrade.UpgradeType());
    const BaseUpgradeStage* next = upgrade.NextStage();
    if (!next) return;  // the popup keeps its previous stage's picture and price
    nextUpgradeStage = next;
    // This only decides how the button and price look. The button itself is not disabled, so
    // PurchaseButton checks the money again.
    const bool affordable = CurrenciesController::HasAmount(Currency::Type::Money, next->Price());
    if (engine::Image* image = buttonImage.Get())
        image->SetSprite(affordable ? buttonActiveSprite : buttonDisableSprite);
    if (engine::CanvasGroup* price = priceCanvasGroup.Get()) price->SetAlpha(affordable ? 1.0f : PRICE_DISABLED_ALPHA);
    if (engine::Image* preview = previewImage.Get()) preview->SetSprite(next->PremiumPreviewSprite());
    if (engine::Text* price = priceText.Get()) price->SetText(CurrenciesHelper::Format(next->Price()));
    kits::oriel::OrielKit::Analytics().RewardedSuggested(upgradeAnalyticsEvent, SUGGESTED_PLACEMENT_TYPE);
}

bool PremiumUpgradeWindow::IsAdButtonShown() const {
    const engine::Button* b = adButton.Get();
    // Reads the object's own flag, which Show sets from the readiness of the advert.
    return b && b->GetGameObject()->ActiveSelf();
}

void PremiumUpgradeWindow::Show() {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(true, KPTOOL::YUANSTYPE::DOWN);
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    UIController::SetGameUIInputState(false);
    FloatingJoystick::HideAndReset();
    slide.In(fadeImage.Get(), FADE_ALPHA, panelRectTransform.Get(), DEFAULT_POSITION, HIDE_POSITION);
    // A reward name the kit does not map has no advert to be ready.
    const KPTOOL::ADNAME advert = KPTOOL::AdManager::AdName(upgradeAnalyticsEvent);
    // Readiness is looked up once per showing, so an advert that becomes ready afterwards does not
    // bring the button up until the next Show.
    if (engine::Button* ad = adButton.Get())
        ad->GetGameObject()->SetActive(advert != KPTOOL::ADNAME::NONE &&
                                       KPTOOL::AdManager::Instance().IsAdReady(advert));
    // Called by hand so that the advert button has its right state at once, without waiting for
    // the next frame.
    Update();
}

void PremiumUpgradeWindow::Hide() {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
    engine::Ref<PremiumUpgradeWindow> self(this);
    // The canvas goes off only after the slide has finished, or at once when there is no panel to
    // move.
    slide.Out(fadeImage.Get(), panelRectTransform.Get(), HIDE_POSITION, [self] {
        if (PremiumUpgradeWindow* page = self.Get()) page->DisableCanvas();
    });
}

void PremiumUpgradeWindow::Update() {
    // Polling each frame brings the button back after a video whether or not a reward was granted.
    if (engine::Button* ad = adButton.Get()) ad->SetInteractable(!AdsManager::IsRewardedVideoShowing());
}

void PremiumUpgradeWindow::CloseButton() {
    UIController::HidePage<PremiumUpgradeWindow>();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void PremiumUpgradeWindow::OnStageBought() {
    // The page is hidden before the zone is told. In the reverse order, a zone that answered by
    // showing the page again would have it hidden at once.
    UIController::HidePage<PremiumUpgradeWindow>();
    if (RewardedVideoPurchaseZoneBehaviour* zone = rewardedVideoPurchaseZoneBehaviour.Get()) zone->OnUpgradePurchased();
}

void PremiumUpgradeWindow::PurchaseButton() {
    // A popup on its way out sells nothing more.
    if (!IsPageDisplayed() || !targetUpgrade || !targetUpgrade->NextStage()) return;
    // Read before UpgradeStage, after which NextStage no longer means the stage being sold. The
    // charge and the analytics must both use this price.
    const std::int32_t price = targetUpgrade->NextStage()->Price();
    if (!CurrenciesController::HasAmount(Currency::Type::Money, price)) return;
    // Every refusal returns above this line, so a declined purchase changes neither the money nor
    // the upgrade.
    CurrenciesController::Substract(Currency::Type::Money, price, true);
    AnalyticsController::OnMoneySpent(
        Currency::Type::Money, static_cast<float>(price),
        "Premium " + AnalyticsController::GetPurchaseUpgradeEventName(targetUpgrade->UpgradeType()), "0");
    targetUpgrade->UpgradeStage();
    OnStageBought();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

void PremiumUpgradeWindow::RewardedVideoButton() {
    if (!IsPageDisplayed() || !targetUpgrade || !targetUpgrade->NextStage()) return;
    // One video at a time: the button stays off until the kit has answered, so impatient taps
    // cannot buy the stage after this one too.
    if (AdsManager::IsRewardedVideoShowing()) return;
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    engine::Ref<PremiumUpgradeWindow> self(this);
    // Kept to tell whether the page has moved on to another upgrade. The callback reads its level
    // only after finding the page alive and still pointing at it.
    BaseUpgrade* bought = targetUpgrade;
    // If the video was asked for at level 2 and the upgrade stands at 3 when the answer comes, the
    // levels differ and nothing is granted.
    const std::int32_t levelAsked = bought->UpgradeLevel();
    AdsManager::RewardedVideoName = upgradeAnalyticsEvent;
    AdsManager::ShowRewardBasedVideo(
        [self, bought, levelAsked](bool granted) {
            PremiumUpgradeWindow* page = self.Get();
            // The video pays for the stage it was asked for, once.
            if (!granted || !page || page->targetUpgrade != bought || bought->UpgradeLevel() != levelAsked) return;
            // No money is taken on this path, and no money-spent event is sent.
            bought->UpgradeStage();
            page->OnStageBought();
        },
        true);
    // Turns the button off in this same frame if the video already counts as showing.
    Update();
}

}  // namespace Brightwell::HarborFalcon
