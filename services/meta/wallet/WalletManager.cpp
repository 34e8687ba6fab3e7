/*
 * Shows meta currencies as counters and animates grants flying into them. The manager builds a
 * wallet per currency at Awake and finds it again by currency pointer. A sender looks up the
 * wallet and passes it a start point, after which one routine per icon plays the flight while a
 * separate routine credits the amount. The two kinds of routine meet in the count of flying icons,
 * which decides when the caller is told that the grant is over.
 */
#include "services/meta/wallet/WalletManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "services/meta/DataBankSaver.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

// The constant exists for its initialiser, which hands ResetState to the engine during static
// initialisation; that function clears the static instance.
const bool kStateRegistered = engine::ProcessState::Register("WalletManager", &WalletManager::ResetState);

// Middle of the rectangle in screen coordinates: x 100 with width 40 gives 120.
engine::Vector2 Centre(const engine::RectTransform& rect) {
    const engine::Rect r = rect.ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

// --- Wallet ---------------------------------------------------------------------------------

void CurrencyWallet::OnDestroy() { valueChanged_.Disconnect(); }

void CurrencyWallet::ShowAmount(int value) {
    if (engine::Text* t = currencyAmount.Get()) t->SetText(fmt::format("{}", value));
}

void CurrencyWallet::SetCurrency(const CurrencyData* currency) {
    currency_ = currency;
    // Drops the previous currency first, so that its changes no longer reach this counter. A null
    // currency stops here and leaves the old icon and number on display.
    valueChanged_.Disconnect();
    if (!currency) return;
    if (engine::Image* image = currencyImage.Get()) image->SetSprite(currency->icon);
    engine::Ref<CurrencyWallet> self(this);
    valueChanged_ = currency->OnValueChange([self](const int& value) {
        if (CurrencyWallet* w = self.Get()) w->ShowAmount(value);
    });
    // The listener reports later changes only, so the present value has to be written once by
    // hand.
    ShowAmount(currency->Value());
}

engine::RectTransform* CurrencyWallet::Parent() {
    if (engine::RectTransform* p = currencyParent.Get()) return p;
    return GetComponent<engine::RectTransform>();
}

// Converts to the space of the parent under which the icons are created, as their anchored
// positions are set from the result. Without a parent it gives the origin.
engine::Vector2 CurrencyWallet::LocalPoint(engine::Vector2 screen) {
    engine::Vector2 local{0, 0};
    if (engine::RectTransform* parent = Parent()) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local);
    }
    return local;
}

void CurrencyWallet::SendCurrency(int amount, int maxInstances, engine::Vector2 screenPosition, float screenRadius,
                                  float scaleDuration, Easing::Function scaleEase, float floatingDuration,
                                  Easing::Function floatEase, float sendDuration, Easing::Function sendEase,
                                  std::function<void()> onOver) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        // A hidden wallet runs no routines: the grant lands at once.
        if (currency_) currency_->Add(amount);
        if (onOver) onOver();
        return;
    }
    for (int i = 0; i < maxInstances; ++i) {
        // Counted before the routine starts, so Control cannot find zero while icons are still
        // waiting for their delay.
        ++flying_;
        // Icons start 0.01 s apart: the first at once, the hundredth after 0.99 s.
        StartRoutine(Icon(0.01f * static_cast<float>(i), screenPosition, screenRadius, scaleDuration, scaleEase,
                          floatingDuration, floatEase, sendDuration, sendEase));
    }
    StartRoutine(Control(amount, floatingDuration, std::move(onOver)));
}

engine::Routine CurrencyWallet::Control(int amount, float floatingDuration, std::function<void()> onOver) {
    co_await engine::Wait::Seconds(floatingDuration);
    // One credit for the whole grant, while the icons are still on their way.
    if (currency_) currency_->Add(amount);
    engine::Ref<CurrencyWallet> self(this);
    // The null test comes first, so a wallet that is gone ends the wait and its count is not read.
    // The count is shared by overlapping grants, so a callback also waits for the icons of the
    // others.
    auto landed = [self] { return !self || self->flying_ == 0; };
    co_await engine::Wait::Until(landed);
    if (onOver) onOver();
}

