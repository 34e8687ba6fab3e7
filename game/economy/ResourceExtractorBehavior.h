#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/Delegate.h"
#include "game/economy/AbstractStorage.h"
#include "game/economy/EntityStorageBehavior.h"
#include "game/economy/IStorageCarrier.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

using SimpleResourceCallback = Delegate<void(ResourceBehavior*)>;

// A transfer zone: a box trigger where items move one at a time between a visitor's carried
// stack and the zone's storage side. Every visitor gets its own routine; each item moved
// shortens the wait before the next, and a tick that moves nothing starts the rhythm over.
// The visitor is recognised by its physics layer: "Player", "Worker", anything else a customer.
class ResourceExtractorBehavior : public engine::Component {
public:
    static constexpr int kWaitCount = 9;
    // Seconds to wait after the first, second, ... item moved in a row; shared by every zone.
    static constexpr std::array<float, kWaitCount> waitList{0.2f,   0.16f, 0.13f, 0.1f, 0.08f,
                                                            0.065f, 0.05f, 0.04f, 0.03f};

    // Nothing to give.
    virtual bool IsEmpty();
    // No room left.
    virtual bool IsFull();
    // The creation step: layers, trigger, its size, availability.
    void Awake() override;
    // Whether the visitor's stack can trade here now (non-empty to drop, not full to pick up).
    virtual bool IsStorageAvailable(EntityStorageBehavior* otherStorage) = 0;
    // The routine that serves one visitor's stack.
    virtual engine::Routine WithdrawCoroutine(EntityStorageBehavior* otherStorage) = 0;
    virtual bool IsRequiredResourceCheckPassed(EntityStorageBehavior* otherStorage) = 0;
    // Stops every routine; each visitor's entry stays until it leaves or enters again.
    virtual void Clear();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    engine::BoxCollider* Trigger() const { return trigger.Get(); }
    engine::Vector3 TriggerSize() const { return triggerSize; }
    void SetTriggerSize(engine::Vector3 size) { triggerSize = size; }
    // An unavailable zone keeps its routines; their ticks move nothing.
    bool IsAvailable() const { return isAvailable; }
    void SetAvailable(bool available) { isAvailable = available; }
    bool IsAvailableAndNotFull() { return isAvailable && !IsFull(); }
    // Within the trigger's footprint around the zone's position (x and z, bounds included);
    // the trigger's centre, the height and any rotation are left out.
    bool IsPointInside(engine::Vector3 point) const;
    // A point for characters walking here, on the zone's height, spread along world x and z.
    engine::Vector3 GetRandomPosition() const;
    bool IsOccupied() const { return false; }
    bool OccupiedBy(const IWorkerCarrier* worker) const;
    // Serves the customer without a trigger contact (the checkout fills a customer's box so);
    // none of the entry checks apply. A routine already running for it starts over.
    void AddCustomer(ICustomerCarrier* customer);
    void OnWorkerDisabled(IWorkerCarrier* worker);
    void OnCustomerDisabled(ICustomerCarrier* customer);
    void ConfigureColliderSize(engine::Vector3 size, engine::Vector3 center);
    // Adding does not check for duplicates; removing removes one occurrence.
    void AddBannedObject(engine::GameObject* object);
    void RemoveBannedObject(engine::GameObject* object);
    void InvokeOnExtracted(ResourceBehavior* item);
    void PrintDebugData() const;

    // Visitors with a remembered routine, running or ended.
    int RoutineCount() const { return static_cast<int>(routines.size()); }
    // A routine is running for the visitor.
    bool IsServing(const engine::GameObject* visitor) const;
    int WorkersInsideCount() const { return static_cast<int>(workersInside.size()); }
    AbstractStorage* SourceStorage() const { return sourceStorage.Get(); }
    void SetSourceStorage(AbstractStorage* storage) { sourceStorage = storage; }

    template <class V>
    void Fields(V& v) {
        v("supportedEntities", supportedEntities);
        v("overrideDropZone", overrideDropZone);
        v("dropZoneCenter", dropZoneCenter);
        v("dropZoneSize", dropZoneSize);
        v("sourceStorage", sourceStorage);
    }

    ::EntityType supportedEntities = ::EntityType::Player;
    bool overrideDropZone = false;
    engine::Vector3 dropZoneCenter;
    engine::Vector3 dropZoneSize;
    engine::Ref<AbstractStorage> sourceStorage;

    SimpleResourceCallback OnResourceExtracted;

protected:
    // The rhythm of one routine. Each wait is measured from the moment the previous tick was
    // due rather than from the frame that noticed it, so the frame rate does not stretch it.
    struct Beat {
        int waitDepth = 0;
        bool hasSpend = false;
        double due = 0;
    };
    static Beat StartBeat();
    // The wait at the current depth.
    static engine::Wait Tick(Beat& beat);
    // After a tick's wait: deeper after an item moved, back to the start after a pause.
    static void AfterTick(Beat& beat);
    // After a one-frame wait (a locked stack): the rhythm goes on from now.
    static void Resync(Beat& beat);

    // Moves the item into the storage, flying when either is on screen; an item the storage
    // refuses goes back where it came from, or to its pool.
    static bool Deliver(ResourceBehavior* item, AbstractStorage* to, AbstractStorage* from);

    bool isAvailable = true;

private:
    struct Visit {
        engine::Ref<engine::GameObject> visitor;
        engine::RoutineHandle routine;
    };

    void StartVisit(engine::GameObject* visitor, EntityStorageBehavior* stack);
    // Stops and forgets the visitor's routine, if one is remembered.
    void StopVisit(const engine::GameObject* visitor);
    bool IsBanned(const engine::GameObject* object) const;
    void AddWorkerInside(engine::GameObject* object);
    void RemoveWorkerInside(const engine::GameObject* object);
    static bool Contains(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* object);

    engine::Ref<engine::BoxCollider> trigger;
    engine::Vector3 triggerSize;
    int playerLayer = -1;
    int workerLayer = -1;
    // By the visitor's instance id; the entry holds a reference, never a raw pointer.
    std::unordered_map<uint64_t, Visit> routines;
    std::vector<engine::Ref<engine::GameObject>> bannedObjects;
    std::vector<engine::Ref<engine::GameObject>> workersInside;
};

}  // namespace Brightwell::HarborFalcon
