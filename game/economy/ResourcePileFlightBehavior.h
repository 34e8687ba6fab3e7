#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// The single service that moves items into storages. Storages talk to it only through the
// operations below, so the way a flight is computed stays its own business.
//
// This form lands every item at once. The curved flight computed in a per-frame job replaces
// the bodies of these operations; the contract stays.
class ResourcePileFlightBehavior : public engine::Component {
public:
    // The service in the scene (the last one created), or null.
    static ResourcePileFlightBehavior* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Starts the flight of the slot's item into the slot. A missing destination deactivates
    // the item instead.
    virtual void Fly(StorageBehavior* storage, const StorageSlotPtr& slot);
    // A flight targets the slot.
    virtual bool Has(const StorageSlot* slot) const;
    // Ends the first flight that targets the slot; the item stays where it is.
    virtual void Remove(const StorageSlot* slot);
    // The flight into the slot now moves the slot's current item.
    virtual void ChangeItem(const StorageSlot* slot);
    // Ends every flight into the storage; their items go back to their pools.
    virtual void Clear(StorageBehavior* storage);
    // Flights being computed.
    virtual int Count() const;
    bool IsEmpty() const { return Count() == 0; }

    // Level teardown: drops every flight of the service.
    static void Clear();

    // The landing: the item is parented under the destination at the slot's adjusted pose with
    // a scale of one, the slot stops being still, and the item plays its landing reaction when
    // the destination has it on.
    static void Land(StorageBehavior* storage, StorageSlot& slot);

protected:
    // Called by the static Clear on the instance.
    virtual void DropAll() {}

private:
    static engine::Ref<ResourcePileFlightBehavior> instance;
};

}  // namespace Brightwell::HarborFalcon
