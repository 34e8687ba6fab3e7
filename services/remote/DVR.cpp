/*
 * Builds the list of remote variables afresh on each call, from two constants and the shared price
 * table, and passes a key with its default to the kit to read a value. Get searches that list, so
 * even a lookup of an interstitial delay goes through PriceTable and may load the asset. The table
 * pointer is the only state kept between calls.
 */
#include "services/remote/DVR.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/Assets.h"
#include "game/progression/UpgradePricesTable.h"
#include "kits/oriel/OrielKit.h"

namespace Brightwell::HarborFalcon {

namespace {

std::shared_ptr<const UpgradePricesTable> g_table;

std::string KeyOf(std::string_view name) { return UpgradePricesTable::KeyOf(name); }

}  // namespace

std::int32_t DVR::Remote(const std::string& key, std::int32_t defaultValue) {
    return kits::oriel::OrielKit::RemoteConfig().GetInt(key, defaultValue);
}

std::int32_t DVR::FIRST_IS() { return Remote(KeyOf("FIRST_IS"), kDefaultFirstInterstitial); }
std::int32_t DVR::IS_TIMER() { return Remote(KeyOf("IS_TIMER"), kDefaultInterstitialTimer); }

std::int32_t DVR::Get(std::string_view name) {
    // The first match wins: a table entry named "FIRST_IS" would be hidden by the built-in one.
    for (const Variable& v : All())
        if (v.name == name) return Remote(v.key, v.defaultValue);
    engine::Log::ErrorF("[DVR]: There is no remote variable {}", name);
    return 0;
}

std::vector<DVR::Variable> DVR::All() {
    std::vector<Variable> all = {
        {"FIRST_IS", KeyOf("FIRST_IS"), kDefaultFirstInterstitial},
        {"IS_TIMER", KeyOf("IS_TIMER"), kDefaultInterstitialTimer},
    };
    // This copy of the pointer keeps the rows alive while they are read.
    const std::shared_ptr<const UpgradePricesTable> table = PriceTable();
    if (!table) return all;
    for (const UpgradePricesTable::Row& row : table->rows)
        for (const UpgradePricesTable::PriceEntry& e : row.prices)
            all.push_back({e.variable, KeyOf(e.variable), e.price});
    for (const UpgradePricesTable::SpareVariable& s : table->spareVariables)
        all.push_back({s.variable, KeyOf(s.variable), s.price});
    return all;
}

std::shared_ptr<const UpgradePricesTable> DVR::PriceTable() {
    // A failed load leaves the pointer null, so the next call tries again.
    if (!g_table) g_table = engine::Assets::Load<UpgradePricesTable>(kPriceTablePath);
    return g_table;
}

void DVR::SetPriceTable(std::shared_ptr<const UpgradePricesTable> table) { g_table = std::move(table); }

void DVR::ResetState() { g_table.reset(); }

namespace {
const bool kStateRegistered = engine::ProcessState::Register("DVR", &DVR::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
