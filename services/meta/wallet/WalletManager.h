/*
 * Declares the currency counters, the manager that creates them and the component that sends
 * grants to them. Callers reach a wallet through the manager's static functions, which work only
 * while a manager is alive. A grant goes from the sender to the wallet of its currency, which
 * credits it and runs the animation. Currencies are referred to by pointer throughout and are not
 * owned by the wallets.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Event.h"
#include "services/meta/Easing.h"
#include "services/meta/store/CurrencyData.h"

namespace OrielGames::Internal::MetaSystems {

// The counter of one meta currency. Granted amounts fly in as icons: they burst out at a
// screen point, float a little and then fly into the counter's icon; the amount is credited
// once, when the floating ends.
class CurrencyWallet final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> currencyParent;  // the wallet's own when unset
    // Where the icons fly to; if unset, they end where they floated.
    engine::Ref<engine::RectTransform> currencyIcon;
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::Text> currencyAmount;

    template <class V>
    void Fields(V& v) {
        v("currencyParent", currencyParent);
        v("currencyIcon", currencyIcon);
        v("currencyImage", currencyImage);
        v("currencyAmount", currencyAmount);
    }

    void OnDestroy() override;

    const CurrencyData* Currency() const { return currency_; }
    void SetCurrency(const CurrencyData* currency);
    // maxInstances is the number of icons and does not affect the credit. If the wallet is
    // inactive, the credit and onOver happen before the call returns; otherwise both come later
    // from a routine.
    void SendCurrency(int amount, int maxInstances, engine::Vector2 screenPosition, float screenRadius,
                      float scaleDuration, Easing::Function scaleEase, float floatingDuration,
                      Easing::Function floatEase, float sendDuration, Easing::Function sendEase,
                      std::function<void()> onOver);
    // Icons still in the air.
    int FlyingIcons() const { return flying_; }

private:
    // Arguments are taken by value because the routine goes on running after the call that started
    // it has returned.
    engine::Routine Icon(float delay, engine::Vector2 screenPosition, float screenRadius, float scaleDuration,
                         Easing::Function scaleEase, float floatingDuration, Easing::Function floatEase,
                         float sendDuration, Easing::Function sendEase);
    // Credits the amount after the floating time, then waits until no icon is in the air before
    // calling onOver.
    engine::Routine Control(int amount, float floatingDuration, std::function<void()> onOver);
    engine::RectTransform* Parent();
    engine::Vector2 LocalPoint(engine::Vector2 screen);
    void ShowAmount(int value);

    const CurrencyData* currency_ = nullptr;
    Brightwell::Connection valueChanged_;
    // Shared by all grants to this wallet; raised before an icon's routine starts and lowered once
    // when it ends.
    int flying_ = 0;
};

// Builds one wallet per authored meta currency.
class WalletManager final : public engine::Component {
public:
    std::vector<engine::AssetRef<CurrencyData>> currencies;
    // Whatever is placed under it is destroyed in Awake, so it can hold sample wallets for layout
    // work.
    engine::Ref<engine::RectTransform> walletsRoot;
    engine::TemplateRef currencyWalletPrefab;

    template <class V>
    void Fields(V& v) {
        v("currencies", currencies);
        v("walletsRoot", walletsRoot);
        v("currencyWalletPrefab", currencyWalletPrefab);
    }

    void Awake() override;
    void OnDestroy() override;

    // Null before a manager has run Awake and after it has been destroyed.
    static WalletManager* Instance() { return instance.Get(); }
    static CurrencyWallet* GetWallet(const CurrencyData* currency);
    static void ShowWallet(const CurrencyData* currency, bool show);
    static bool IsWalletVisible(const CurrencyData* currency);

    static void ResetState() { instance = nullptr; }

private:
    // Set in Awake, so the manager that woke last is the one in use.
    static inline engine::Ref<WalletManager> instance;
    std::map<const CurrencyData*, engine::Ref<CurrencyWallet>> wallets_;
};

// Where a granted amount starts its flight to the wallet.
class UISendToWallet final : public engine::Component {
public:
    // If unset, the sender's own rectangle is used; the flight starts from its centre.
    engine::Ref<engine::RectTransform> startPosition;
    float floatScreenRadius = 200;
    float scaleDuration = 0.5f;
    float floatDuration = 0.5f;
    // With these defaults a single icon takes about 1.5 s, 0.5 to burst and 1.0 to fly. The last
    // of 100 starts 0.99 s later, so that grant is over after roughly 2.5 s.
    float sendDuration = 1.0f;
    // Caps the icons only, never the amount credited.
    int maxAmount = 100;

    template <class V>
    void Fields(V& v) {
        v("startPosition", startPosition);
        v("floatScreenRadius", floatScreenRadius);
        v("scaleDuration", scaleDuration);
        v("floatDuration", floatDuration);
        v("sendDuration", sendDuration);
        v("maxAmount", maxAmount);
    }

    void Send(const CurrencyData* currency, int amount, std::function<void()> onOver);
};

}  // namespace OrielGames::Internal::MetaSystems
