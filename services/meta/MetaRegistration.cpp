/*
 * Ties the type names used in asset files to the C++ types behind them, through one registry for
 * data assets and one for components. Each entry pairs a type with the text that stands for it, so
 * the call has to come before a file naming these types is read. Gallery and parameter types are
 * added by their own functions, called from here.
 */
#include "services/meta/MetaRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "services/meta/DataBank.h"
#include "services/meta/DummyRewardedVideoService.h"
#include "services/meta/KSRewardedVideoService.h"
#include "services/meta/RewardedVideoButton.h"
#include "services/meta/gallery/GalleryParams.h"
#include "services/meta/gallery/MetaParams.h"
#include "services/meta/shop/DayManager.h"
#include "services/meta/shop/WeekManager.h"
#include "services/meta/store/DummyStore.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/store/StoreProducts.h"
#include "services/meta/store/UIStorePurchaseButton.h"
#include "services/meta/subscriptions/Subscriptions.h"
#include "services/meta/wallet/WalletManager.h"

namespace OrielGames::Internal::MetaSystems {

void RegisterMetaSystemsTypes() {
    using engine::DataAssetRegistry;
    // The text is what counts for files: a class can be renamed as long as its text stays, while
    // changing the text cuts off the files that use it.
    DataAssetRegistry::Register<IntScriptableData>("IntScriptableData");
    DataAssetRegistry::Register<BoolScriptableData>("BoolScriptableData");
    DataAssetRegistry::Register<FloatScriptableData>("FloatScriptableData");
    DataAssetRegistry::Register<StringScriptableData>("StringScriptableData");
    DataAssetRegistry::Register<IntScriptableEvent>("IntScriptableEvent");
    // The implementations are registered, not IRewardedVideoService itself: that is abstract, and
    // an asset field picks one of these.
    DataAssetRegistry::Register<KSRewardedVideoService>("KSRewardedVideoService");
    DataAssetRegistry::Register<DummyRewardedVideoService>("DummyRewardedVideoService");
    engine::ComponentRegistry::Register<RewardedVideoButton>("RewardedVideoButton");

    // The meta store, its wallet and subscriptions.
    DataAssetRegistry::Register<MetaServices>("MetaServices");
    DataAssetRegistry::Register<CurrencyData>("CurrencyData");
    DataAssetRegistry::Register<SubscriptionData>("SubscriptionData");
    DataAssetRegistry::Register<RewardVideoProductData>("RewardVideoProductData");
    // The text leaves out the IAPShop namespace, so a type with the same short name elsewhere
    // would need a different text.
    DataAssetRegistry::Register<IAPShop::GemsProduct>("GemsProduct");
    DataAssetRegistry::Register<IAPShop::StarterPackProduct>("StarterPackProduct");
    DataAssetRegistry::Register<IAPShop::SkinsPackProduct>("SkinsPackProduct");
    DataAssetRegistry::Register<IAPShop::CurrencyPackStoreProduct>("CurrencyPackStoreProduct");
    DataAssetRegistry::Register<IAPShop::RewardTicketsStoreProduct>("RewardTicketsStoreProduct");
    DataAssetRegistry::Register<IAPShop::CurrencyPackCurrencyProduct>("CurrencyPackCurrencyProduct");
    // These are components, attached to game objects, so they go to the other registry than the
    // product assets above.
    engine::ComponentRegistry::Register<DummyStore>("DummyStore");
    engine::ComponentRegistry::Register<UIStorePurchaseButton>("UIStorePurchaseButton");
    engine::ComponentRegistry::Register<UIStoreGemsPurchaseButton>("UIStoreGemsPurchaseButton");
    engine::ComponentRegistry::Register<SubscriptionButton>("SubscriptionButton");
    engine::ComponentRegistry::Register<SubscriptionScreen>("SubscriptionScreen");
    engine::ComponentRegistry::Register<WalletManager>("WalletManager");
    engine::ComponentRegistry::Register<CurrencyWallet>("CurrencyWallet");
    engine::ComponentRegistry::Register<UISendToWallet>("UISendToWallet");
    RegisterGalleryTypes();
    RegisterMetaParamsTypes();
    engine::ComponentRegistry::Register<IAPShop::DayManager>("DayManager");
    engine::ComponentRegistry::Register<IAPShop::WeekManager>("WeekManager");
}

}  // namespace OrielGames::Internal::MetaSystems
