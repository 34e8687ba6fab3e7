/*
 * Drives one counter's text, fade and delayed callback. Initialise binds the currency and leaves
 * the counter transparent, so Show or ShowImmediately has to follow. Showing and hiding share
 * fadeTweenCase, and each kills what runs there before it starts; the delay lives apart in
 * disableTweenCase and outlasts a fade.
 */
#include "framework/currencies/CurrencyUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

namespace {

void KillCase(std::shared_ptr<TweenCase>& c) {
    if (c && c->isActive) c->Kill();
    c.reset();
}

}  // namespace

void CurrencyUI::Awake() {
    engine::Button* button = icon ? icon->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::Ref<CurrencyUI> self(this);
    button->onClick.AddListener([self] {
        if (CurrencyUI* ui = self.Get()) ui->OnIconClicked();
    });
}

void CurrencyUI::Initialise(Currency* value) {
    // Hide leaves a counter with alpha 0 and height 0, so a reused one needs its height back here.
    currency = value;
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (layoutElement) layoutElement->SetPreferredHeight(PREFERRED_HEIGHT);
    if (icon && currency) icon->SetSprite(currency->Icon());
    Redraw();
}

void CurrencyUI::Redraw() {
    if (text && currency) text->SetText(currency->AmountFormatted());
}

void CurrencyUI::SetAmount(int amount) {
    // Shows the given number without writing it to the currency; the next Redraw goes back to the
    // saved amount.
    if (text) text->SetText(CurrenciesHelper::Format(amount));
    bounce();
}

void CurrencyUI::KillFade() { KillCase(fadeTweenCase); }

void CurrencyUI::Show() {
    GetGameObject()->SetActive(true);
    // A running Hide must stop first, or its completion would still fold and deactivate the
    // counter.
    KillFade();
    if (canvasGroup) fadeTweenCase = TweenExtensions::DOFade(canvasGroup.Get(), 1.0f, FADE_DURATION);
}

void CurrencyUI::ShowImmediately() {
    KillFade();
    GetGameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void CurrencyUI::Hide() {
    KillFade();
    engine::Ref<CurrencyUI> self(this);
    auto deactivate = [self] {
        if (CurrencyUI* ui = self.Get()) ui->GetGameObject()->SetActive(false);
    };
    if (!canvasGroup) {
        deactivate();
        return;
    }
    fadeTweenCase = TweenExtensions::DOFade(canvasGroup.Get(), 0.0f, FADE_DURATION);
    fadeTweenCase->OnComplete([self, deactivate] {
        CurrencyUI* ui = self.Get();
        if (!ui) return;
        if (!ui->layoutElement) return deactivate();
        // The fold goes into the same field as the fade, so KillFade can stop Hide in either
        // phase. Together they take 0.3 + 0.3 = 0.6 s; without a layout element the fold is
        // skipped.
        ui->fadeTweenCase = TweenExtensions::DOPreferredHeight(ui->layoutElement.Get(), 0.0f, FADE_DURATION);
        ui->fadeTweenCase->OnComplete(deactivate);
    });
}

void CurrencyUI::DisableAfter(float seconds, std::function<void()> callback) {
    KillDisable();
    disableTweenCase = Tween::DelayedCall(seconds, std::move(callback));
}

// Both only cancel the pending callback; a new delay needs another DisableAfter call.
void CurrencyUI::ResetDisable() { KillCase(disableTweenCase); }
void CurrencyUI::KillDisable() { KillCase(disableTweenCase); }

}  // namespace Brightwell
