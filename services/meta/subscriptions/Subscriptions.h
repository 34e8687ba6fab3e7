/*
 * Describes a subscription sold in three periods, together with the buttons and the screen that
 * sell it. The data asset holds the store identifiers and turns store events into its own
 * Initialized and Purchased events. The screen waits for Initialized and then hands the asset to
 * each of its buttons, which do nothing useful before that. From then on the buttons listen to the
 * store themselves.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "framework/core/Event.h"

namespace OrielGames::Internal::MetaSystems {

// Three store identifiers of one subscription; it is active when any of them is. With the local
// store a bought period is recorded as purchased for good.
class SubscriptionData final : public engine::DataAsset {
public:
    std::string weeklySubscriptionId;
    std::string monthlySubscriptionId;
    std::string yearlySubscriptionId;

    // Raised after the purchase listener is in place, so a handler may query the purchase state at
    // once.
    Brightwell::Event<> Initialized;
    Brightwell::Event<> Purchased;

    const std::string& WeeklySubscriptionId() const { return weeklySubscriptionId; }
    const std::string& MonthlySubscriptionId() const { return monthlySubscriptionId; }
    const std::string& YearlySubscriptionId() const { return yearlySubscriptionId; }

    bool IsInitialized() const;
    bool IsPurchased() const;
    bool IsProductIdForSubscription(const std::string& id) const;
    // Waits for the store when it has not started; a second call while waiting does nothing.
    void Initialize();
    bool IsInitializing() const { return _isInitializing; }

    // Hands each authored field to the visitor under its name. A new authored field needs a line
    // here, or the visitor will not see it.
    template <class V>
    void Fields(V& v) {
        v("weeklySubscriptionId", weeklySubscriptionId);
        v("monthlySubscriptionId", monthlySubscriptionId);
        v("yearlySubscriptionId", yearlySubscriptionId);
    }

private:
    void OnStoreInitialised();
    void OnPurchased(const std::string& id);

    bool _isInitializing = false;
    // Kept as members because both listeners capture a plain this.
    Brightwell::Connection storeInitialised_, storePurchased_;
};

// The numbers are written out so that reordering the entries does not change them. A new period
// also needs a case in SubscriptionButton::ProductId and an entry in the name table at the end.
enum class SubscriptionButtonType : std::int32_t { Weekly = 0, Monthly = 1, Yearly = 2 };

// One period's button: its label is the authored text with {0} replaced by the period's price.
class SubscriptionButton final : public engine::Component {
public:
    SubscriptionButtonType type = SubscriptionButtonType::Weekly;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("button", button);
        v("text", text);
    }

    std::string ProductId() const;
    // Must run before the button can buy or show a price: until then there is no data and
    // ProductId is empty.
    void Initialize(SubscriptionData* data);
    // Rebuilds the label from textFormat_ and enables the button unless any period is active; it
    // can be called repeatedly.
    void Refresh();
    void Buy();
    void OnDestroy() override;

private:
    // Borrowed from the screen's asset reference and not owned; null until Initialize.
    SubscriptionData* data_ = nullptr;
    // The authored label with its {0}, kept because the text on screen is overwritten with the
    // price.
    std::string textFormat_;
    int clickId_ = 0;
    Brightwell::Connection initiated_, finished_, succeeded_;
};

// A screen of one subscription's period buttons.
class SubscriptionScreen final : public engine::Component {
public:
    // When set, Awake ends by raising onClosed, even if the store is not ready yet.
    bool closeOnAwake = false;
    engine::AssetRef<SubscriptionData> subscriptionData;
    std::vector<engine::Ref<SubscriptionButton>> buttons;
    std::string privacyPolicyUrl;
    std::string termsAndConditionsUrl;
    engine::UIEvent<> onOpened;
    engine::UIEvent<> onClosed;

    template <class V>
    void Fields(V& v) {
        v("closeOnAwake", closeOnAwake);
        v("subscriptionData", subscriptionData);
        v("buttons", buttons);
        v("privacyPolicyUrl", privacyPolicyUrl);
        v("termsAndConditionsUrl", termsAndConditionsUrl);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void OpenPrivacyPolicy();
    void OpenTermsAndConditions();
    bool IsInitialised() const { return _initialized; }

private:
    void OnDataInitialised();
    // Set once the buttons have been handed their data; Start reads it to avoid a second setup.
    bool _initialized = false;
    Brightwell::Connection dataInitialised_;
};

}  // namespace OrielGames::Internal::MetaSystems

// Stands outside the namespace, hence the fully qualified names.
ENGINE_ENUM_NAMES(OrielGames::Internal::MetaSystems::SubscriptionButtonType,
                  {OrielGames::Internal::MetaSystems::SubscriptionButtonType::Weekly, "Weekly"},
                  {OrielGames::Internal::MetaSystems::SubscriptionButtonType::Monthly, "Monthly"},
                  {OrielGames::Internal::MetaSystems::SubscriptionButtonType::Yearly, "Yearly"})
