#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/Event.h"
#include "services/meta/store/ProductBase.h"
#include "services/meta/store/StoreProducts.h"

namespace OrielGames::Internal::MetaSystems {

// The button of a store product: each tap asks the bridge for one rewarded video at the
// product's advert position; the product is granted once its number of videos has been
// watched (half of them for the starter pack while its discount runs), and a one-time
// product then reads as purchased. A failed video changes nothing.
class UIStorePurchaseButton final : public engine::Component {
public:
    static constexpr const char* kStarterId = "com.tallow.harborfalcon.starterpack";
    static constexpr const char* kCharactersPackId = "com.orielgames.purchases.characterspack";

    // Authored.
    engine::AssetRef<StoreProductData> product;
    engine::Ref<engine::GameObject> purchasedState;
    engine::Ref<engine::GameObject> notPurchasedState;
    engine::Ref<engine::Text> productName;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> discountedPriceText;
    engine::Ref<engine::Text> timeLeftText;
    float discount = 50;
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::GameObject> Glow;
    std::string StarterID = kStarterId;

    template <class V>
    void Fields(V& v) {
        v("product", product);
        v("purchasedState", purchasedState);
        v("notPurchasedState", notPurchasedState);
        v("productName", productName);
        v("priceText", priceText);
        v("discountedPriceText", discountedPriceText);
        v("timeLeftText", timeLeftText);
        v("discount", discount);
        v("line", line);
        v("Glow", Glow);
        v("StarterID", StarterID);
    }

    StoreProductData* Product() const { return product.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Purchase();
    bool StarterState() const;
    void SetAdText();
    void RefreshState();
    void RefreshProduct();
    void OnProductPurchased(const std::string& productId);

    // The time-left text: "{minutes:D2}分 {seconds:D2}秒" of what remains.
    static std::string TimeLeftText(double secondsLeft);

private:
    engine::Routine RefreshSoon();
    void OnVideo(bool success);
    void ShowStarterDecor();

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::GameObject> ad_;
    int clickId_ = 0;
    double timePurchase_ = -1e9;
    Brightwell::Connection initialised_, purchased_;
};

// A gem pack's button: it shows only while the pack's advert is ready when it is enabled, and
// packs can be obtained again and again.
class UIStoreGemsPurchaseButton final : public engine::Component {
public:
    static constexpr const char* kGemPack1 = "com.orielgames.purchases.harborcrown.gempack1";
    static constexpr const char* kGemPack2 = "com.orielgames.purchases.harborcrown.gempack2";
    static constexpr const char* kGemPack3 = "com.orielgames.purchases.harborcrown.gempack3";

    engine::AssetRef<IAPShop::GemsProduct> product;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> priceText;

    template <class V>
    void Fields(V& v) {
        v("product", product);
        v("rewardText", rewardText);
        v("priceText", priceText);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Purchase();
    void SetAdText();
    void RefreshState();
    void RefreshProduct();
    void OnProductPurchased(const std::string& productId);

private:
    void OnVideos(bool success);

    engine::Ref<engine::Button> button_;
    int clickId_ = 0;
    Brightwell::Connection initialised_, purchased_;
};

}  // namespace OrielGames::Internal::MetaSystems
