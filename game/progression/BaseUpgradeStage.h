#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/FieldRule.h"
#include "framework/currencies/Currency.h"
#include "game/progression/UpgradesProgression.h"

namespace Brightwell::HarborFalcon {

// One stage of an upgrade, authored inside the upgrade asset. Stage 0 is the starting state
// and is never bought; buying moves to the next stage.
class BaseUpgradeStage {
public:
    virtual ~BaseUpgradeStage() = default;

    std::int32_t price = 0;
    Currency::Type currencyType = Currency::Type::Money;
    std::int32_t xpAmount = 0;     // experience under the old progression rule
    std::int32_t xpAmountNew = 0;  // and under the new one
    std::string previewSprite;
    bool isPremium = false;  // sold in the premium window instead of a purchase zone
    std::string premiumPreviewSprite;

    std::int32_t Price() const { return price; }
    Currency::Type CurrencyType() const { return currencyType; }
    // Read at each access: the rule can change with the loaded level.
    std::int32_t XPAmount() const { return UpgradesProgression::OldSystem() ? xpAmount : xpAmountNew; }
    const std::string& PreviewSprite() const { return previewSprite; }
    bool IsPremium() const { return isPremium; }
    const std::string& PremiumPreviewSprite() const { return premiumPreviewSprite; }

    void OverrideUpgradePrice(std::int32_t value) { price = value; }

    template <class V>
    void Fields(V& v) {
        // Left out where the price table gives it; a negative one would make the stage free.
        v("price", price, engine::FieldRule::NonNegative);
        v("currencyType", currencyType);
        v("xpAmount", xpAmount);
        v("xpAmountNew", xpAmountNew);
        v("previewSprite", previewSprite);
        v("isPremium", isPremium);
        v("premiumPreviewSprite", premiumPreviewSprite);
    }

protected:
    BaseUpgradeStage() = default;
    BaseUpgradeStage(const BaseUpgradeStage&) = default;
    BaseUpgradeStage& operator=(const BaseUpgradeStage&) = default;
};

}  // namespace Brightwell::HarborFalcon
