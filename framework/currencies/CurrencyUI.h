#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Callbacks.h"
#include "framework/currencies/Currency.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// One on-screen currency counter: icon and short amount text, faded in and out.
class CurrencyUI final : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr float PREFERRED_HEIGHT = 152.0f;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::LayoutElement> layoutElement;

    std::shared_ptr<TweenCase> fadeTweenCase;
    std::shared_ptr<TweenCase> disableTweenCase;
    Currency* currency = nullptr;  // lives in the currencies database for the whole run

    // Played whenever SetAmount changes the number; the counter's bounce effect subscribes.
    SimpleCallback bounce;
    // Raised by a tap on the icon.
    SimpleCallback OnCurrencyIconClicked;

    // Binds the icon's button (when it has one) to OnCurrencyIconClicked.
    void Awake() override;
    // Alpha 0, preferred height 152, the currency's icon, then Redraw.
    void Initialise(Currency* currency);
    // The currency's own formatted amount.
    void Redraw();
    // The given amount, formatted, and a bounce.
    void SetAmount(int amount);

    void Show();
    void ShowImmediately();
    // Fades out, folds its height to 0, then deactivates.
    void Hide();

    // Calls back after `seconds`; ResetDisable and KillDisable cancel it.
    void DisableAfter(float seconds, std::function<void()> callback);
    void ResetDisable();
    void KillDisable();

    // Bound to the icon's button.
    void OnIconClicked() { OnCurrencyIconClicked(); }

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("icon", icon);
        v("canvasGroup", canvasGroup);
        v("rectTransform", rectTransform);
        v("layoutElement", layoutElement);
    }

private:
    void KillFade();
};

}  // namespace Brightwell
