#pragma once

#include <cstdint>
#include <vector>

#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class IUpgradePurchaseZone;
class UpgradesProgressionDatabase;
struct UpgradeProgressionStage;

// The per-level sequencer of purchase zones: which zones of the loaded level are offered now.
// The level load clears it, initialises it with the level's database, lets every zone of the
// level register, then links, offers and previews; it offers again after every completed
// purchase and every experience level-up. It also keeps the highest price on offer, which
// sizes the rewarded money amounts, and the flag that picks a stage's experience reward.
//
// Two rules: the old one walks the steps like a path (the steps after the last completed one
// are offered, a fixed number at a time); the new one offers every step whose requirements
// (other upgrades' levels, a level lock) are met.
class UpgradesProgression {
public:
    // The highest price while no priced step is on offer.
    static constexpr std::int32_t DEFAULT_HIGHEST_PRICE = 500;
    static constexpr float FOCUS_TIME = 1.5f;

    // Copied from the loaded level's database; false until the first level loads, and kept
    // across level loads.
    static bool OldSystem() { return oldSystem; }
    static void SetOldSystem(bool value) { oldSystem = value; }

    // At the start of a level load: no zones, no highlighted zone, index 0, price 0, and no
    // more re-offers on level-ups.
    static void ClearList();
    // Before the level scene loads: the level's steps and switches; re-offers on level-ups.
    static void Initialise(const UpgradesProgressionDatabase& database);

    // A zone of the level, during its set-up, unless its type is exempt.
    static void AddObject(IUpgradePurchaseZone* zone);
    static void RemoveObject(IUpgradePurchaseZone* zone);
    // The first registered zone of the type, or null.
    static IUpgradePurchaseZone* GetPurchaseZone(UpgradeType type);

    // Once the level's zones are set up, in this order.
    static void PreparePurchaseZones();
    static void ActivateZones();
    static void PreviewNextZone();

    // True in debug mode, else whether the type is exempt.
    static bool IsUpgradeIgnored(UpgradeType type);
    // Whether the zone of the type may offer that stage now.
    static bool IsPurchaseZoneActive(UpgradeType type, std::int32_t level);

    // A purchase has run its course (after the zone's hide, after a ship part's choice).
    static void OnUpgraded(UpgradeType type, BaseUpgrade* upgrade);
    static void OnLevelIncreased();

    // Every registered zone takes its next stage's price again (after remote price overrides).
    static void RedrawPrices();

    static std::int32_t HighestAvailableUpgradePrice();
    // The step at the current index (old rule), or null.
    static const UpgradeProgressionStage* GetCurrentStage();

    // Dormant helpers: the next step's navigation arrow, and a log of the registered zones.
    static void EnableNextZoneNavigation();
    static void Log();

    static std::int32_t CurrentUpgradeIndex();
    static std::int32_t PurchaseZonesCount();
    static IUpgradePurchaseZone* HighlightedPurchaseZone();
    static const std::vector<UpgradeProgressionStage>& ProgressionStages();
    static bool DebugMode();

    static void ResetState();

private:
    static inline bool oldSystem = false;
};

}  // namespace Brightwell::HarborFalcon
