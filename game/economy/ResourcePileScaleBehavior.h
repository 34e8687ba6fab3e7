#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A storage's pop service: an item that changes slot inside its storage shrinks, shows up at
// its new slot and grows back, instead of flying. One per storage, added at its creation.
//
// This form places the item at once. The timed pop (scaled by the data's duration and
// easing) replaces the bodies of these operations; the contract stays.
class ResourcePileScaleBehavior : public engine::Component {
public:
    // Starts a pop of the slot's item into the slot (its parent is the storage already).
    virtual void Scale(const StorageSlotPtr& slot);
    virtual bool Has(const StorageSlot* slot) const;
    virtual void Remove(const StorageSlot* slot);
    // Ends every pop; their items come back to full size under their pool container.
    virtual void Clear();

    void SetData(engine::AssetRef<ResourcePileData> pileData) { data = std::move(pileData); }
    ResourcePileData* Data() const { return data.Get(); }

    // The end of a pop: the item at the slot's adjusted pose and full size, the slot resting.
    static void Place(StorageSlot& slot);

protected:
    engine::AssetRef<ResourcePileData> data;
};

}  // namespace Brightwell::HarborFalcon
