/*
 * Empties a visitor's stack into a list of destinations, at most one item per beat. The drop-off
 * routine runs until the stack is empty or gone; on a beat it finds the next destination with
 * room, takes an item of the type that one asks for, or the top item if it asks for none, and
 * hands it over. The counter carries the turn from beat to beat; replacing the list or starting a
 * drop-off sets it back to -1.
 */
#include "game/economy/EntityStorageExtractorBehavior.h"

namespace Brightwell::HarborFalcon {

void EntityStorageExtractorBehavior::Awake() {
    ResourceExtractorBehavior::Awake();
    // The authored list is used only when no destination was set before this call, so an earlier
    // setter wins.
    if (destinationStorages->empty() && !authoredDestinations.empty()) *destinationStorages = authoredDestinations;
}

void EntityStorageExtractorBehavior::SetDestinationStorage(AbstractStorage* storage) {
    // A new list is made instead of editing the old one, which may be shared with a caller.
    destinationStorages = std::make_shared<StorageList>();
    destinationStorages->emplace_back(storage);
    counter = -1;
}

void EntityStorageExtractorBehavior::SetDestinationStorages(std::shared_ptr<StorageList> storages) {
    destinationStorages = storages ? std::move(storages) : std::make_shared<StorageList>();
    counter = -1;
}

const EntityStorageExtractorBehavior::StorageList& EntityStorageExtractorBehavior::DestinationStorages() const {
    return *destinationStorages;
}

bool EntityStorageExtractorBehavior::IsEmpty() {
    for (const engine::Ref<AbstractStorage>& r : *destinationStorages)
        if (AbstractStorage* s = r.Get(); s && !s->IsEmpty()) return false;
    return true;
}

bool EntityStorageExtractorBehavior::IsFull() {
    // A destination that is gone has no room.
    for (const engine::Ref<AbstractStorage>& r : *destinationStorages)
        if (const AbstractStorage* s = r.Get(); s && !s->IsFull()) return false;
    return true;
}

bool EntityStorageExtractorBehavior::IsStorageAvailable(EntityStorageBehavior* otherStorage) {
    return otherStorage && !otherStorage->IsEmpty();
}

engine::Routine EntityStorageExtractorBehavior::WithdrawCoroutine(EntityStorageBehavior* otherStorage) {
    return DropOff(engine::Ref<EntityStorageBehavior>(otherStorage));
}

AbstractStorage* EntityStorageExtractorBehavior::NextDestination() {
    const StorageList& list = *destinationStorages;
    const int n = static_cast<int>(list.size());
    for (int tried = 0; tried < n; ++tried) {
        // The step comes before the test, so the destination used last is tried last: with three
        // of them and the counter at 1, the order is 2, 0, 1. Comparing with the present size also
        // wraps the counter when the shared list has shrunk.
        counter = counter + 1 >= n ? 0 : counter + 1;
        AbstractStorage* s = list[static_cast<size_t>(counter)].Get();
        if (s && !s->IsFull()) return s;
    }
    return nullptr;
}

engine::Routine EntityStorageExtractorBehavior::DropOff(engine::Ref<EntityStorageBehavior> otherStorage) {
    Beat beat = StartBeat();
    counter = -1;
    while (true) {
        // Looked up again on each pass, because the stack can be destroyed during a wait.
        EntityStorageBehavior* stack = otherStorage.Get();
        if (!stack || stack->IsEmpty()) co_return;
        if (stack->IsLocked()) {
            co_await engine::Wait::NextFrame();
            Resync(beat);
            continue;
        }
        beat.hasSpend = false;
        if (IsAvailable() && !IsFull()) {
            if (AbstractStorage* destination = NextDestination()) {
                const ResourceType wanted = destination->RequiredResource();
                ResourceBehavior* item =
                    wanted != ResourceType::None ? stack->Withdraw(wanted) : stack->WithdrawFromTop();
                if (!item && wanted != ResourceType::None) {
                    // Nothing of that type: try again at the same pace, at the next destination.
                    co_await Tick(beat);
                    continue;
                }
                if (item && Deliver(item, destination, stack)) {
                    InvokeOnExtracted(item);
                    beat.hasSpend = true;
                }
            }
        }
        co_await Tick(beat);
        AfterTick(beat);
    }
}

}  // namespace Brightwell::HarborFalcon
