#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "framework/core/Event.h"
#include "services/meta/DataBank.h"
#include "services/meta/IdentifiedDataAsset.h"
#include "services/meta/store/CurrencyData.h"
#include "services/meta/subscriptions/Subscriptions.h"

namespace OrielGames::Internal::MetaSystems {

class GalleryUnlockableType;
class GalleryUnlockableAsset;

// An extra condition an item must meet before it can be unlocked, with the text and icon the
// gallery shows while it is not met.
class IGalleryUnlockableAssetUnlockCondition : public engine::DataAsset {
public:
    virtual bool UseText() const = 0;
    virtual std::string LockedText() const = 0;
    virtual bool UseIcon() const = 0;
    virtual std::string LockedIcon() const = 0;
    virtual bool CanBeUnlocked() const = 0;
    Brightwell::Event<bool> UnlockedConditionChanged;
};

// Takes the place of the store purchase for an item sold in the store or by subscription.
class IPurchaseCustomAction : public engine::DataAsset {
public:
    virtual void Execute(GalleryUnlockableAsset* asset) = 0;
};

// Anything the meta systems show: a name, a picture and a description.
class MetaItem : public IdentifiedDataAsset {
public:
    std::string displayName;
    std::string icon;  // sprite name
    engine::Color iconColor = engine::Color::White();
    std::string iconMaterial;
    std::string description;

    const std::string& ItemName() const { return displayName; }
    const std::string& ID() const { return InternalID(); }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    engine::Color IconColor() const { return iconColor; }

    virtual void Initialize();
    virtual const char* TypeName() const { return "MetaItem"; }

    template <class V>
    void MetaFields(V& v) {
        IdentityFields(v);
        v("displayName", displayName);
        v("icon", icon);
        v("iconColor", iconColor);
        v("iconMaterial", iconMaterial);
        v("description", description);
    }
};

// An item that is locked until something unlocks it; its state lives in data-bank values under
// the keys it names, so it outlives a restart.
class UnlockableAsset : public MetaItem {
public:
    bool isAlwaysUnlocked = false;
    DataAccessor<int> progression;
    DataAccessor<bool> isUnlocked;
    bool IgnoreAlwaysUnlocked = false;  // not saved

    Brightwell::Event<int> ProgressionChanged;
    Brightwell::Event<bool> UnlockedStatusChanged;

    int Progression() const;
    float ProgressionRatio() const { return static_cast<float>(Progression()) / 100.0f; }
    bool IsUnlocked();

    void Initialize() override;
    // Whether the state changed.
    virtual bool Unlock();
    virtual bool Lock();
    virtual void Reset();

    template <class V>
    void UnlockableFields(V& v) {
        MetaFields(v);
        v("isAlwaysUnlocked", isAlwaysUnlocked);
        v("progression", progression);
        v("isUnlocked", isUnlocked);
    }

protected:
    virtual void RaiseUnlocked() {}
    virtual void RaiseLocked() {}

private:
    Brightwell::Connection progressionWatch_, unlockedWatch_;
};

// A rarity of gallery items: the price of its items, the colour of its title and its place
// among the rarities.
class GalleryUnlockableItemRarity final : public engine::DataAsset {
public:
    std::string label;
    std::int32_t price = 0;
    engine::Color titleColor = engine::Color::White();
    std::int32_t order = 0;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("price", price);
        v("titleColor", titleColor);
        v("order", order);
    }
};

enum class AssetUnlockMode : std::int32_t { Price = 0, RewardVideo = 1, IAP = 2, Subscription = 3, Random = 4 };

