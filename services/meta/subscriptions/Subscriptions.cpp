/*
 * Ties a subscription to the store and keeps its buttons in step with it. Readiness travels from
 * the store to the data and on to the screen, which then sets up its buttons. A tap goes straight
 * to the store, and the outcome comes back through store events that make the buttons refresh.
 * Whether the subscription is active is asked of the store each time and not remembered here.
 */
#include "services/meta/subscriptions/Subscriptions.h"

#include "bridge/core/CoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/meta/store/MetaServices.h"

namespace OrielGames::Internal::MetaSystems {

bool SubscriptionData::IsInitialized() const {
    IStoreImplementation* store = MetaServices::Store();
    return store && store->IsInitialised();
}

bool SubscriptionData::IsPurchased() const {
    // Until the store is ready the answer is false, even for someone who has subscribed. This
    // check also covers a null store, which is why the pointer below is used without a test.
    if (!IsInitialized()) return false;
    IStoreImplementation* store = MetaServices::Store();
    return store->IsSubscriptionActive(weeklySubscriptionId) || store->IsSubscriptionActive(monthlySubscriptionId) ||
           store->IsSubscriptionActive(yearlySubscriptionId);
}

bool SubscriptionData::IsProductIdForSubscription(const std::string& id) const {
    return id == weeklySubscriptionId || id == monthlySubscriptionId || id == yearlySubscriptionId;
}

void SubscriptionData::Initialize() {
    if (_isInitializing) return;
    IStoreImplementation* store = MetaServices::Store();
    // Returns with _isInitializing still false, so a later call can try again once a store exists.
    if (!store) {
        engine::Log::Error("No store implementation found");
        return;
    }
    if (store->IsInitialised()) {
        OnStoreInitialised();
    } else {
        storeInitialised_ = store->OnInitialised.Connect([this] { OnStoreInitialised(); });
    }
    // As it always was: after an answer at once the flag stays set, so later calls do nothing.
    _isInitializing = true;
}

void SubscriptionData::OnStoreInitialised() {
    if (IStoreImplementation* store = MetaServices::Store()) {
        // Connected before Initialized is raised, so a purchase started by one of its listeners is
        // already being watched.
        storePurchased_ =
            store->OnPurchaseSuccessForProduct.Connect([this](const std::string& id) { OnPurchased(id); });
    }
    Initialized.Raise();
    _isInitializing = false;
}

void SubscriptionData::OnPurchased(const std::string& id) {
    // The identifier is compared first, so purchases of other products cost no store queries.
    // Purchased is raised only if the store also reports a period as active.
    if (IsProductIdForSubscription(id) && IsPurchased()) Purchased.Raise();
}

// --- Buttons --------------------------------------------------------------------------------

std::string SubscriptionButton::ProductId() const {
    if (!data_) return {};
    switch (type) {
        case SubscriptionButtonType::Weekly: return data_->WeeklySubscriptionId();
        case SubscriptionButtonType::Monthly: return data_->MonthlySubscriptionId();
        case SubscriptionButtonType::Yearly: return data_->YearlySubscriptionId();
    }
    // Reached when type holds a number outside the enum; the identifier is then empty, as it is
    // without data.
    return {};
}

void SubscriptionButton::Initialize(SubscriptionData* data) {
    // Taken before Refresh writes to the label, because the written label has the price in place
    // of {0}.
    if (engine::Text* t = text.Get()) textFormat_ = t->GetText();
    data_ = data;
    engine::Button* b = button.Get();
    // clickId_ is 0 while no listener is attached. Without this test a second call would add
    // another listener, and one tap would then ask for two purchases.
    if (b && clickId_ == 0) {
        engine::Ref<SubscriptionButton> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (SubscriptionButton* s = self.Get()) s->Buy();
        });
    }
    if (IStoreImplementation* store = MetaServices::Store()) {
        engine::Ref<SubscriptionButton> self(this);
        // Yields the button only if it still exists and the identifier is one of the
        // subscription's three. It does not compare with the button's own period, so buying the
        // weekly one also disables the monthly and yearly buttons.
        auto mine = [self](const std::string& id) -> SubscriptionButton* {
            SubscriptionButton* s = self.Get();
            return s && s->data_ && s->data_->IsProductIdForSubscription(id) ? s : nullptr;
        };
        initiated_ = store->OnPurchaseInitiatedForProduct.Connect([mine](const std::string& id) {
            if (SubscriptionButton* s = mine(id); s && s->button) s->button->SetInteractable(false);
        });
        finished_ = store->OnPurchaseFinishedForProduct.Connect([mine](const std::string& id) {
            // Refresh undoes the disabling done at initiation, unless a period is now active.
            if (SubscriptionButton* s = mine(id)) s->Refresh();
        });
        succeeded_ = store->OnPurchaseSuccessForProduct.Connect([mine](const std::string& id) {
            if (SubscriptionButton* s = mine(id)) s->Refresh();
        });
    }
    Refresh();
}

