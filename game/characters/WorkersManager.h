#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/Callbacks.h"
#include "framework/core/Event.h"
#include "game/characters/WorkerBehavior.h"
#include "game/characters/WorkerType.h"
#include "game/characters/WorkersUpgrade.h"
#include "game/economy/ResourceType.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell {
class Pool;
}

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class GameplayLayerBehavior;

// The crew of one location (a dock, the market place, the food place). Which workers stand there
// is given by the location's workers upgrade, each stage listing the kind of every worker. Buying
// a stage hires a waiting (idle) worker, who starts working where it stands; once nobody is left
// to hire, the next purchase replaces the whole crew by the next vehicle kind while the tutorial
// camera looks on. The manager also forwards the skin's speed boost and the coffee effect.
class WorkersManager : public engine::Component {
public:
    // A workers stage was bought (a hire or the vehicle upgrade), with the location's workers
    // upgrade: analytics reports its checkpoint. The replaced workers' floating texts go
    // through IWorkerUpgradeText.
    static inline Brightwell::Event<BaseUpgrade&> OnWorkerUpgraded;
    // Tests: no listeners, no floating texts.
    static void ResetState();

    // Where the camera looks at the first working worker during the vehicle upgrade, and for how long.
    static constexpr engine::Vector3 FOCUS_OFFSET{-1.0f, -4.0f, 0.0f};
    static constexpr float FOCUS_FREEZE_TIME = 2.5f;
    // An idle worker's model grows in over a time drawn from this range.
    static constexpr float SHOW_TIME_MIN = 0.4f;
    static constexpr float SHOW_TIME_MAX = 0.55f;

    // A replaced worker: where it stood and what it carried.
    struct WorkerData {
        engine::Vector3 position;
        engine::Quaternion rotation;
        int pileCount = 0;
    };

    // Authored.
    UpgradeType upgradeType = UpgradeType::None;
    // The standing place of the worker at each index of a stage's list.
    std::vector<engine::Ref<engine::Transform>> workerSpawnerPoints;
    // Where working workers appear, taken in order by the working entries of a stage's list.
    std::vector<engine::Ref<engine::Transform>> activeWorkersSpawnPoints;

    void OnDestroy() override;

    void SetUpgrade(UpgradeType type) { upgradeType = type; }
    // Spawns the roster of the current stage for the location.
    void Init(GameplayLayerBehavior* layer);
    void UpdateResource(ResourceType resource);
    void SetWorkersRequiredProduct(ResourceType resource);
    // The workers purchase zone came up: the first idle worker shows itself.
    void OnWorkerUpgradeActivated();
    // ... or went away: every idle worker hides.
    void OnWorkerUpgradeDisabled();
    void ApplySpeedBoost(float factor);
    void StartCoffeeEffect();
    void CompleteCoffeeEffect();
    void StopWorkers();
    void StartWorkers();
    // The first working worker of the roster; null when nobody works.
    WorkerBehavior* GetWorker() const;
    int GetWorkersAmount() const;
    // A worker for the rush: from the type's pool, active, not in the roster. Null without a pool.
    WorkerBehavior* SpawnWorker(WorkerType type);
    // The location's clear: the roster goes back to its pools, and so does everything else of them.
    void Clear();
    // Level teardown: the pools' instances are destroyed (the pools are shared by name).
    void ClearPools();

    // For authored bindings.
    void PlayWaveAnimation();
    void PlayWorkersSpawnAnimation();
    void DisableWorkers();

    static bool IsDockWorker(WorkerType type) { return WorkerTypes::IsDockWorker(type); }
    static bool IsMarketWorker(WorkerType type) { return WorkerTypes::IsMarketWorker(type); }
    static bool IsWaiterWorker(WorkerType type) { return WorkerTypes::IsWaiterWorker(type); }
    // The pool a type spawns from; null when the pool registry has none of that name.
    static Pool* WorkerPool(WorkerType type);

    const std::vector<engine::Ref<WorkerBehavior>>& Workers() const { return workers; }
    PierWorkersUpdate* WorkersUpgrade() const { return workersUpgrade; }
    GameplayLayerBehavior* GameplayLayer() const;
    float SpeedBoostValue() const { return speedBoostValue; }
    ResourceType InResource() const { return inResource; }
    // Which handler the upgrade's purchases reach: hiring, or (after the last hire) the vehicle upgrade.
    bool IsHiring() const { return handlerIsHiring; }
    bool IsSubscribed() const { return upgradedHandle != 0; }

    template <class V>
    void Fields(V& v) {
        v("upgradeType", upgradeType);
        v("workerSpawnerPoints", workerSpawnerPoints);
        v("activeWorkersSpawnPoints", activeWorkersSpawnPoints);
    }

private:
    void Subscribe(bool hiring);
    void Unsubscribe();
    void OnHiring();
    void OnVehicleUpgrade();
    void Respawn();
    void AfterPurchase();
    // A worker of the type from its pool (active), set up for this location; null on bad data.
    WorkerBehavior* TakeWorker(WorkerType type);
    // Spawns the current stage's list; records (the vehicle upgrade) put the new workers where
    // the old ones stood.
    void SpawnList(const std::vector<WorkerType>& list, const std::vector<WorkerData>* records);
    engine::Transform* PointAt(const std::vector<engine::Ref<engine::Transform>>& points, size_t index,
                               const char* listName) const;
    const PierWorkersCase* CurrentStage() const;
    void ShowModel(WorkerBehavior& worker);

    PierWorkersUpdate* workersUpgrade = nullptr;
    std::weak_ptr<BaseUpgrade> workersUpgradeLife;
    SimpleCallback::Handle upgradedHandle = 0;
    bool handlerIsHiring = true;
    std::vector<engine::Ref<WorkerBehavior>> workers;
    engine::Ref<GameplayLayerBehavior> gameplayLayer;
    float speedBoostValue = 1.0f;
    ResourceType inResource = ResourceType::None;
};

}  // namespace Brightwell::HarborFalcon
