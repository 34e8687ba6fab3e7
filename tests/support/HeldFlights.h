#pragma once

// A flight service that keeps every flight in the air until the test lands them, so a test can
// look at a storage while its items are still on their way.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/StorageBehavior.h"

namespace test_support {

class HeldFlights : public Brightwell::HarborFalcon::ResourcePileFlightBehavior {
public:
    using StorageBehavior = Brightwell::HarborFalcon::StorageBehavior;
    using StorageSlot = Brightwell::HarborFalcon::StorageSlot;
    using StorageSlotPtr = Brightwell::HarborFalcon::StorageSlotPtr;
    using ResourcePileFlightBehavior::Clear;

    void Fly(StorageBehavior* storage, const StorageSlotPtr& slot) override { flights.push_back({storage, slot}); }
    bool Has(const StorageSlot* slot) const override {
        return std::any_of(flights.begin(), flights.end(), [&](const auto& f) { return f.second.get() == slot; });
    }
    void Remove(const StorageSlot* slot) override {
        auto it = std::find_if(flights.begin(), flights.end(), [&](const auto& f) { return f.second.get() == slot; });
        if (it != flights.end()) flights.erase(it);
    }
    void Clear(StorageBehavior* storage) override {
        std::erase_if(flights, [&](const auto& f) { return f.first.Get() == storage; });
    }
    int Count() const override { return static_cast<int>(flights.size()); }
    // Lands every held flight, in the order they started.
    void LandAll() {
        auto landing = std::move(flights);
        flights.clear();
        for (auto& [storage, slot] : landing) Land(storage.Get(), *slot);
    }

    std::vector<std::pair<engine::Ref<StorageBehavior>, StorageSlotPtr>> flights;
};

}  // namespace test_support
