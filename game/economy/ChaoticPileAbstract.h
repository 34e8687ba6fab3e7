#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "game/economy/ChaoticPilePositionsData.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A storage whose slots are hand-placed positions taken in list order (a ship's hold, a
// converter's input column, a sushi box). It can fill itself in batches over several frames
// and use fewer positions than authored. It raises no per-item events and does not sway.
class ChaoticPileAbstract : public StorageBehavior {
public:
    static constexpr int kFillBatch = 50;

    int NextAvailableSlotId() const { return nextAvailableSlotId; }
    int MaxSize() const { return maxSize; }
    // Usable positions, at most the authored ones.
    void SetMaxSize(int count);

    bool IsFull() const override { return nextAvailableSlotId >= maxSize; }
    int Capacity() const override { return maxSize; }
    int Count() const override { return nextAvailableSlotId; }

    bool Store(ResourceBehavior* item) override;
    bool StoreInstant(ResourceBehavior* item) override;
    bool StoreInstant(const std::vector<ResourceBehavior*>& items) override;

    void SwapResources(ResourceType newResource, ResourceType prevResource) override;
    int CountType(ResourceType type) const override;
    // Fills the pile with items of the type, at most kFillBatch a frame; nothing while a fill runs.
    void Fill(ResourceType type) override;
    void Clear() override;
    bool IsFilling() const { return fillRoutine.IsRunning(); }

    void Awake() override;

    const std::vector<SlotPtr>& Slots() const { return slots; }

    template <class V>
    void Fields(V& v) {
        StorageBehavior::Fields(v);
        v("positionData", positionData);
        v("shmiak", shmiakAuthored);
    }

    engine::AssetRef<ChaoticPilePositionsData> positionData;
    bool shmiakAuthored = false;

protected:
    void AdjustMovementPosition(engine::Vector3) override {}
    // Places without events; false when full.
    bool PlaceInstant(ResourceBehavior* item);
    // Empties a slot whose item leaves: flight dropped, item under its pool container.
    ResourceBehavior* ReleaseSlot(Slot& slot);

    std::vector<SlotPtr> slots;
    int nextAvailableSlotId = 0;
    bool shouldStopFill = false;

private:
    engine::Routine FillRoutine(ResourceType type);

    int maxSize = 0;
    engine::RoutineHandle fillRoutine;
};

}  // namespace Brightwell::HarborFalcon
