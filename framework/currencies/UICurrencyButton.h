#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/Currency.h"

namespace Brightwell {

// A price button: shows a price in one currency and looks pressable only while the player
// can pay it, following every change of that currency while enabled.
class UICurrencyButton final : public engine::Component {
public:
    enum class DisableMode : std::int32_t {
        Sprite = 0,
        Color = 1,
    };

    static constexpr float DISABLED_ALPHA = 0.6f;

    Currency::Type currency = Currency::Type::Money;
    DisableMode disableMode = DisableMode::Sprite;
    std::string activeButtonSprite;
    std::string disabledButtonSprite;
    engine::Color activeButtonColor = engine::Color::White();
    engine::Color disabledButtonColor = engine::Color::White();
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::CanvasGroup> textAndIconCanvasGroup;
    std::int32_t currentPrice = 0;

    void Init(std::int32_t price);
    void Init(std::int32_t price, Currency::Type type);
    // Pressable (and drawn active) exactly when the currency's amount covers the price.
    void UpdateState();
    // What the button's click handling reads; the interface toolkit's button comes later.
    bool Interactable() const { return interactable_; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("currency", currency);
        v("disableMode", disableMode);
        v("activeButtonSprite", activeButtonSprite);
        v("disabledButtonSprite", disabledButtonSprite);
        v("activeButtonColor", activeButtonColor);
        v("disabledButtonColor", disabledButtonColor);
        v("buttonImage", buttonImage);
        v("buttonText", buttonText);
        v("currencyImage", currencyImage);
        v("textAndIconCanvasGroup", textAndIconCanvasGroup);
    }

private:
    bool interactable_ = false;
    CurrenciesController::OnCurrencyAmountChangedCallback::Handle subscription_ = 0;
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::UICurrencyButton::DisableMode,
                  {Brightwell::UICurrencyButton::DisableMode::Sprite, "Sprite"},
                  {Brightwell::UICurrencyButton::DisableMode::Color, "Color"})
