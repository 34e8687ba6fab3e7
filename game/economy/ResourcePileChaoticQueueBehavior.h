#pragma once

#include "game/economy/ChaoticPileAbstract.h"

namespace Brightwell::HarborFalcon {

// The first-in-first-out chaotic pile: a conveyor column that gives back its oldest item and
// moves the others down one place. Its bottom item must have landed before it gives anything.
class ResourcePileChaoticQueueBehavior : public ChaoticPileAbstract {
public:
    bool IsEmpty() override;
    ResourceBehavior* WithdrawFromTop() override;
    // The bottom item, whatever the type: a queue gives only in order.
    ResourceBehavior* Withdraw(ResourceType) override { return WithdrawFromTop(); }

    template <class V>
    void Fields(V& v) {
        ChaoticPileAbstract::Fields(v);
    }

private:
    void MoveColumnDown();
};

}  // namespace Brightwell::HarborFalcon
