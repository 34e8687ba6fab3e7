/*
 * Keeps the process-wide table through which an upgrade is found by its type. Start-up stores the
 * database, hands the default prices to its assets, binds each asset to a save record and files
 * the first usable one of each type. Lookups read that table, while the lists walk the database
 * itself. Developer operations write levels straight into the bound records.
 */
#include "game/progression/UpgradesController.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/save/SaveController.h"
#include "framework/save/StringHash.h"
#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/IMultiChoiceUpgrade.h"
#include "game/progression/MultiChoiceUpgradeSavableObject.h"

namespace Brightwell::HarborFalcon {

namespace {

// Owns the database whose assets the map below points to with raw pointers, so the two are
// replaced and cleared together.
std::shared_ptr<UpgradesDatabase> g_database;
std::map<UpgradeType, BaseUpgrade*> g_activeUpgradesLink;

const std::vector<engine::AssetRef<BaseUpgrade>>& NoUpgrades() {
    static const std::vector<engine::AssetRef<BaseUpgrade>> empty;
    return empty;
}

// The record of the kind the upgrade needs. A plain record left under a multi-choice upgrade's
// name (the upgrade changed kind) is bound as it is: the level survives, the choices start
// empty.
std::shared_ptr<UpgradeSavableObject> RecordFor(const BaseUpgrade& upgrade, const std::string& name) {
    if (dynamic_cast<const IMultiChoiceUpgrade*>(&upgrade)) {
        try {
            return SaveController::GetSaveObject<MultiChoiceUpgradeSavableObject>(name);
        } catch (const SaveObjectTypeError&) {
            // After the log, control leaves the if and asks for the plain kind under the same
            // name.
            engine::Log::ErrorF("[Perks]: The save record of {} is not a multi-choice record; its choices are lost.",
                                engine::EnumToString(upgrade.upgradeType));
        }
    }
    try {
        return SaveController::GetSaveObject<UpgradeSavableObject>(name);
    } catch (const SaveObjectTypeError&) {
        // Null goes back to the caller, so one unusable record does not stop start-up.
        engine::Log::ErrorF("[Perks]: The save record {} holds no upgrade level; {} stays unbound.", name,
                            engine::EnumToString(upgrade.upgradeType));
        return nullptr;
    }
}

}  // namespace

void UpgradesController::Initialise() {
    Initialise(upgradesDatabase.Shared());
    UpgradesFloatingText::Initialise(floatingTextSettings.Shared());
}

void UpgradesController::Initialise(std::shared_ptr<UpgradesDatabase> database) {
    g_database = std::move(database);
    // Cleared before the null check, so a start without a database leaves an empty table and no
    // pointers from the previous one.
    g_activeUpgradesLink.clear();
    if (!g_database) {
        engine::Log::Error("[Perks]: Upgrades database is missing!");
        return;
    }
    ApplyPriceTable(*g_database);
    for (const engine::AssetRef<BaseUpgrade>& ref : g_database->upgrades) {
        BaseUpgrade* upgrade = ref.Get();
        if (!upgrade) {
            engine::Log::Error("[Perks]: The upgrades database has an empty entry!");
            continue;
        }
        // Binding comes before Initialise and also reaches entries skipped below: a second asset
        // of a type gets the same save name.
        upgrade->SetSave(RecordFor(*upgrade, SaveName(upgrade->upgradeType)));
        if (g_activeUpgradesLink.count(upgrade->upgradeType)) continue;  // the first of a type wins
        // An asset without stages does not claim its type, so a later one that has stages can
        // still be registered.
        if (upgrade->UpgradesCount() == 0) {
            engine::Log::ErrorF("[Perks]: Upgrade {} has no stages!", engine::EnumToString(upgrade->upgradeType));
            continue;
        }
        upgrade->Initialise();
        g_activeUpgradesLink.emplace(upgrade->upgradeType, upgrade);
    }
}

void UpgradesController::ApplyPriceTable(UpgradesDatabase& database) {
    const UpgradePricesTable* table = database.PriceTable();
    if (!table) return;
    for (const UpgradePricesTable::Row& row : table->rows) {
        const std::vector<std::int32_t> prices = UpgradePricesTable::DefaultPrices(row);
        // Searches the database list because the table is still empty; duplicates of a type get
        // the prices too.
        for (const engine::AssetRef<BaseUpgrade>& ref : database.upgrades)
            if (BaseUpgrade* u = ref.Get(); u && u->upgradeType == row.upgradeType) u->SetNTestingUpgradesConst(prices);
    }
}

// The hash comes from the member's name, not its number: renaming a member detaches its existing
// saves, renumbering does not.
std::string UpgradesController::SaveName(UpgradeType type) {
    return std::string(SAVE_UNIQUE_IDENTIFIER) + std::to_string(GetLegacyHash(engine::EnumToString(type)));
}

BaseUpgrade* UpgradesController::FindRegistered(UpgradeType type) {
    auto it = g_activeUpgradesLink.find(type);
    return it == g_activeUpgradesLink.end() ? nullptr : it->second;
}

void UpgradesController::LogNotRegistered(UpgradeType type) {
    engine::Log::ErrorF("[Perks]: Upgrade with type {} isn't registered!", engine::EnumToString(type));
}

BaseUpgrade* UpgradesController::GetUpgradeByType(UpgradeType type) {
    BaseUpgrade* upgrade = FindRegistered(type);
    if (!upgrade) LogNotRegistered(type);
    return upgrade;
}

std::vector<BaseUpgrade*> UpgradesController::GetPlayerUpgrades() {
    std::vector<BaseUpgrade*> list;
    // The marker is found by a cast, and entries that were not registered are listed as well.
    for (const engine::AssetRef<BaseUpgrade>& ref : ActiveUpgrades())
        if (BaseUpgrade* u = ref.Get(); u && dynamic_cast<IPlayerUpgrade*>(u)) list.push_back(u);
    return list;
}

const std::vector<engine::AssetRef<BaseUpgrade>>& UpgradesController::ActiveUpgrades() {
    return g_database ? g_database->upgrades : NoUpgrades();
}

// The level is not range-checked here; both callers pass an index from 0 to the last stage.
void UpgradesController::SetLevelDev(BaseUpgrade* upgrade, std::int32_t level) {
    UpgradeSavableObject* record = upgrade ? upgrade->Save() : nullptr;
    if (!record) return;
    record->upgradeLevel = level;
    if (auto* multi = dynamic_cast<MultiChoiceUpgradeSavableObject*>(record)) multi->FillChoicesUpTo(level);
}

void UpgradesController::UpgradeToMax(BaseUpgrade* upgrade) {
    if (!upgrade || upgrade->UpgradesCount() == 0) return;
    SetLevelDev(upgrade, upgrade->UpgradesCount() - 1);
}

void UpgradesController::UpgradeOnce(BaseUpgrade* upgrade) {
    if (!upgrade || upgrade->UpgradesCount() == 0 || !upgrade->Save()) return;
    const std::int32_t last = upgrade->UpgradesCount() - 1;
    // Added in 64 bits so that a saved level at the 32-bit maximum cannot overflow, then held to
    // 0..last. With 5 stages, level 2 gives 3, level 4 stays at 4 and level -3 gives 0.
    const std::int64_t next = static_cast<std::int64_t>(upgrade->UpgradeLevel()) + 1;
    SetLevelDev(upgrade, static_cast<std::int32_t>(next < 0 ? 0 : (next > last ? last : next)));
}

// A type that is not registered is logged and skipped, since UpgradeToMax ignores null; the rest
// still go through.
void UpgradesController::MaxOutFirstDockDev() {
    for (UpgradeType t :
         {UpgradeType::FoodPlace_L1_D3_N1, UpgradeType::FoodPlaceWorkers_L1_D3_N1, UpgradeType::MarketStall_L1_D2_N1,
          UpgradeType::MarketConverter_L1_D2_N1, UpgradeType::MarketWorkers_L1_D2_N1, UpgradeType::Boat_L1_D1_N1,
          UpgradeType::PierContainer_L1_D1_N1, UpgradeType::PierContainer_L1_D1_N2, UpgradeType::PierWorkers_L1_D1_N1})
        UpgradeToMax(GetUpgradeByType(t));
}

void UpgradesController::MaxOutSecondDockDev() {
    for (UpgradeType t :
         {UpgradeType::MarketStall_L1_D2_N2, UpgradeType::Boat_L1_D2_N1, UpgradeType::PierWorkers_L1_D2_N1})
        UpgradeToMax(GetUpgradeByType(t));
}

void UpgradesController::MaxOutThirdDockDev() {
    for (UpgradeType t : {UpgradeType::FoodPlace_L1_D3_N1, UpgradeType::FoodPlaceWorkers_L1_D3_N1,
                          UpgradeType::Boat_L1_D3_N1, UpgradeType::PierWorkers_L1_D3_N1})
        UpgradeToMax(GetUpgradeByType(t));
}

// The food place and its workers are in two of these lists; the repeat writes the same level.
void UpgradesController::MaxOutEntireHarbor() {
    MaxOutFirstDockDev();
    MaxOutSecondDockDev();
    MaxOutThirdDockDev();
}

void UpgradesController::ResetState() {
    g_database.reset();
    g_activeUpgradesLink.clear();
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register("UpgradesController", &UpgradesController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

std::weak_ptr<BaseUpgrade> UpgradesController::LifeOf(const BaseUpgrade* upgrade) {
    if (!upgrade) return {};
    // Found by address in the database list. The weak handle does not keep the asset alive, so
    // lock it before use.
    for (const auto& ref : ActiveUpgrades())
        if (ref.Get() == upgrade) return ref.Shared();
    return {};
}

}  // namespace Brightwell::HarborFalcon
