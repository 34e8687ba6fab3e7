/*
 * Binds a row to one upgrade and sells its next stage for money or for a rewarded video.
 * Initialise comes first: it records the window and upgrade, subscribes to the upgrade's event,
 * hooks both buttons and draws the row. Both purchase paths hand the row to the window's
 * UpgradePlayer and then report the resulting level to the statistics. Redraw chooses between the
 * buying and maximum layouts, while Update only keeps the video button's tappable state current.
 */
#include "game/hud/UpgradeUIPanel.h"

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "bridge/kptool/TJ.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/Transform.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "game/hud/UIUpgradesWindow.h"
#include "game/progression/UpgradesController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {

// The statistics event of a player upgrade, with (new level + 1) and how it was paid.
void SendUpgradeStatistics(UpgradeType type, std::int32_t newLevel, const char* paidBy) {
    // Levels count from zero, so reaching level 1 by money is sent as "2_1" and by video as "2_2".
    const std::string text = std::to_string(newLevel + 1) + paidBy;
    switch (type) {
        case UpgradeType::PlayerFishing: TJ::Self_Upgrade_Hook(text); break;
        case UpgradeType::PlayerCapacity: TJ::Self_Upgrade_Carry(text); break;
        case UpgradeType::PlayerMoveSpeed: TJ::Self_Upgrade_Speed(text); break;
        default: break;
    }
}

}  // namespace

void UpgradeUIPanel::Initialise(UIUpgradesWindow* window, BaseUpgrade* rowUpgrade) {
    // Binding again must first drop the old subscription, or the previous upgrade would keep its
    // handler and this row would lose the handle needed to remove it.
    Unsubscribe();
    uIUpgradesWindow = window;
    upgrade = rowUpgrade;
    // Decided once: the kit's readiness of the player-upgrade videos is cached for the run.
    if (engine::Button* ad = adsButtonObject.Get())
        ad->GetGameObject()->SetActive(KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::ADNAME::level_up_mfzs));
    if (upgrade) {
        // The weak pointer lets Unsubscribe find out whether the upgrade still exists before
        // touching its event.
        upgradeLife = UpgradesController::LifeOf(upgrade);
        upgradedHandle = upgrade->OnUpgraded.Add([] { UIUpgradesWindow::OnUpgraded(); });
    }
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (engine::Text* price = priceText.Get()) priceCanvasGroup = price->GetComponent<engine::CanvasGroup>();
    if (engine::Image* button = buttonImage.Get()) buyButtonParent = button->GetTransform()->Parent();
    // A nonzero id means the listener is already in place. Without this test a second Initialise
    // would add another one, and a single tap would buy twice.
    if (!buyClick)
        if (engine::Button* buy = BuyButton()) {
            // The listener holds a Ref rather than a raw pointer, and a tap does nothing once the
            // Ref yields no row.
            engine::Ref<UpgradeUIPanel> self(this);
            buyClick = buy->onClick.AddListener([self] {
                if (UpgradeUIPanel* row = self.Get()) row->PurchaseButton();
            });
        }
    if (!adClick)
        if (engine::Button* ad = adsButtonObject.Get()) {
            engine::Ref<UpgradeUIPanel> self(this);
            adClick = ad->onClick.AddListener([self] {
                if (UpgradeUIPanel* row = self.Get()) row->PurchaseAdButton();
            });
        }
    Redraw();
    if (!upgrade) return;
    if (engine::Text* name = nameText.Get()) name->SetText(upgrade->Title());
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(upgrade->Icon());
}

void UpgradeUIPanel::OnDestroy() {
    Unsubscribe();
    if (engine::Button* buy = BuyButton(); buy && buyClick) buy->onClick.RemoveListener(buyClick);
    if (engine::Button* ad = adsButtonObject.Get(); ad && adClick) ad->onClick.RemoveListener(adClick);
}

void UpgradeUIPanel::Unsubscribe() {
    // The handle is removed only while the upgrade can still be locked. Both members are cleared
    // either way, so repeated calls have no further effect.
    if (auto u = upgradeLife.lock(); u && upgradedHandle) u->OnUpgraded.Remove(upgradedHandle);
    upgradedHandle = 0;
    upgradeLife.reset();
}

engine::Button* UpgradeUIPanel::BuyButton() const {
    engine::Image* image = buttonImage.Get();
    return image ? image->GetComponent<engine::Button>() : nullptr;
}

engine::RectTransform* UpgradeUIPanel::GetBuyButtonRect() const {
    engine::Image* image = buttonImage.Get();
    return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}

bool UpgradeUIPanel::IsMaxShown() const {
    const engine::GameObject* marker = maxObject.Get();
    return marker && marker->ActiveSelf();
}

// Affordability is read back from the sprite that RedrawButton last chose, so the answer is as
// recent as the last redraw and not a fresh look at the player's money. The two sprite names must
// differ for it to mean anything.
bool UpgradeUIPanel::IsBuyButtonActive() const {
    const engine::Image* image = buttonImage.Get();
    return image && image->GetGameObject()->ActiveSelf() && image->Sprite() == buttonActiveSprite;
}

std::int32_t UpgradeUIPanel::NextPrice() const {
    const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
    return next ? next->Price() : 0;
}

