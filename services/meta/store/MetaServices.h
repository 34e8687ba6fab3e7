#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "services/meta/IRewardedVideoService.h"
#include "services/meta/store/IStoreImplementation.h"
#include "services/meta/store/ProductBase.h"

namespace OrielGames::Internal::MetaSystems {

class SubscriptionData;

struct MetaStoreService {
    bool useDifferentStoreImplementationForEditor = false;  // carried as data only
    std::vector<engine::AssetRef<StoreProductData>> products;
    std::vector<engine::AssetRef<SubscriptionData>> subscriptions;
    bool initializeStoreWithServices = true;

    const std::vector<engine::AssetRef<StoreProductData>>& Products() const { return products; }
    const std::vector<engine::AssetRef<SubscriptionData>>& Subscriptions() const { return subscriptions; }
    bool InitializeStoreWithServices() const { return initializeStoreWithServices; }
    // The store held by the bridge's persistent manager; null without one.
    IStoreImplementation* Store() const;

    template <class V>
    void Fields(V& v) {
        v("useDifferentStoreImplementationForEditor", useDifferentStoreImplementationForEditor);
        v("products", products);
        v("subscriptions", subscriptions);
        v("initializeStoreWithServices", initializeStoreWithServices);
    }
};

struct MetaRewardVideoService {
    engine::AssetRef<IRewardedVideoService> _rewardedVideoService;
    IRewardedVideoService* RewardedVideo() const { return _rewardedVideoService.Get(); }

    template <class V>
    void Fields(V& v) {
        v("rewardedVideoService", _rewardedVideoService);
    }
};

// The meta systems' services, one data asset at a fixed path, loaded on first use.
class MetaServices final : public engine::DataAsset {
public:
    static constexpr const char* kResourcePath = "MetaSystems/Meta Services.json";

    MetaStoreService storeService;
    MetaRewardVideoService rewardVideoService;

    static MetaServices* Instance();
    static MetaStoreService* StoreService();
    static MetaRewardVideoService* RewardVideoService();
    // The store in use, or null.
    static IStoreImplementation* Store();

    // At application start: forgets the loaded asset.
    static void ResetInstance();
    // Once the first scene is up: subscriptions, the restore handler and the store's start.
    static void Init();
    void Initialize();

    // Applies again, without a source, every listed product that reads as purchased.
    static void OnStoreProductsRestored(const std::vector<std::string>& productIds);

    template <class V>
    void Fields(V& v) {
        v("storeService", storeService);
        v("rewardVideoService", rewardVideoService);
    }
};

}  // namespace OrielGames::Internal::MetaSystems
