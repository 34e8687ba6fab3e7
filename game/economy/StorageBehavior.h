#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Renderer.h"
#include "framework/core/Callbacks.h"
#include "framework/core/Delegate.h"
#include "game/economy/AbstractStorage.h"
#include "game/economy/ResourcePileData.h"

namespace Brightwell::HarborFalcon {

class ResourcePileFlightBehavior;
class ResourcePileScaleBehavior;

using StorageCallback = Delegate<void(ResourceType)>;

// The base of every pile and carried stack: events, slots, layout data, the landing reaction
// and the sway with a moving target.
class StorageBehavior : public AbstractStorage {
public:
    // One place an item can occupy. Shared: the flight and pop services keep the slots they
    // move items into, and a slot must outlive a storage that is destroyed mid-flight.
    struct Slot {
        struct GridPos {
            int32_t x = 0;  // column
            int32_t y = 0;  // layer
            int32_t z = 0;  // row
        };
        GridPos gridPos;
        engine::Vector3 initialLocalPos;
        engine::Quaternion initialLocalRotation;
        engine::Vector3 adjustedLocalPos;
        engine::Quaternion adjustedLocalRotation;
        // Not resting at the slot yet (flying in or popping): the sway must not move it.
        bool isStill = true;
        engine::Ref<ResourceBehavior> item;

        ResourceBehavior* Item() const { return item.Get(); }
        bool HasItem() const { return item.Get() != nullptr; }
        // Sends the item, if any, back to its pool; the slot is left empty and still.
        void ReleaseItem();
        // Rest pose and adjusted pose both.
        void SetRestPose(engine::Vector3 position, engine::Quaternion rotation) {
            initialLocalPos = adjustedLocalPos = position;
            initialLocalRotation = adjustedLocalRotation = rotation;
        }
    };
    using SlotPtr = std::shared_ptr<Slot>;

    bool IsVisible() const override;

    // Replaces every held item of prevResource by a fresh item of newResource in the same pose.
    virtual void SwapResources(ResourceType newResource, ResourceType prevResource) = 0;
    virtual int CountType(ResourceType type) const = 0;
    virtual void Fill(ResourceType type) = 0;
    // A flight into this storage is nearly done (its eased progress passed 0.9).
    virtual void OnFlightFinished() {}
    // Removes every item, returning it to its pool.
    virtual void Clear() = 0;

    // The creation step: the pop service joins the object.
    void Awake() override;
    void Start() override;
    // The sway, after the frame's updates.
    void LateUpdate() override;

    ResourcePileData* Data() const { return data.Get(); }
    const engine::AssetRef<ResourcePileData>& DataRef() const { return data; }
    bool IsFish() const { return isFish; }
    // Any flight of the flight service is running, into any storage.
    bool IsFlying();
    // Landing reaction: items that land here by flight get OnStored.
    bool Shmiak() const { return shmiak; }
    void SetMovementTarget(engine::Transform* target);
    engine::Transform* MovementTarget() const { return movingTarget.Get(); }
    ResourcePileScaleBehavior* ScaleBehavior() const { return scaleBehavior.Get(); }

    template <class V>
    void Fields(V& v) {
        AbstractStorage::Fields(v);
        v("data", data);
        v("isFish", isFish);
        v("renderer", renderer);
        v("movingTarget", movingTarget);
    }

    SimpleCallback OnFilled;
    SimpleCallback OnEmptied;
    StorageCallback OnItemStored;
    StorageCallback OnItemWithdrawn;

    engine::AssetRef<ResourcePileData> data;
    bool isFish = false;
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::Transform> movingTarget;

protected:
    virtual void AdjustMovementPosition(engine::Vector3 shift) = 0;

    void InvokeOnFilled();
    void InvokeOnEmptied();
    void InvokeOnItemStored(ResourceType type);
    void InvokeOnItemWithdrawn(ResourceType type);
    void SetShmiak(bool on) { shmiak = on; }

    // The flight service, looked up once it exists (a store may come before Start).
    ResourcePileFlightBehavior* Flight();
    // Flies the slot's item into the slot; lands it at once when there is no flight service.
    void StartFlight(const SlotPtr& slot);
    bool HasFlight(const Slot* slot);
    void DropFlight(const Slot* slot);
    void ClearFlights();
    // Pops the slot's item into the slot; places it at once when there is no pop service.
    void StartPop(const SlotPtr& slot);
    void DropPop(const Slot* slot);
    void ClearPops();
    // Stops every flight and pop, then empties all of `slots` into the pools.
    void ReleaseSlots(const std::vector<SlotPtr>& slots);

    // Moves the item of `from` (the top of a stack) into the hole `to` that a withdrawal left:
    // an item still flying in is re-aimed at the hole, a resting one pops into it. `from` is
    // emptied.
    void MoveIntoHole(const SlotPtr& from, const SlotPtr& to);
    // A fresh item of `type` in the pose of the slot's item, which goes back to its pool. The
    // slot's flight, if any, carries the new item. False when the registry has no such item.
    bool SwapSlotItem(const SlotPtr& slot, ResourceType type);
    // A slot whose item rests at its slot follows the adjusted pose at once.
    static void ApplyAdjustedPose(Slot& slot);
    // A yaw drawn from the data's range.
    engine::Quaternion RandomSlotRotation() const;
    // Whole cells of `cell` in `length`; a length of exactly n cells gives n despite float
    // rounding (0.9 / 0.3 must not come out as 2).
    static int CellCount(float length, float cell);
    // Logs and refuses a missing item.
    static bool IsMissing(const ResourceBehavior* item);

    engine::Ref<ResourcePileFlightBehavior> flightBehavior;
    engine::Ref<ResourcePileScaleBehavior> scaleBehavior;

private:
    bool shmiak = false;
    engine::Vector3 movementVector;
    engine::Vector3 prevPosition;
    bool isSpring = false;
    float springStartTime = 0;
    engine::Vector3 springShift;
};

using StorageSlot = StorageBehavior::Slot;
using StorageSlotPtr = StorageBehavior::SlotPtr;

}  // namespace Brightwell::HarborFalcon
