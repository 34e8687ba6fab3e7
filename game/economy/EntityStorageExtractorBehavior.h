#pragma once

#include <memory>
#include <vector>

#include "game/economy/ResourceExtractorBehavior.h"

namespace Brightwell::HarborFalcon {

// The drop-off zone: items go from the visitor's stack into the destination storages, taken
// in turn (full ones skipped). A destination that asks for one type gets only that type.
class EntityStorageExtractorBehavior : public ResourceExtractorBehavior {
public:
    using StorageList = std::vector<engine::Ref<AbstractStorage>>;

    // No destination holds an item (true with none).
    bool IsEmpty() override;
    // Every destination is full (true with none).
    bool IsFull() override;
    bool IsStorageAvailable(EntityStorageBehavior* otherStorage) override;
    engine::Routine WithdrawCoroutine(EntityStorageBehavior* otherStorage) override;
    bool IsRequiredResourceCheckPassed(EntityStorageBehavior*) override { return true; }

    void Awake() override;

    // The destinations become that storage alone.
    void SetDestinationStorage(AbstractStorage* storage);
    // The destinations become the caller's list itself: later changes to it are seen here.
    void SetDestinationStorages(std::shared_ptr<StorageList> storages);
    const StorageList& DestinationStorages() const;
    // The destination used last; -1 before the first.
    int Counter() const { return counter; }

    template <class V>
    void Fields(V& v) {
        ResourceExtractorBehavior::Fields(v);
        v("destinationStorages", authoredDestinations);
    }

    StorageList authoredDestinations;

private:
    engine::Routine DropOff(engine::Ref<EntityStorageBehavior> otherStorage);
    // Moves the counter on to the next destination that is not full; null when all are.
    AbstractStorage* NextDestination();

    std::shared_ptr<StorageList> destinationStorages = std::make_shared<StorageList>();
    int counter = -1;
};

}  // namespace Brightwell::HarborFalcon
