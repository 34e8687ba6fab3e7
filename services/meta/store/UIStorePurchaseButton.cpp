/*
 * Runs two kinds of purchase button on which rewarded videos stand in for payment. A click opens
 * an advert, its callback counts the video, and once enough are watched OnProductPurchased()
 * applies the product and refreshes the button. Store events reach the same methods through
 * ListenToStore(), called from Awake(). The watched count lives in the stored preferences, not in
 * the button, so it outlasts both. The first kind also handles the starter discount, which halves
 * the videos needed and shows a countdown.
 */
#include "services/meta/store/UIStorePurchaseButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "bridge/kptool/AdManager.h"
#include "bridge/kptool/TJ.h"
#include "bridge/panels/VideoIcons.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "services/meta/store/DummyStore.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/store/StarterDiscount.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// Both buttons follow the store's start and its purchase events for their product.
template <class Button>
void ListenToStore(Button* self, Brightwell::Connection& initialised, Brightwell::Connection& purchased) {
    // Looked up just once, from Awake(): a button that wakes without a store gets no store events
    // later.
    IStoreImplementation* store = MetaServices::Store();
    if (!store) return;
    // The callbacks hold a Ref instead of the bare pointer and check it on each call, since the
    // button may be gone by the time an event fires.
    engine::Ref<Button> ref(self);
    initialised = store->OnInitialised.Connect([ref] {
        if (Button* b = ref.Get()) {
            b->RefreshProduct();
            b->RefreshState();
        }
    });
    purchased = store->OnPurchaseSuccessForProduct.Connect([ref](const std::string& id) {
        if (Button* b = ref.Get()) b->OnProductPurchased(id);
    });
    // A store that has already started may have raised OnInitialised before this button connected,
    // so the refresh is done here directly.
    if (store->IsInitialised()) {
        self->RefreshProduct();
        self->RefreshState();
    }
}

}  // namespace

std::string UIStorePurchaseButton::TimeLeftText(double secondsLeft) {
    // An end in the past counts as 0, and fractions of a second are cut off: 1799.9 gives 29
    // minutes 59 seconds.
    const auto total = static_cast<long long>(std::max(0.0, secondsLeft));
    return fmt::format("{:02}分 {:02}秒", (total / 60) % 60, total % 60);
}

void UIStorePurchaseButton::Awake() {
    button_ = GetComponent<engine::Button>();
    if (engine::Button* b = button_.Get()) {
        engine::Ref<UIStorePurchaseButton> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (UIStorePurchaseButton* p = self.Get()) p->Purchase();
        });
    }
    ListenToStore(this, initialised_, purchased_);
    // The icon is found by its name; without a child called "Ad" the button works on and
    // RefreshState() leaves the icon out.
    if (engine::Transform* icon = GetTransform()->Find("Ad")) ad_ = icon->GetGameObject();
}

void UIStorePurchaseButton::OnEnable() { StartRoutine(RefreshSoon()); }

engine::Routine UIStorePurchaseButton::RefreshSoon() {
    co_await engine::Wait::Seconds(0.2);
    SetAdText();
    RefreshState();
}

void UIStorePurchaseButton::OnDestroy() {
    if (engine::Button* b = button_.Get()) b->onClick.RemoveListener(clickId_);
    initialised_.Disconnect();
    purchased_.Disconnect();
}

bool UIStorePurchaseButton::StarterState() const {
    const StoreProductData* p = product.Get();
    // All conditions must hold: this is the starter product, its discount still runs and it has
    // not been bought. The answer changes by itself when the time runs out, so callers ask again
    // each time.
    return p && StarterID == p->ProductId() && StarterDiscount::StarterDiscounts() && !p->IsPurchased();
}

void UIStorePurchaseButton::ShowStarterDecor() {
    const bool starter = StarterState();
    Show(line, starter);
    Show(Glow, starter);
    if (engine::Text* t = timeLeftText.Get()) {
        // The parent is switched, not just the text, so whatever surrounds the countdown appears
        // and vanishes with it.
        if (engine::Transform* parent = t->GetTransform()->Parent()) parent->GetGameObject()->SetActive(starter);
        t->SetText(TimeLeftText(StarterDiscount::StarterTimeNow().SecondsSince(Brightwell::DateTime::Now())));
    }
}