// One item of the gallery with the way it is unlocked.
class GalleryUnlockableAsset final : public UnlockableAsset {
public:
    engine::AssetRef<GalleryUnlockableItemRarity> rarity;
    AssetUnlockMode unlockMode = AssetUnlockMode::Price;
    bool isUsingCustomUnlockCondition = false;
    engine::AssetRef<IGalleryUnlockableAssetUnlockCondition> _unlockCondition;
    bool overrideRarityPrice = false;
    std::int32_t price = 0;
    bool priceFromRemoteConfig = false;
    engine::AssetRef<CurrencyData> currency;
    std::int32_t rvCountToUnlock = 3;
    DataAccessor<int> watchedRv;
    bool useCustomPurchaseAction = false;
    engine::AssetRef<IPurchaseCustomAction> _purchaseCustomAction;
    std::string productId;
    bool productIdFromRemoteConfig = false;
    engine::AssetRef<SubscriptionData> subscriptionData;

    // Set when its category starts.
    GalleryUnlockableType* Type = nullptr;

    GalleryUnlockableItemRarity* Rarity() const { return rarity.Get(); }
    CurrencyData* Currency() const { return currency.Get(); }
    std::int32_t Price() const;
    std::string ProductId() const;
    bool CanUnlockByPrice() const { return unlockMode == AssetUnlockMode::Price; }
    bool CanUnlockByRewardVideo() const { return unlockMode == AssetUnlockMode::RewardVideo; }
    bool CanUnlockByIAP() const { return unlockMode == AssetUnlockMode::IAP; }
    bool CanUnlockBySubscription() const { return unlockMode == AssetUnlockMode::Subscription; }
    bool CanUnlockByRandom() const { return unlockMode == AssetUnlockMode::Random; }
    // The extra condition, only when the item uses one.
    IGalleryUnlockableAssetUnlockCondition* UnlockCondition() const {
        return isUsingCustomUnlockCondition ? _unlockCondition.Get() : nullptr;
    }
    // Locked behind its extra condition.
    bool BlockedByCondition() const {
        const IGalleryUnlockableAssetUnlockCondition* condition = UnlockCondition();
        return condition && !condition->CanBeUnlocked();
    }
    IPurchaseCustomAction* PurchaseCustomAction() const {
        return useCustomPurchaseAction ? _purchaseCustomAction.Get() : nullptr;
    }
    // The object name the video placements and selections are keyed on.
    const std::string& ObjectName() const { return Name(); }

    void Initialize() override;
    void Reset() override;
    const char* TypeName() const override { return "GalleryUnlockableAsset"; }

    template <class V>
    void Fields(V& v) {
        UnlockableFields(v);
        v("rarity", rarity);
        v("unlockMode", unlockMode);
        v("isUsingCustomUnlockCondition", isUsingCustomUnlockCondition);
        v("_unlockCondition", _unlockCondition);
        v("overrideRarityPrice", overrideRarityPrice);
        v("price", price);
        v("priceFromRemoteConfig", priceFromRemoteConfig);
        v("currency", currency);
        v("rvCountToUnlock", rvCountToUnlock);
        v("watchedRv", watchedRv);
        v("useCustomPurchaseAction", useCustomPurchaseAction);
        v("_purchaseCustomAction", _purchaseCustomAction);
        v("productId", productId);
        v("productIdFromRemoteConfig", productIdFromRemoteConfig);
        v("subscriptionData", subscriptionData);
    }

protected:
    void RaiseUnlocked() override;
    void RaiseLocked() override;

private:
    void OnWatchCountChanged();
    Brightwell::Connection watchedWatch_;
};

}  // namespace OrielGames::Internal::MetaSystems

ENGINE_ENUM_NAMES(OrielGames::Internal::MetaSystems::AssetUnlockMode,
                  {OrielGames::Internal::MetaSystems::AssetUnlockMode::Price, "Price"},
                  {OrielGames::Internal::MetaSystems::AssetUnlockMode::RewardVideo, "RewardVideo"},
                  {OrielGames::Internal::MetaSystems::AssetUnlockMode::IAP, "IAP"},
                  {OrielGames::Internal::MetaSystems::AssetUnlockMode::Subscription, "Subscription"},
                  {OrielGames::Internal::MetaSystems::AssetUnlockMode::Random, "Random"})
