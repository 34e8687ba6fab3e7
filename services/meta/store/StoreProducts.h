#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "services/meta/store/ProductBase.h"

// The game's own product kinds.
namespace IAPShop {

using OrielGames::Internal::MetaSystems::CurrencyData;
using OrielGames::Internal::MetaSystems::CurrencyProductData;
using OrielGames::Internal::MetaSystems::StoreProductData;

// A pack of gems for the port.
class GemsProduct final : public StoreProductData {
public:
    std::int32_t rewardAmount = 0;
    std::string analyticsKey;

    void Apply(engine::Component* source) override;

    template <class V>
    void Fields(V& v) {
        StoreFields(v);
        v("rewardAmount", rewardAmount);
        v("analyticsKey", analyticsKey);
    }
};

// The pirate skin, worn at once, and a few gems.
class StarterPackProduct final : public StoreProductData {
public:
    static constexpr std::int32_t PIRATE_SKIN_ID = 13;
    static constexpr std::int32_t kGems = 5;

    void Apply(engine::Component* source) override;

    template <class V>
    void Fields(V& v) {
        StoreFields(v);
    }
};

// Three skins; the first of them is worn.
class SkinsPackProduct final : public StoreProductData {
public:
    static constexpr std::array<std::int32_t, 3> SKINS_IDS{12, 14, 15};
    static constexpr std::int32_t SELECT_SKIN_ID = 12;

    void Apply(engine::Component* source) override;

    template <class V>
    void Fields(V& v) {
        StoreFields(v);
    }
};

// An amount of a meta currency.
class CurrencyPackStoreProduct final : public StoreProductData {
public:
    engine::AssetRef<CurrencyData> packCurrency;
    std::int32_t amount = 0;

    void Apply(engine::Component* source) override;

    template <class V>
    void Fields(V& v) {
        StoreFields(v);
        v("packCurrency", packCurrency);
        v("amount", amount);
    }
};

// An amount of reward tickets (a meta currency).
class RewardTicketsStoreProduct final : public StoreProductData {
public:
    engine::AssetRef<CurrencyData> tickets;
    std::int32_t amount = 0;

    void Apply(engine::Component* source) override;

    template <class V>
    void Fields(V& v) {
        StoreFields(v);
        v("tickets", tickets);
        v("amount", amount);
    }
};

// An amount of one meta currency bought with another.
class CurrencyPackCurrencyProduct final : public CurrencyProductData {
public:
    engine::AssetRef<CurrencyData> packCurrency;
    std::int32_t amount = 0;

    void Apply(engine::Component* source) override;

    template <class V>
    void Fields(V& v) {
        CurrencyFields(v);
        v("packCurrency", packCurrency);
        v("amount", amount);
    }
};

}  // namespace IAPShop