void UIStorePurchaseButton::Update() {
    const double now = engine::Time::TimeAsDouble();
    // Limits the work below, which reads stored values and rebuilds texts, to once a second. That
    // is enough for a countdown in whole seconds and also notices the end of the discount.
    if (now - timePurchase_ < 1.0) return;
    ShowStarterDecor();
    SetAdText();
    timePurchase_ = now;
}

void UIStorePurchaseButton::SetAdText() {
    const StoreProductData* p = product.Get();
    if (!p) return;
    if (p->MaxAd() < 2) {
        SetText(priceText, "购买");
        return;
    }
    const bool starter = StarterState();
    // With MaxAd() 10 and 2 videos watched, the usual text has (2/10) on its second line. Under
    // the starter discount (2/10) stays on the first line and (0/5) follows below.
    SetText(priceText,
            fmt::format("购买{}({}/{}){}{}", starter ? "" : "\n", p->LocaAd(), p->MaxAd(), starter ? "\n" : "",
                        starter ? fmt::format("(0/{})", p->MaxAd() / 2) : std::string()));
}

void UIStorePurchaseButton::Purchase() {
    StoreProductData* p = product.Get();
    if (!p) return;
    engine::Ref<UIStorePurchaseButton> self(this);
    KPTOOL::AdManager::Instance().OpenAd(p->AdName(), [self](bool success) {
        if (UIStorePurchaseButton* b = self.Get()) b->OnVideo(success);
    });
}

// A failed video changes nothing. The product is read again here, since time has passed since the
// click.
void UIStorePurchaseButton::OnVideo(bool success) {
    StoreProductData* p = product.Get();
    if (!success || !p) return;
    const std::string id = p->ProductId();
    if (p->MaxAd() < 2) {
        OnProductPurchased(id);
        return;
    }
    const std::int32_t count = p->LocaAd() + 1;
    // Stored before the threshold is checked, so progress is kept when more videos are needed.
    p->SetLocaAd(count);
    // Half of MaxAd() is rounded down: 10 needs 5 videos, 5 needs 2. The comparison is "at least"
    // because the count can already be past half when the discount begins: with 6 of 10 watched,
    // the next video completes the pack.
    const std::int32_t threshold = StarterState() ? p->MaxAd() / 2 : p->MaxAd();
    if (count >= threshold) {
        OnProductPurchased(id);
        p->SetLocaAd(0);
        // Comes after OnProductPurchased(), whose own refresh still saw the product as not
        // purchased; the RefreshState() below shows the final state.
        MarkProductPurchased(id);
    }
    SetAdText();
    RefreshState();
    if (id == kStarterId) TJ::Self_Store_Starter(p->LocaAd());
    if (id == kCharactersPackId) TJ::Self_Store_Harbor(p->LocaAd());
}

void UIStorePurchaseButton::OnProductPurchased(const std::string& productId) {
    StoreProductData* p = product.Get();
    // The store announces purchases of all products to each listening button, so other identifiers
    // are dropped here.
    if (!p || p->ProductId() != productId) return;
    // The button passes itself as the source, so a wallet sender on its object can carry the
    // currency.
    p->Apply(this);
    RefreshState();
}

void UIStorePurchaseButton::RefreshState() {
    const StoreProductData* p = product.Get();
    const bool purchased = p && p->IsPurchased();
    Show(purchasedState, purchased);
    Show(notPurchasedState, !purchased);
    const KPTOOL::IsAdVidieoManager* manager = KPTOOL::IsAdVidieoManager::Instance();
    // Without a manager, or with its IsSwitch() false, the icon keeps the state it had.
    if (ad_ && manager && manager->IsSwitch()) Show(ad_, !purchased);
    if (engine::Button* b = button_.Get()) b->SetInteractable(!purchased);
}

void UIStorePurchaseButton::RefreshProduct() {
    const StoreProductData* p = product.Get();
    SetText(productName, p ? p->ProductName() : std::string());
    // Without a store the price text is empty, holds no number and so yields an empty label.
    SetText(discountedPriceText,
            p ? GetOriginalPriceString(discount, p->ProductPrice(), p->ProductPriceString()) : std::string());
}

