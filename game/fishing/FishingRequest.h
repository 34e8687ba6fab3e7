#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/fishing/FishType.h"

namespace Brightwell::HarborFalcon::Fishing {

class FishesDatabase;

// The kinds and counts a request asks for, in the order they were drawn (the panel and the
// fishing screen list them in that order).
using FishCounts = std::vector<std::pair<FishType, std::int32_t>>;

// Looks a kind up in the counts; 0 when absent.
std::int32_t CountOf(const FishCounts& counts, FishType type);
bool Contains(const FishCounts& counts, FishType type);
// Lowers the kind's count by one and drops it at 0; false when the kind is absent.
bool TakeOne(FishCounts& counts, FishType type);

// What a fishing customer wants and pays. Half the time a request is all one kind; otherwise
// it is split at random between two different kinds.
class FishingRequest {
public:
    FishingRequest() = default;
    // Draws the kinds from the database's requestable entries. With none the request is
    // empty (nothing to ask for); with a single one a two-kind request falls back to one kind.
    FishingRequest(std::int32_t fishAmount, std::int32_t reward, const FishesDatabase& database);
    // A request with the kinds given (tutorial and tests).
    FishingRequest(FishCounts fish, std::int32_t reward);

    const FishCounts& Fish() const { return fish; }
    std::int32_t FishAmount() const { return fishAmount; }
    std::int32_t Reward() const { return reward; }
    // The reward over the fish, in integer division; 0 for an empty request.
    std::int32_t RewardPerFish() const { return fishAmount > 0 ? reward / fishAmount : 0; }
    bool IsEmpty() const { return fish.empty(); }

private:
    FishCounts fish;
    std::int32_t fishAmount = 0;
    std::int32_t reward = 0;
};

}  // namespace Brightwell::HarborFalcon::Fishing
