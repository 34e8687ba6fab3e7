#pragma once

#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

class EntityStorageFishJumper;

// The stack a character carries: one list of slots from the bottom up, used last in, first
// out. It knows its carrier kind, can be locked while its owner must not trade, can be capped
// below its slot count, changes layout only once empty, sways and squashes.
class EntityStorageBehavior : public StorageBehavior {
public:
    ::EntityType EntityType() const { return entity; }
    // The bottom item's type; None when empty.
    ResourceType CurrentResourceType() const;

    int NextAvailableSlotId() const { return nextAvailableSlotId; }
    int CapacityLimit() const { return capacityLimit; }
    bool IsLocked() const { return isLocked; }
    bool IsCapacityLimited() const { return isCapacityLimited; }

    void LockStorage() { isLocked = true; }
    void UnlockStorage() { isLocked = false; }
    void LimitStorageCapacity(int count);
    // Lifts the cap; the last cap is kept for the record.
    void ResetStorageCapacity() { isCapacityLimited = false; }
    // Takes the layout data once the stack is empty (at once when it is), then rebuilds the
    // slots. A newer call replaces a pending one.
    void ChangeData(engine::AssetRef<ResourcePileData> newData);

    bool IsFull() const override;
    bool IsEmpty() override { return nextAvailableSlotId == 0; }
    int Capacity() const override;
    int Count() const override { return nextAvailableSlotId; }

    bool Store(ResourceBehavior* item) override;
    bool StoreInstant(ResourceBehavior* item) override;
    bool StoreInstant(const std::vector<ResourceBehavior*>& items) override;
    ResourceBehavior* Withdraw(ResourceType type) override;
    ResourceBehavior* WithdrawFromTop() override;

    void SwapResources(ResourceType newResource, ResourceType prevResource) override;
    int CountType(ResourceType type) const override;
    // Carried stacks are never filled in bulk.
    void Fill(ResourceType) override {}
    void Clear() override;
    // The squash: the stack gives a little under a landing item; a fuller stack less.
    void OnFlightFinished() override;

    void Awake() override;

    const std::vector<SlotPtr>& Slots() const { return slots; }
    const std::shared_ptr<TweenCase>& SquashTween() const { return squashTween; }
    EntityStorageFishJumper* FishJumper() const { return fishJumper.Get(); }

    template <class V>
    void Fields(V& v) {
        StorageBehavior::Fields(v);
        v("entity", entity);
    }

    ::EntityType entity = ::EntityType::Player;

protected:
    // Rebuilds the slots from the current layout source.
    virtual void CalculateData() = 0;
    void AdjustMovementPosition(engine::Vector3 shift) override;

    // Empties every slot (items back to their pools) without events.
    void ReleaseAll();
    void SetJumperEnabled(bool on);

    std::vector<SlotPtr> slots;
    int nextAvailableSlotId = 0;
    int capacityLimit = 0;
    bool isLocked = false;
    bool isCapacityLimited = false;
    engine::Ref<EntityStorageFishJumper> fishJumper;

private:
    bool PlaceInstant(ResourceBehavior* item);
    void AfterWithdrawal(ResourceBehavior* item);
    engine::Routine WaitUntilEmpty(engine::AssetRef<ResourcePileData> newData);

    engine::RoutineHandle layoutWait;
    std::shared_ptr<TweenCase> squashTween;
    engine::CurveSamples heightWeights;  // the sway's weight of each slot, by its height
};

}  // namespace Brightwell::HarborFalcon