engine::Routine CurrencyWallet::Icon(float delay, engine::Vector2 screenPosition, float screenRadius,
                                     float scaleDuration, Easing::Function scaleEase, float floatingDuration,
                                     Easing::Function floatEase, float sendDuration, Easing::Function sendEase) {
    if (delay > 0) co_await engine::Wait::Seconds(delay);
    engine::GameObject* icon =
        currency_ ? engine::Instantiate(currency_->particleGameObject, Parent() ? Parent()->GetTransform() : nullptr)
                  : nullptr;
    engine::RectTransform* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        // Every way out of this routine has to lower the count, or Control would wait for an icon
        // that never lands.
        --flying_;
        co_return;
    }
    engine::Ref<engine::RectTransform> iconRef(rect);
    const engine::Vector2 start = LocalPoint(screenPosition);
    // The random offset is added before the conversion, so the radius is measured on the screen
    // and not in the parent's space.
    const engine::Vector2 floatTo = LocalPoint(screenPosition + engine::Random::InsideUnitCircle() * screenRadius);
    rect->SetAnchoredPosition(start);
    rect->GetTransform()->SetLocalScale(engine::Vector3::Zero());

    // Scale up and float out together, then fly into the counter's icon.
    const float burst = std::max(scaleDuration, floatingDuration);
    for (float t = 0; t < burst && iconRef;) {
        co_await engine::Wait::NextFrame();
        t += engine::Time::DeltaTime();
        // The icon may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (!iconRef) break;
        const float s = scaleDuration > 0 ? scaleEase(std::min(1.0f, t / scaleDuration)) : 1.0f;
        iconRef->GetTransform()->SetLocalScale(engine::Vector3{s, s, s});
        const float f = floatingDuration > 0 ? floatEase(std::min(1.0f, t / floatingDuration)) : 1.0f;
        iconRef->SetAnchoredPosition(Lerp(start, floatTo, f));
    }
    // The flight starts from where the float really ended, so there is no jump between the two
    // phases.
    const engine::Vector2 from = iconRef ? iconRef->AnchoredPosition() : start;
    for (float t = 0; t < sendDuration && iconRef;) {
        co_await engine::Wait::NextFrame();
        t += engine::Time::DeltaTime();
        if (!iconRef) break;
        // Worked out anew each frame, so the icons follow a counter that moves. Without a target
        // icon they stay where they are until the time is up.
        const engine::Vector2 to = currencyIcon ? LocalPoint(Centre(*currencyIcon)) : from;
        iconRef->SetAnchoredPosition(Lerp(from, to, sendEase(std::min(1.0f, t / sendDuration))));
    }
    if (engine::RectTransform* done = iconRef.Get()) {
        if (engine::World* world = done->GetGameObject()->GetWorld()) world->Destroy(done->GetGameObject());
    }
    --flying_;
}

// --- Manager --------------------------------------------------------------------------------

void WalletManager::Awake() {
    instance = this;
    if (engine::RectTransform* root = walletsRoot.Get()) {
        // A list of its own, so destroying the children does not disturb the loop.
        const std::vector<engine::Transform*> children = root->GetTransform()->Children();
        for (engine::Transform* child : children) {
            if (engine::World* world = child->GetGameObject()->GetWorld()) world->Destroy(child->GetGameObject());
        }
    }
    for (const auto& currency : currencies) {
        if (!currency) continue;
        // Comes before the wallet is made, so a currency is registered even if the template turns
        // out to be unusable.
        RegisterForPersistence<int>(*currency);
        engine::GameObject* made = engine::Instantiate(currencyWalletPrefab, GetTransform());
        CurrencyWallet* wallet = made ? made->GetComponent<CurrencyWallet>() : nullptr;
        if (!wallet) {
            engine::Log::ErrorF("The wallet template of {} has no CurrencyWallet", currency->Key());
            continue;
        }
        wallet->SetCurrency(currency.Get());
        // A currency listed twice gets two wallets, but lookups find the later one.
        wallets_[currency.Get()] = wallet;
        // Hidden only after it has been recorded, so ShowWallet can still bring it up later. While
        // it is hidden, grants are credited without any animation.
        if (!currency->showWallet) made->SetActive(false);
    }
}

void WalletManager::OnDestroy() {
    // Clears the reference only if it is still this manager, so a successor that has already taken
    // over stays in place.
    if (instance.Get() == this) instance = nullptr;
}

CurrencyWallet* WalletManager::GetWallet(const CurrencyData* currency) {
    WalletManager* m = instance.Get();
    if (!m) return nullptr;
    auto it = m->wallets_.find(currency);
    // Null both for an unknown currency and for a wallet that has since been destroyed.
    return it == m->wallets_.end() ? nullptr : it->second.Get();
}

void WalletManager::ShowWallet(const CurrencyData* currency, bool show) {
    CurrencyWallet* wallet = GetWallet(currency);
    if (!wallet) {
        engine::Log::WarningF("Cannot find wallet for currency {}", currency ? currency->Key() : std::string());
        return;
    }
    wallet->GetGameObject()->SetActive(show);
}

bool WalletManager::IsWalletVisible(const CurrencyData* currency) {
    CurrencyWallet* wallet = GetWallet(currency);
    if (!wallet) {
        engine::Log::WarningF("Cannot find wallet for currency {}", currency ? currency->Key() : std::string());
        return false;
    }
    // Looks at the whole hierarchy, so it can be false right after ShowWallet(currency, true) if a
    // parent is inactive.
    return wallet->GetGameObject()->ActiveInHierarchy();
}

// --- Sender ---------------------------------------------------------------------------------

void UISendToWallet::Send(const CurrencyData* currency, int amount, std::function<void()> onOver) {
    CurrencyWallet* wallet = WalletManager::GetWallet(currency);
    if (!wallet) {
        engine::Log::ErrorF("Cannot find wallet to send currency of type {}",
                            currency ? currency->Key() : std::string());
        return;
    }
    engine::RectTransform* from = startPosition.Get();
    if (!from) from = GetComponent<engine::RectTransform>();
    const engine::Vector2 point = from ? Centre(*from) : engine::Vector2{0, 0};
    // One icon per unit up to the cap, while the full amount is credited: with a cap of 100, a
    // grant of 250 shows 100 icons and adds 250, and a grant of 5 shows 5.
    wallet->SendCurrency(amount, std::min(amount, maxAmount), point, floatScreenRadius, scaleDuration, &Easing::BackOut,
                         floatDuration, &Easing::BackOut, sendDuration, &Easing::QuadraticOut, std::move(onOver));
}

}  // namespace OrielGames::Internal::MetaSystems
