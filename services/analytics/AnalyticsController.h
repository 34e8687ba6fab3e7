#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/currencies/Currency.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class AnalyticsSaveData;

// The game's analytics front: every event name is built here from fixed texts and tables.
// Before the kit is ready each event is held back and sent, in call order, when it is.
class AnalyticsController {
public:
    // The "analytics" save record, and the subscriptions to the game's level-reached and
    // collected-money reports; before the save is loaded (RegisterGame calls it). Calling it
    // again keeps one subscription each.
    static void RegisterTypes();
    // Once per game scene, after the save is loaded: takes the "analytics" record and, on a
    // fresh one, starts the progression clock at the kit's gameplay seconds.
    static void Initialise();
    // Once, when the publisher's kit reports ready: replays the held-back events, then reports
    // the current experience level as started.
    static void OnServicesInitialised();

    // Generic design events; an empty name is dropped.
    static void TrackEvent(const std::string& name, float value);
    static void TrackCheckpointEvent(const std::string& name);
    // A design event carrying the gameplay seconds since the previous progression event; the
    // clock moves on whether or not the kit is ready.
    static void TrackProgressionEvent(const std::string& name);
    // An attribution event without parameters.
    static void SendAttributionEvent(const std::string& name);
    // "IAP_Purchased", once per player.
    static void SendIAPAttributionEvent();
    // The advert facade's reward event: counts the video; "RV_10", "RV_20", "RV_30" once each.
    static void OnRVWatched();

    // Money or gems granted: a resource event of flow "source".
    static void OnMoneyPicked(Currency::Type currency, float amount, const std::string& itemType,
                              const std::string& itemId);
    // Money or gems spent: a resource event of flow "sink".
    static void OnMoneySpent(Currency::Type currency, float amount, const std::string& itemType,
                             const std::string& itemId);
    // A purchase zone (or multi-upgrade zone) bought with money: a sink named after the upgrade.
    static void OnUpgradePurchased(UpgradeType type, std::int32_t amountSpent);

    // A level-up: the progression event, the money held at this level, the fishing checkpoints
    // of levels 3 and 11 and the once-per-player progress milestones.
    static void OnNewLevelReached(std::int32_t currentLevel);

    // A dock unlocked in world `worldId` (1 or 2); only docks 0 and 1 have a checkpoint.
    static void OnPierOpened(std::int32_t worldId, std::int32_t pierId);

    // Upgrade checkpoints: log the upgrade, then, for the kinds that have one, send a checkpoint
    // carrying the upgrade's level.
    static void OnContainerUpgraded(UpgradeType type, std::int32_t level);
    static void OnConverterUpgraded(UpgradeType type, std::int32_t level);
    static void OnMarketUpgraded(UpgradeType type, std::int32_t level);
    static void OnShipUpgraded(UpgradeType type, std::int32_t level);
    static void OnWorkerUpgraded(UpgradeType type, std::int32_t level);
    static void OnFoodPlaceUpgraded(UpgradeType type, std::int32_t level);

    // The fishing mini-game's design events.
    static void OnFishingStarted();
    static void OnFishingCompleted(std::int32_t caughtFish);
    static void OnFishingTutorial(const std::string& stage);
    static void OnFishingRodUpgraded(std::int32_t rodLevel);

    // The reward (placement) name of an upgrade's rewarded video; empty and logged when missing.
    static std::string GetUpgradeEventName(UpgradeType type);
    // The item name of an upgrade's money-spent event; empty and logged when missing.
    static std::string GetPurchaseUpgradeEventName(UpgradeType type);

    static bool IsInitialised();
    static bool AreServicesInitialised();
    // The player's record (a detached one before Initialise).
    static AnalyticsSaveData& SaveData();
    // Events waiting for the kit.
    static std::size_t PendingEventCount();

    // Back to the state before start-up; for tests.
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