void UpgradeUIPanel::Redraw() {
    if (!upgrade) return;
    const std::int32_t level = upgrade->UpgradeLevel();
    const std::int32_t count = upgrade->UpgradesCount();
    // The cast gives null when the stage is not a player stage, so users of UpgradeStage must
    // allow for that.
    upgradeStage = dynamic_cast<const AbstractPlayerUpgradeStage*>(upgrade->StageAt(level));
    if (level < count - 1)
        nextUpgradeStage = dynamic_cast<const AbstractPlayerUpgradeStage*>(upgrade->StageAt(level + 1));

    engine::GameObject* buy = buttonImage.Get() ? buttonImage.Get()->GetGameObject() : nullptr;
    // Levels are zero-based: with 5 stages, level 3 still has stage 4 to sell, while level 4 is
    // the last and takes the maximum branch.
    if (level + 1 < count) {
        if (buy) buy->SetActive(true);
        if (engine::GameObject* marker = maxObject.Get()) marker->SetActive(false);
        if (engine::Text* text = levelText.Get()) text->GetGameObject()->SetActive(true);
        RedrawButton();
        if (engine::Text* price = priceText.Get()) price->SetText(CurrenciesHelper::Format(NextPrice()));
    } else {
        if (buy) buy->SetActive(false);
        if (engine::Button* ad = adsButtonObject.Get()) ad->GetGameObject()->SetActive(false);
        if (engine::GameObject* marker = maxObject.Get()) marker->SetActive(true);
        if (engine::Text* text = levelText.Get()) text->GetGameObject()->SetActive(false);
        if (engine::RectTransform* stats = statsPanel.Get())
            stats->SetSizeDelta({STATS_PANEL_MAX_WIDTH, stats->SizeDelta().y});
    }
    if (engine::CanvasGroup* row = canvasGroup.Get()) row->SetAlpha(1.0f);
    // The shown level is one higher than the stored one, so level 0 reads as 1.
    if (engine::Text* text = levelText.Get()) text->SetText(fmt::format(fmt::runtime(LEVEL), level + 1));
    RefreshAdButton();
}

void UpgradeUIPanel::RedrawButton() {
    // Every player stage is priced in money, whatever currency it names.
    const bool affordable = CurrenciesController::HasAmount(Currency::Type::Money, NextPrice());
    if (engine::Image* image = buttonImage.Get())
        image->SetSprite(affordable ? buttonActiveSprite : buttonDisableSprite);
    if (engine::CanvasGroup* price = priceCanvasGroup.Get()) price->SetAlpha(affordable ? 1.0f : PRICE_DISABLED_ALPHA);
}

// Does nothing until Initialise has recorded the parent.
void UpgradeUIPanel::ResetButton() {
    engine::RectTransform* rect = GetBuyButtonRect();
    engine::Transform* parent = buyButtonParent.Get();
    if (rect && parent) rect->GetTransform()->SetParent(parent, true);
}

void UpgradeUIPanel::Update() { RefreshAdButton(); }

void UpgradeUIPanel::RefreshAdButton() {
    if (engine::Button* ad = adsButtonObject.Get()) ad->SetInteractable(!AdsManager::IsRewardedVideoShowing());
}

void UpgradeUIPanel::PurchaseButton() {
    if (!upgrade || !upgrade->NextStage()) return;
    // Read once, so that the check, the charge and the analytics event all use the same amount.
    const std::int32_t price = NextPrice();
    if (!CurrenciesController::HasAmount(Currency::Type::Money, price)) return;
    CurrenciesController::Substract(Currency::Type::Money, price, true);
    AnalyticsController::OnMoneySpent(Currency::Type::Money, static_cast<float>(price),
                                      AnalyticsController::GetPurchaseUpgradeEventName(upgrade->UpgradeType()), "0");
    if (UIUpgradesWindow* window = uIUpgradesWindow.Get()) window->UpgradePlayer(*this);
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
    // The level is read after UpgradePlayer has run, so the event carries the level the purchase
    // led to.
    SendUpgradeStatistics(upgrade->UpgradeType(), upgrade->UpgradeLevel(), "_1");
}

void UpgradeUIPanel::PurchaseAdButton() {
    if (!upgrade || !upgrade->NextStage()) return;
    // One video at a time: the button stays off until the kit has answered, so impatient taps
    // cannot ask for (and be paid) a second stage.
    if (AdsManager::IsRewardedVideoShowing()) return;
    engine::Ref<UpgradeUIPanel> self(this);
    BaseUpgrade* bought = upgrade;
    // Remembered for comparison when the answer comes. If the video was asked for at level 2 and a
    // money purchase raises the upgrade to 3 meanwhile, 3 differs from 2 and the callback grants
    // nothing.
    const std::int32_t levelAsked = upgrade->UpgradeLevel();
    // Set before the call, so the name is in place when the video is requested.
    AdsManager::RewardedVideoName = AnalyticsController::GetUpgradeEventName(upgrade->UpgradeType());
    AdsManager::ShowRewardBasedVideo(
        [self, bought, levelAsked](bool granted) {
            UpgradeUIPanel* row = self.Get();
            // The video pays for the stage it was asked for, not one bought meanwhile.
            if (!granted || !row || row->upgrade != bought || bought->UpgradeLevel() != levelAsked) return;
            if (UIUpgradesWindow* window = row->uIUpgradesWindow.Get()) window->UpgradePlayer(*row);
            SendUpgradeStatistics(bought->UpgradeType(), bought->UpgradeLevel(), "_2");
        },
        true);
    // Brings the button up to date at once instead of waiting for the next Update.
    RefreshAdButton();
}

}  // namespace Brightwell::HarborFalcon
