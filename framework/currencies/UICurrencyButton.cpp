/*
 * Shows a price and keeps the button's look in step with what the player can pay. Init stores
 * price and currency, then UpdateState compares them with the amount held; while the button is
 * enabled, amount changes lead to UpdateState again.
 */
#include "framework/currencies/UICurrencyButton.h"

#include "framework/currencies/CurrenciesHelper.h"

namespace Brightwell {

void UICurrencyButton::Init(std::int32_t price) { Init(price, currency); }

void UICurrencyButton::Init(std::int32_t price, Currency::Type type) {
    // Both fields must be set before UpdateState, which reads them. A price of 1500 shows as 1.5K,
    // but the comparison uses the full number.
    currentPrice = price;
    currency = type;
    if (currencyImage)
        if (const Currency* c = CurrenciesController::GetCurrency(type)) currencyImage->SetSprite(c->Icon());
    if (buttonText) buttonText->SetText(CurrenciesHelper::Format(price));
    UpdateState();
}

void UICurrencyButton::UpdateState() {
    // Set before the early return below, so Interactable is right even without a button image.
    interactable_ = CurrenciesController::HasAmount(currency, currentPrice);
    if (textAndIconCanvasGroup) textAndIconCanvasGroup->SetAlpha(interactable_ ? 1.0f : DISABLED_ALPHA);
    if (!buttonImage) return;
    if (disableMode == DisableMode::Sprite)
        buttonImage->SetSprite(interactable_ ? activeButtonSprite : disabledButtonSprite);
    else buttonImage->SetColor(interactable_ ? activeButtonColor : disabledButtonColor);
}

void UICurrencyButton::OnEnable() {
    engine::Ref<UICurrencyButton> self(this);
    subscription_ =
        CurrenciesController::OnCurrencyAmountChanged.Add([self](Currency::Type type, std::int32_t, std::int32_t) {
            UICurrencyButton* button = self.Get();
            if (button && type == button->currency) button->UpdateState();
        });
}

void UICurrencyButton::OnDisable() {
    // Without this, each further OnEnable would add another subscription beside the old one.
    CurrenciesController::OnCurrencyAmountChanged.Remove(subscription_);
    subscription_ = 0;
}

}  // namespace Brightwell
