#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Event.h"
#include "framework/pool/Pool.h"
#include "game/characters/ActiveWorkers.h"
#include "game/economy/ResourceDatabase.h"
#include "game/port/LevelDatabase.h"
#include "game/port/LevelSave.h"

namespace Brightwell::HarborFalcon {

class HarborBehavior;
class LevelBehaviour;
class PierBehavior;
class PlayerBehavior;
class RewardedVideoPurchaseZoneBehaviour;

// The entry into the port game: loads the saved world over several frames, tears the loaded
// world down before a switch, keeps the saved world number, and is the static service every
// other part asks for the world number, the loaded port, the shared rewarded money amount,
// whether rewarded offers may show, the workers' skin boost and navigation-mesh rebuilds.
//
// One load runs at a time: a request made while one runs is ignored (logged). A world id the
// database lacks loads world 1 instead, so the loading screens never stay up. Every step of the
// load writes one "[Level]: ..." line, in order.
class LevelController final : public engine::Component {
public:
    // Offers need this much saved game time (seconds).
    static constexpr float RV_MIN_GAME_TIME = 120.0f;
    static constexpr float RV_FACTOR_MIN = 1.4f;
    static constexpr float RV_FACTOR_MAX = 1.6f;
    static constexpr float SPECIAL_RV_FACTOR = 1.5f;

    // What a selected player skin gives (the skin store's boost kinds, by value).
    enum class BoostType : std::int32_t {
        None = 0,
        SpeedBoost = 1,
        WorkersSpeed = 2,
        IncomeBoost = 3,
        StackSizeBoost = 4
    };
    struct SkinBoost {
        BoostType boostType = BoostType::None;
        float boostValue = 1;
    };

    // The load calls the workers, the ship part choices and the player itself; the skin store
    // (ISkinBoosts), offline income (IOfflineIncome) and the floating texts' unload
    // (IPortFloatingTexts) through the interfaces their owners register.

    // Near the end of a load, after the tutorials are activated and before the purchase zones
    // are: the game page redraws for the new level.
    static inline Event<> OnGameLevelLoaded;

    // Authored.
    engine::AssetRef<LevelDatabase> levelDatabase;
    engine::AssetRef<ResourceDatabase> resourceDatabase;
    engine::Ref<PlayerBehavior> player;
    engine::TemplateRef premiumPurchaseZone;
    bool isDebugMode = false;
    std::int32_t loadedLevelID = 1;  // the world forced in debug mode

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Once, from the game controller's start-up, before the player's: resources, the "level"
    // record, and the first load without the loading page.
    void Initialise();
    // Starts the load of a world; with fadePanel the loading page covers the switch.
    void LoadLevel(std::int32_t levelNumber, bool fadePanel);
    // The selected skin's boost for the player, the workers and the money stacks.
    void BoostsControll(const SkinBoost& product);

    // --- Static service -----------------------------------------------------------------------
    static LevelController* Instance() { return instance.Get(); }
    // The saved world number; 1 while no record is held.
    static std::int32_t LevelNumber();
    static const LevelData* LoadedLevelData() { return loadedLevelData; }
    static LevelBehaviour* LoadedLevelBehaviour() { return loadedLevelBehaviour.Get(); }
    static engine::NavMeshSurface* Surface();
    static HarborBehavior* Harbor();
    static bool IsLevelLoaded() { return isLevelLoaded; }
    static bool IsLoading() { return isLoading; }

    // Kept with the workers, which take it when they start.
    static float WorkersSpeedBoost() { return ActiveWorkers::SpeedBoost(); }
    static void SetWorkersSpeedBoost(float value) { ActiveWorkers::SetSpeedBoost(value); }
    static bool RVObjectsEnabled() { return rvObjectsEnabled; }
    static void SetRVObjectsEnabled(bool value) { rvObjectsEnabled = value; }
    // At least RV_MIN_GAME_TIME of saved game time.
    static bool CanShowRVs();

    // The shared rewarded money amount: the highest price on offer times a draw in [1.4, 1.6],
    // rounded by RoundRVReward.
    static std::int32_t GetRVMoneyAmount();
    static std::int32_t RVMoneyAmountFor(std::int32_t highestPrice);
    // Below 100: 100; below 1000: to hundreds; else to five hundreds (halves to even).
    static std::int32_t RoundRVReward(float value);
    // RoundRVReward of 1.5 times a fresh GetRVMoneyAmount.
    static std::int32_t GetSpecialRVReward();

    static engine::Vector3 GetClosestHoverboardPoint();
    // The premium zone of an object of the premium pool, not yet active (null without a
    // template, or when the template has no premium zone).
    static RewardedVideoPurchaseZoneBehaviour* CreatePremiumPurchaseZone();
    static Pool* PremiumPurchaseZonePool() { return premiumPurchaseZonePool.get(); }

    // Rebuilds the changed part of the loaded level's navigation mesh. With a callback, a
    // routine on the tween runner waits for the rebuild and then calls it; without, nothing waits.
    static void UpdateNavmesh(std::function<void()> callback = {});

    static void LoadFirstWorld();
    static void LoadSecondWorld();
    // The level scene's root registers itself when it starts.
    static void OnLevelBehaviourCreated(LevelBehaviour* levelBehaviour);

    // Back to the state before any controller existed; the game page's listeners are kept. For tests.
    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("levelDatabase", levelDatabase);
        v("resourceDatabase", resourceDatabase);
        v("player", player);
        v("premiumPurchaseZone", premiumPurchaseZone);
        v("isDebugMode", isDebugMode);
        v("loadedLevelID", loadedLevelID);
    }

private:
    engine::Routine StartLoadingProcess(std::int32_t levelNumber, bool fadePanel);
    // The record to load for the request: the request's, else world 1's (logged), else null.
    const LevelData* ResolveLevel(std::int32_t levelNumber) const;
    void TearDownLoadedLevel();
    void ReleaseLevel(bool fadePanel);
    // A load that cannot go on: the loading screens go away and the controller takes requests again.
    void AbandonLoad(bool fadePanel);
    static engine::Routine RebuildRoutine(std::function<void()> callback);

    std::shared_ptr<GlobalLevelSave> levelSave;
    Connection productSubscription;  // the store's skin selections

    static engine::Ref<LevelController> instance;
    static bool isLevelLoaded;
    static bool isLoading;
    static const LevelData* loadedLevelData;
    // Keeps the loaded record alive whatever happens to the controller's asset field.
    static std::shared_ptr<LevelDatabase> loadedDatabase;
    static engine::Ref<LevelBehaviour> loadedLevelBehaviour;
    static bool rvObjectsEnabled;
    static std::unique_ptr<Pool> premiumPurchaseZonePool;
};

// Registers the level scene's root (LevelBehaviour), the level database and the two level
// save records ("level" and one per level scene). Call before the save controller loads the
// file; calling it again is harmless. LevelController itself is registered with the framework.
void RegisterLevelTypes();

}  // namespace Brightwell::HarborFalcon
