#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A storage's pop service: an item that changes slot inside its storage shrinks to nothing,
// shows up at its new slot and grows back, instead of flying. One per storage, added at its
// creation. Runs on the main thread: only a few pops are under way at a time.
class ResourcePileScaleBehavior : public engine::Component {
public:
    struct ItemScaleCase {
        StorageSlotPtr slot;
        float duration = 0;  // seconds
        float time = 0;      // seconds elapsed
        bool isMoved = false;
    };

    void Update() override;

    // Starts a pop of the slot's item into the slot (its parent is the storage already). A pop
    // without duration, or on a service that is switched off, places the item at once. A slot
    // popping already starts over.
    virtual void Scale(const StorageSlotPtr& slot);
    virtual bool Has(const StorageSlot* slot) const;
    // Ends the first pop of the slot; its item is back at full size where it stands.
    virtual void Remove(const StorageSlot* slot);
    // Ends every pop; their items come back to full size under their pool container.
    virtual void Clear();

    void SetData(engine::AssetRef<ResourcePileData> pileData) { data = std::move(pileData); }
    ResourcePileData* Data() const { return data.Get(); }
    const std::vector<ItemScaleCase>& ScaleCases() const { return scaleCases; }

    // The end of a pop: the item at the slot's adjusted pose and full size, the slot resting.
    static void Place(StorageSlot& slot);

protected:
    // The item shown at its new slot (it is at its smallest by then).
    static void MoveToSlot(StorageSlot& slot);

    engine::AssetRef<ResourcePileData> data;
    std::vector<ItemScaleCase> scaleCases;
};

}  // namespace Brightwell::HarborFalcon
