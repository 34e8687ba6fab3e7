#pragma once

#include "game/progression/UpgradesFloatingText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradeType.h"
#include "game/progression/UpgradesDatabase.h"

namespace Brightwell::HarborFalcon {

// The registry of live upgrades: at start-up every asset of the upgrades database is bound to
// its save record, set up once and filed under its UpgradeType; from then on every user finds
// its upgrade here. One table for the whole run.
class UpgradesController final : public engine::Component {
public:
    static constexpr std::string_view SAVE_UNIQUE_IDENTIFIER = "upgrades:";
    static std::string_view UniqueSaveName() { return SAVE_UNIQUE_IDENTIFIER; }

    engine::AssetRef<UpgradesDatabase> upgradesDatabase;
    engine::AssetRef<UpgradesFloatingTextSettings> floatingTextSettings;

    // The game controller's start-up (after the save system).
    void Initialise();
    // The same from a database (the economy simulator, tests). The database's price table
    // sets the location prices first; then each upgrade is bound to "upgrades:" + the hash of
    // its type's name and, the first of its type, set up and registered. An upgrade without
    // stages is logged and not registered.
    static void Initialise(std::shared_ptr<UpgradesDatabase> database);

    // "upgrades:" + the signed decimal legacy hash of the type's member name.
    static std::string SaveName(UpgradeType type);

    // Null, with "[Perks]: Upgrade with type {0} isn't registered!", for an unknown type.
    static BaseUpgrade* GetUpgradeByType(UpgradeType type);
    // Null without a log when the registered upgrade is of another class.
    template <class T>
    static T* GetUpgrade(UpgradeType type) {
        BaseUpgrade* upgrade = FindRegistered(type);
        if (!upgrade) {
            LogNotRegistered(type);
            return nullptr;
        }
        return dynamic_cast<T*>(upgrade);
    }
    // Every upgrade with the player marker, in database order; a new list each call.
    static std::vector<BaseUpgrade*> GetPlayerUpgrades();
    // The database's list itself (empty before Initialise).
    static const std::vector<engine::AssetRef<BaseUpgrade>>& ActiveUpgrades();
    // The registry's own handle on an active upgrade (empty for any other): whoever subscribes to
    // an upgrade and may outlive the registry (a reset between runs) keeps this rather than the
    // pointer, so it never reaches into a freed asset when it unsubscribes.
    static std::weak_ptr<BaseUpgrade> LifeOf(const BaseUpgrade* upgrade);

    // Developer operations: set the saved level straight (no event, no experience); a
    // multi-choice upgrade gets option 0 for every level added.
    static void UpgradeToMax(BaseUpgrade* upgrade);
    static void UpgradeOnce(BaseUpgrade* upgrade);
    static void MaxOutFirstDockDev();
    static void MaxOutSecondDockDev();
    static void MaxOutThirdDockDev();
    static void MaxOutEntireHarbor();

    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("upgradesDatabase", upgradesDatabase);
        v("floatingTextSettings", floatingTextSettings);
    }

private:
    static BaseUpgrade* FindRegistered(UpgradeType type);
    static void LogNotRegistered(UpgradeType type);
    static void ApplyPriceTable(UpgradesDatabase& database);
    static void SetLevelDev(BaseUpgrade* upgrade, std::int32_t level);
};

}  // namespace Brightwell::HarborFalcon
