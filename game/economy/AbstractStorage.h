#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/core/Callbacks.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

// The contract of every place that holds items: piles, carried stacks, the checkout's box
// packer. Storages never check an item's type; `requiredResource` (None for any) is read by
// the zones and stations that choose which item to move.
class AbstractStorage : public engine::Component {
public:
    virtual bool IsFull() const = 0;
    // Not const: a pile may switch its jumper off when it finds itself empty.
    virtual bool IsEmpty() = 0;
    // How many items the storage can hold now.
    virtual int Capacity() const = 0;
    // Items held, those still flying in included.
    virtual int Count() const = 0;
    // On screen: callers fly items when the destination or the item is visible, else place them.
    virtual bool IsVisible() const = 0;

    // Accepts the item and lets it fly into its slot; false when full.
    virtual bool Store(ResourceBehavior* item) = 0;
    // Accepts the item and places it in its slot at once; false when full.
    virtual bool StoreInstant(ResourceBehavior* item) = 0;
    // Places several items at once, stopping when full.
    virtual bool StoreInstant(const std::vector<ResourceBehavior*>& items) = 0;
    // An item of the type, or null when none is held.
    virtual ResourceBehavior* Withdraw(ResourceType type) = 0;
    // The item that comes out first by the storage's own order; callers ask IsEmpty first.
    virtual ResourceBehavior* WithdrawFromTop() = 0;

    ResourceType RequiredResource() const { return requiredResource; }
    void SetRequiredResource(ResourceType type) { requiredResource = type; }

    template <class V>
    void Fields(V& v) {
        v("requiredResource", requiredResource);
    }

    ResourceType requiredResource = ResourceType::None;
    SimpleIntCallback OnCountChanged;

protected:
    void InvokeOnCountChanged() {
        if (OnCountChanged) OnCountChanged(Count());
    }
};

}  // namespace Brightwell::HarborFalcon