// --- Gem packs ------------------------------------------------------------------------------

void UIStoreGemsPurchaseButton::Awake() {
    button_ = GetComponent<engine::Button>();
    if (engine::Button* b = button_.Get()) {
        engine::Ref<UIStoreGemsPurchaseButton> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (UIStoreGemsPurchaseButton* p = self.Get()) p->Purchase();
        });
    }
    ListenToStore(this, initialised_, purchased_);
}

void UIStoreGemsPurchaseButton::OnEnable() {
    SetAdText();
    const IAPShop::GemsProduct* p = product.Get();
    // The button hides itself when it has no product or no advert is ready for its position. The
    // check is made on enabling, not continuously.
    GetGameObject()->SetActive(p && KPTOOL::AdManager::Instance().IsAdReady(p->AdName()));
}

void UIStoreGemsPurchaseButton::OnDestroy() {
    if (engine::Button* b = button_.Get()) b->onClick.RemoveListener(clickId_);
    initialised_.Disconnect();
    purchased_.Disconnect();
}

void UIStoreGemsPurchaseButton::SetAdText() {
    const IAPShop::GemsProduct* p = product.Get();
    if (!p) return;
    SetText(priceText, p->MaxAd() < 2 ? std::string("购买") : fmt::format("购买({}/{})", p->LocaAd(), p->MaxAd()));
}

void UIStoreGemsPurchaseButton::Purchase() {
    IAPShop::GemsProduct* p = product.Get();
    if (!p) return;
    engine::Ref<UIStoreGemsPurchaseButton> self(this);
    if (p->MaxAd() > 1) {
        KPTOOL::AdManager::Instance().OpenAd(p->AdName(), [self](bool success) {
            if (UIStoreGemsPurchaseButton* b = self.Get()) b->OnVideos(success);
        });
        return;
    }
    // Copied for the callback, so the identifier from the click is the one compared later. If the
    // button shows another product by then, OnProductPurchased() grants nothing.
    const std::string id = p->ProductId();
    KPTOOL::AdManager::Instance().OpenAd(p->AdName(), [self, id](bool success) {
        if (UIStoreGemsPurchaseButton* b = self.Get(); b && success) b->OnProductPurchased(id);
    });
    if (id == kGemPack1) TJ::Self_Store_Gem3(p->LocaAd());
}

void UIStoreGemsPurchaseButton::OnVideos(bool success) {
    IAPShop::GemsProduct* p = product.Get();
    if (!success || !p) return;
    const std::int32_t count = p->LocaAd() + 1;
    p->SetLocaAd(count);
    // Reported before the reset below, so the last video of a pack is sent with its full number,
    // not 0.
    if (p->ProductId() == kGemPack2) TJ::Self_Store_Gem8(count);
    if (p->ProductId() == kGemPack3) TJ::Self_Store_Gem16(count);
    if (count >= p->MaxAd()) {
        OnProductPurchased(p->ProductId());
        // Gem packs are not marked as purchased here. With the count back at 0, the same pack can
        // be earned again from the start.
        p->SetLocaAd(0);
    }
    SetAdText();
}

void UIStoreGemsPurchaseButton::OnProductPurchased(const std::string& productId) {
    IAPShop::GemsProduct* p = product.Get();
    if (!p || p->ProductId() != productId) return;
    p->Apply(this);
    RefreshState();
}

void UIStoreGemsPurchaseButton::RefreshState() {
    const IAPShop::GemsProduct* p = product.Get();
    // A missing product disables the button, unlike UIStorePurchaseButton, which stays clickable
    // without one.
    if (engine::Button* b = button_.Get()) b->SetInteractable(p && !p->IsPurchased() && p->CanBeBought());
}

void UIStoreGemsPurchaseButton::RefreshProduct() {
    const IAPShop::GemsProduct* p = product.Get();
    SetText(rewardText, p ? fmt::format("{}", p->rewardAmount) : std::string());
}

}  // namespace OrielGames::Internal::MetaSystems
