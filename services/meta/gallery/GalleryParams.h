#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "framework/core/Event.h"
#include "services/meta/DataBank.h"
#include "services/meta/gallery/GalleryItems.h"
#include "services/meta/store/CurrencyData.h"

namespace OrielGames::Internal::MetaSystems {

// Where the gallery may take its random-unlock costs, prices and product ids from.
class IGalleryRemoteConfig : public engine::DataAsset {
public:
    virtual std::int32_t GetRandomUnlockInitialCost(const GalleryUnlockableType& type,
                                                    const GalleryUnlockableItemRarity& rarity) = 0;
    virtual std::int32_t GetRandomUnlockStep(const GalleryUnlockableType& type,
                                             const GalleryUnlockableItemRarity& rarity) = 0;
    virtual std::int32_t GetAssetCost(const GalleryUnlockableAsset& asset, std::int32_t defaultPrice) = 0;
    virtual std::string GetAssetProductId(const GalleryUnlockableAsset& asset, const std::string& defaultId) = 0;
};

// The authored values, unchanged.
class DummyGalleryRemoteConfig final : public IGalleryRemoteConfig {
public:
    std::int32_t GetRandomUnlockInitialCost(const GalleryUnlockableType& type,
                                            const GalleryUnlockableItemRarity& rarity) override;
    std::int32_t GetRandomUnlockStep(const GalleryUnlockableType& type,
                                     const GalleryUnlockableItemRarity& rarity) override;
    std::int32_t GetAssetCost(const GalleryUnlockableAsset&, std::int32_t defaultPrice) override {
        return defaultPrice;
    }
    std::string GetAssetProductId(const GalleryUnlockableAsset&, const std::string& defaultId) override {
        return defaultId;
    }

    template <class V>
    void Fields(V&) {}
};

// The random unlock of one rarity in a category: its currency, and a cost that starts at
// `startCost` and grows by `step` after each use.
struct RandomUnlockData {
    engine::AssetRef<GalleryUnlockableItemRarity> rarity;
    engine::AssetRef<CurrencyData> currency;
    bool useRemoteConfig = true;
    std::int32_t startCost = 100;
    std::int32_t step = 100;

    template <class V>
    void Fields(V& v) {
        v("rarity", rarity);
        v("currency", currency);
        v("useRemoteConfig", useRemoteConfig);
        v("startCost", startCost);
        v("step", step);
    }
};

using GalleryItemFilter = std::function<bool(const GalleryUnlockableAsset&)>;

// The order of the items on a gallery page: price items first, the always-unlocked ones ahead
// of the others; then the other ways of unlocking, each way together, fewer videos first. A
// strict weak ordering, for a stable sort that keeps the authored order among equals.
bool GalleryItemOrder(const GalleryUnlockableAsset& a, const GalleryUnlockableAsset& b);

// A category of the gallery with its items and random unlocks.
class GalleryUnlockableType final : public engine::DataAsset {
public:
    std::string label;
    engine::Color labelColor = engine::Color::White();
    bool showLabel = true;
    std::string icon;
    engine::Color iconColor = engine::Color::White();
    bool showIcon = true;
    std::vector<engine::AssetRef<GalleryUnlockableAsset>> unlockableAssets;
    std::vector<RandomUnlockData> randomUnlocks;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("labelColor", labelColor);
        v("showLabel", showLabel);
        v("icon", icon);
        v("iconColor", iconColor);
        v("showIcon", showIcon);
        v("unlockableAssets", unlockableAssets);
        v("randomUnlocks", randomUnlocks);
    }

    void Initialize();
    void Reset();
    void UnlockAll();

    std::vector<GalleryUnlockableAsset*> Items() const;
    int GetIndex(const GalleryUnlockableAsset* asset) const;
    std::vector<GalleryUnlockableAsset*> GetUnlockablesByRarity(const GalleryUnlockableItemRarity* rarity) const;
    std::vector<GalleryUnlockableAsset*> GetLockedItems(const GalleryItemFilter& filter = {}) const;
    std::vector<GalleryUnlockableAsset*> GetLockedItems(const GalleryUnlockableItemRarity* rarity,
                                                        const GalleryItemFilter& filter = {}) const;
    // Uniformly among the items that pass (all without a filter); null when none does.
    GalleryUnlockableAsset* GetRandom(const GalleryItemFilter& filter = {}) const;
    bool IsCategoryAllUnlocked() const;
    bool IsCategoryAllUnlocked(const GalleryUnlockableItemRarity* rarity, const GalleryItemFilter& filter = {}) const;

    const RandomUnlockData* GetRandomUnlock(const GalleryUnlockableItemRarity* rarity) const;
    // The saved cost of the rarity's random unlock; null when the category has none for it.
    const DataAccessor<int>* GetRandomUnlockCost(const GalleryUnlockableItemRarity* rarity) const;
    std::int32_t GetRandomUnlockInitialCost(const GalleryUnlockableItemRarity* rarity) const;
    std::int32_t GetRandomUnlockStep(const GalleryUnlockableItemRarity* rarity) const;
    // After a random unlock: the cost grows by the step.
    void RaiseRandomUnlockCost(const GalleryUnlockableItemRarity* rarity);

private:
    std::map<const GalleryUnlockableItemRarity*, DataAccessor<int>> unlockRandomCost_;
};

// The gallery's configuration: rarities, categories and the events of unlocks.
class GalleryParams final : public engine::DataAsset {
public:
    static constexpr const char* kResourcePath = "MetaSystems/gallery/Gallery Params.json";

    engine::AssetRef<IGalleryRemoteConfig> remoteConfig;
    std::vector<engine::AssetRef<GalleryUnlockableItemRarity>> rarities;
    std::vector<engine::AssetRef<GalleryUnlockableType>> unlockableTypes;

    Brightwell::Event<GalleryUnlockableAsset*> onItemUnlocked;
    Brightwell::Event<GalleryUnlockableAsset*> onItemLocked;

    template <class V>
    void Fields(V& v) {
        v("remoteConfig", remoteConfig);
        v("rarities", rarities);
        v("unlockableTypes", unlockableTypes);
    }

    static GalleryParams* Instance() { return instance_; }
    IGalleryRemoteConfig* RemoteConfig() const { return remoteConfig.Get(); }
    std::vector<GalleryUnlockableItemRarity*> Rarities() const;
    std::vector<GalleryUnlockableType*> UnlockableTypes() const;
    std::vector<GalleryUnlockableAsset*> Unlockables() const;

    void Initialize();
    void Reset();
    void UnlockAll();

    static void ResetState() { instance_ = nullptr; }

private:
    static inline GalleryParams* instance_ = nullptr;
};

// Pays for what the gallery screen unlocked: a bought item's price, a random unlock's cost.
// The screen only checks that the player can afford it; the deduction comes here, after the
// unlock.
class GalleryListener final : public engine::Component {
public:
    template <class V>
    void Fields(V&) {}

    void OnGalleryOpened(Brightwell::Event<GalleryUnlockableAsset*, CurrencyData*, std::int32_t>& randomUnlocked);
    void OnGalleryClosed();
    void OnItemBought(GalleryUnlockableAsset* asset);
    void OnGalleryItemRandomUnlocked(GalleryUnlockableAsset* asset, CurrencyData* currency, std::int32_t cost);
    void OnDestroy() override { randomUnlocked_.Disconnect(); }

private:
    Brightwell::Connection randomUnlocked_;
};

void RegisterGalleryTypes();

}  // namespace OrielGames::Internal::MetaSystems
