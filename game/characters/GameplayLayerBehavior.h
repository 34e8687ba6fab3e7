#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Delegate.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackData.h"
#include "game/economy/ResourcePileExtractorBehavior.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;

struct PierData;
class UpgradePurchaseZoneBehavior;

// Raised with the new source pick-up zone (the hold of the ship that just moored).
using SimplePileExtractorCallback = Delegate<void(ResourcePileExtractorBehavior*)>;

// A place where idle workers stand and wait. Only the point is authored; who holds it is kept
// while the level runs.
struct WorkerWaitingPointData {
    engine::Ref<engine::Transform> point;
    bool IsOccupied = false;
    engine::Ref<WorkerBehavior> Worker;

    template <class V>
    void Fields(V& v) {
        v("point", point);
    }
};

// Every place where workers and customers work (the three docks, the market place, the food
// place). It owns the place's floor money stack, its dock number, the idle workers' waiting
// points, the hoverboard offer points and the current source pick-up zone, and answers the
// workers' behaviour-tree questions: where to go, what to take, where to unload. The places are
// the port's; this base is what the crew works with, so it sits with the characters.
class GameplayLayerBehavior : public engine::Component {
public:
    // Authored.
    engine::Ref<MoneyStackBehaviour> moneyStack;
    engine::AssetRef<MoneyStackData> moneyStackData;
    std::vector<engine::Ref<engine::Transform>> hoverboardRVPoints;
    std::vector<WorkerWaitingPointData> workersWaitingPoints;

    SimplePileExtractorCallback OnPileExtractorChanged;

    // The worker stops: no pick-up zone of this place may serve it any more.
    virtual void RemoveWorkerFromPileExtractor(WorkerBehavior* worker) = 0;
    // Where dock workers turn and wait at the moored ship.
    virtual bool IsInsideTurningZone(engine::Vector3 position) = 0;
    virtual engine::Vector3 GetRandomTurningPoint() = 0;
    // Binds the money stack to its layout and its save key (this object's name, the level,
    // the dock number and 1).
    virtual void InitMoneyData();
    // Where a loaded worker unloads, and whether any drop-off zone can take its load now.
    virtual EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior* worker) = 0;
    virtual bool HasAvailableExtractor(WorkerBehavior* worker) = 0;
    // How many items the worker should take from the source; -1 means as many as it carries.
    virtual std::int32_t GetTargetRequirementLimit(WorkerBehavior* worker);
    virtual ResourcePileExtractorBehavior* GetSourcePileExtractor(WorkerBehavior* worker) = 0;
    // The hoverboard offer point nearest to the player (ties keep the first); the origin when
    // there is none.
    virtual engine::Vector3 GetClosestHoverboardPoint();
    virtual UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() = 0;
    virtual std::int32_t GetTheMostExpenciveUpgradePrice() = 0;

    // The first free waiting point, now held by the worker; null when all are taken.
    engine::Transform* AssignWorkerWaitingPoint(WorkerBehavior* worker);
    // Frees the first point this worker holds; nothing when it holds none.
    void ReleaseWorkerWaitingPoint(WorkerBehavior* worker);

    void InvokeOnPileExtractorChanged(ResourcePileExtractorBehavior* zone);
    void SetDockNumber(std::int32_t number) { dockNumber = number; }

    MoneyStackBehaviour* MoneyPile() const { return moneyStack.Get(); }
    const engine::AssetRef<HarborFalcon::MoneyStackData>& GetMoneyStackData() const { return moneyStackData; }
    std::int32_t DockNumber() const { return dockNumber; }
    ResourcePileExtractorBehavior* PileExtractor() const { return pileExtractor.Get(); }
    const PierData* GetPierData() const { return pierData; }

    template <class V>
    void Fields(V& v) {
        v("moneyStack", moneyStack);
        v("moneyStackData", moneyStackData);
        v("hoverboardRVPoints", hoverboardRVPoints);
        v("workersWaitingPoints", workersWaitingPoints);
    }

protected:
    // The loaded world's number (1 before any level is loaded).
    static std::int32_t LevelNumber();
    static float SqrDistanceToPlayer(engine::Vector3 point);
    // The zone nearest to the player, ties keeping the first listed; null when none is there.
    template <class Zone>
    static Zone* NearestToPlayer(std::initializer_list<Zone*> zones) {
        Zone* closest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (Zone* zone : zones) {
            if (!zone) continue;
            const float d = SqrDistanceToPlayer(zone->GetTransform()->Position());
            if (d < best) {
                best = d;
                closest = zone;
            }
        }
        return closest;
    }
    // The next stage's price while it is on sale for money; 0 otherwise.
    static std::int32_t OfferedPrice(const BaseUpgrade* upgrade);

    std::int32_t dockNumber = 0;
    engine::Ref<ResourcePileExtractorBehavior> pileExtractor;
    // The level's entry for this dock; the level data outlives the docks.
    const PierData* pierData = nullptr;
};

}  // namespace Brightwell::HarborFalcon
