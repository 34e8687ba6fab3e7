#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldRule.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// The money prices of the location upgrade stages, written once: the registry gives them to
// the stages at start-up, and the remote price test reads its variables' keys and built-in
// defaults from the same rows, so the authored prices and the remote defaults cannot drift.
//
// A row names an upgrade, the length of its price array, and the stages whose price is a
// remote variable. Every other index of the array is 0: that stage is free (stage 0 is never
// bought anyway).
class UpgradePricesTable final : public engine::DataAsset {
public:
    static constexpr std::string_view KEY_PREFIX = "I_";
    // No upgrade has nearly this many stages; a longer row is a data error.
    static constexpr std::int32_t MAX_LENGTH = 64;

    struct PriceEntry {
        std::int32_t index = 0;
        std::string variable;    // the remote variable's name; its key is "I_" + the name
        std::int32_t price = 0;  // the variable's built-in default

        template <class V>
        void Fields(V& v) {
            v("index", index, engine::FieldRule::Required | engine::FieldRule::NonNegative);
            v("variable", variable, engine::FieldRule::Required);
            v("price", price, engine::FieldRule::Required | engine::FieldRule::NonNegative);
        }
    };

    struct Row {
        HarborFalcon::UpgradeType upgradeType = HarborFalcon::UpgradeType::None;
        std::int32_t length = 0;
        std::vector<PriceEntry> prices;

        template <class V>
        void Fields(V& v) {
            v("upgradeType", upgradeType, engine::FieldRule::Required);
            v("length", length, engine::FieldRule::Required | engine::FieldRule::NonNegative);
            v("prices", prices, engine::FieldRule::Required);
        }
    };

    // A remote variable that exists with its default but prices nothing.
    struct SpareVariable {
        std::string variable;
        std::int32_t price = 0;

        template <class V>
        void Fields(V& v) {
            v("variable", variable, engine::FieldRule::Required);
            v("price", price, engine::FieldRule::Required | engine::FieldRule::NonNegative);
        }
    };

    // In the order the remote price test applies them: world 1, then world 2.
    std::vector<Row> rows;
    std::vector<SpareVariable> spareVariables;

    // "I_" + the variable's name.
    static std::string KeyOf(std::string_view variable);

    // The price array of a row: `length` entries, 0 but at the listed indices, where
    // `value(key, default)` answers (the remote value, or the default). A length outside
    // 0..64 or an index outside the array is logged and left out.
    static std::vector<std::int32_t> BuildPrices(
        const Row& row, const std::function<std::int32_t(const std::string& key, std::int32_t defaultValue)>& value);
    // The same with every variable at its default.
    static std::vector<std::int32_t> DefaultPrices(const Row& row);

    template <class V>
    void Fields(V& v) {
        v("rows", rows, engine::FieldRule::Required);
        v("spareVariables", spareVariables);
    }
};

}  // namespace Brightwell::HarborFalcon
