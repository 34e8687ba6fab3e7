#pragma once

#include <vector>

#include "game/economy/ChaoticPileAbstract.h"

namespace Brightwell::HarborFalcon {

class ChaoticFishJumper;

// The last-in-first-out chaotic pile (a ship's hold, a sushi box): gives back its newest item
// and lets its fish jump while it holds any.
class ResourcePileChaoticBehavior : public ChaoticPileAbstract {
public:
    bool IsEmpty() override;
    bool Store(ResourceBehavior* item) override;
    bool StoreInstant(ResourceBehavior* item) override;
    bool StoreInstant(const std::vector<ResourceBehavior*>& items) override;
    ResourceBehavior* Withdraw(ResourceType type) override;
    ResourceBehavior* WithdrawFromTop() override;
    void Fill(ResourceType type) override;
    void Clear() override;

    // Stores up to `count` items of the type at once (no more than there is room for).
    void FillStorage(ResourceType type, int count);
    // The newest item when it is of the asked kind, else null.
    template <class T>
    T* GetLast() const {
        if (nextAvailableSlotId <= 0 || nextAvailableSlotId > static_cast<int>(slots.size())) return nullptr;
        return dynamic_cast<T*>(slots[static_cast<size_t>(nextAvailableSlotId - 1)]->Item());
    }

    void Awake() override;
    ChaoticFishJumper* FishJumper() const { return fishJumper.Get(); }

    template <class V>
    void Fields(V& v) {
        ChaoticPileAbstract::Fields(v);
    }

private:
    void SetJumperEnabled(bool on);
    void AfterWithdrawal();

    engine::Ref<ChaoticFishJumper> fishJumper;
};

}  // namespace Brightwell::HarborFalcon