void SubscriptionButton::Refresh() {
    // Done before the label is looked up, so a button without a text still follows the purchase
    // state.
    if (engine::Button* b = button.Get()) b->SetInteractable(!(data_ && data_->IsPurchased()));
    engine::Text* t = text.Get();
    if (!t) return;
    IStoreImplementation* store = MetaServices::Store();
    const std::string price = store ? store->GetProductPriceString(ProductId()) : std::string();
    std::string label = textFormat_;
    // Only the first {0} is replaced, and its three characters give way to the price: "{0} a week"
    // with a price of "$4.99" becomes "$4.99 a week".
    if (const auto at = label.find("{0}"); at != std::string::npos) label.replace(at, 3, price);
    t->SetText(label);
}

void SubscriptionButton::Buy() {
    if (IStoreImplementation* store = MetaServices::Store()) store->PurchaseProduct(ProductId());
}

void SubscriptionButton::OnDestroy() {
    if (engine::Button* b = button.Get(); b && clickId_) b->onClick.RemoveListener(clickId_);
    initiated_.Disconnect();
    finished_.Disconnect();
    succeeded_.Disconnect();
}

// --- Screen ---------------------------------------------------------------------------------

void SubscriptionScreen::Awake() {
    _initialized = false;
    if (SubscriptionData* data = subscriptionData.Get()) {
        if (data->IsInitialized()) {
            OnDataInitialised();
        } else {
            // Connected before Initialize is called, so that an Initialized raised during that
            // call is not missed.
            dataInitialised_ = data->Initialized.Connect([this] { OnDataInitialised(); });
            data->Initialize();
        }
    }
    if (closeOnAwake) onClosed.Invoke();
}

void SubscriptionScreen::Start() {
    SubscriptionData* data = subscriptionData.Get();
    // Catches a store that became ready after Awake without the event reaching this screen;
    // _initialized keeps the buttons from being set up twice.
    if (!_initialized && data && data->IsInitialized()) OnDataInitialised();
}

void SubscriptionScreen::OnDataInitialised() {
    dataInitialised_.Disconnect();
    for (auto& b : buttons) {
        if (SubscriptionButton* button = b.Get()) button->Initialize(subscriptionData.Get());
    }
    _initialized = true;
}

void SubscriptionScreen::Open() {
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    onOpened.Invoke();
}

// The object stays active here; hiding it is left to the listeners of onClosed.
void SubscriptionScreen::Close() { onClosed.Invoke(); }

namespace {
// The legal pages go to the browser only over an encrypted connection.
void OpenSecurePage(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        engine::Log::ErrorF("Not opened (not an https address): {}", url);
        return;
    }
    Kp::CoreManager::Instance()->OpenUrl(url);
}
}  // namespace

void SubscriptionScreen::OpenPrivacyPolicy() { OpenSecurePage(privacyPolicyUrl); }
void SubscriptionScreen::OpenTermsAndConditions() { OpenSecurePage(termsAndConditionsUrl); }

// The listener holds a plain this, so it must not stay connected once the screen is gone.
void SubscriptionScreen::OnDestroy() { dataInitialised_.Disconnect(); }

}  // namespace OrielGames::Internal::MetaSystems
