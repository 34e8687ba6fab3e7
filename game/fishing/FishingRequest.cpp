#include "game/fishing/FishingRequest.h"

#include <algorithm>

#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingRandom.h"

namespace Brightwell::HarborFalcon::Fishing {

std::int32_t CountOf(const FishCounts& counts, FishType type) {
    for (const auto& [kind, count] : counts)
        if (kind == type) return count;
    return 0;
}

bool Contains(const FishCounts& counts, FishType type) {
    return std::any_of(counts.begin(), counts.end(), [type](const auto& entry) { return entry.first == type; });
}

bool TakeOne(FishCounts& counts, FishType type) {
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->first != type) continue;
        if (--it->second <= 0) counts.erase(it);
        return true;
    }
    return false;
}

FishingRequest::FishingRequest(FishCounts fishCounts, std::int32_t rewardAmount)
    : fish(std::move(fishCounts)), reward(rewardAmount) {
    for (const auto& entry : fish) fishAmount += entry.second;
}

FishingRequest::FishingRequest(std::int32_t amount, std::int32_t rewardAmount, const FishesDatabase& database)
    : reward(rewardAmount) {
    if (amount <= 0) return;
    // The draw picks uniformly among the database's entries until it finds a requestable kind
    // not yet in the request. Drawing from the entries that qualify gives the same odds and
    // cannot spin forever when too few kinds qualify.
    std::vector<FishType> open;
    for (const FishCase& entry : database.Fishes())
        if (entry.canBeRequested && entry.type != FishType::None) open.push_back(entry.type);
    if (open.empty()) return;

    const float r = FishingRandom::Range(0.0f, 1.0f);
    // Each entry is a draw of its own, so a kind listed twice is twice as likely, as before.
    const auto pick = [&open] {
        const int i = FishingRandom::Range(0, static_cast<int>(open.size()));
        const FishType kind = open[static_cast<size_t>(i)];
        open.erase(std::remove(open.begin(), open.end(), kind), open.end());
        return kind;
    };
    std::int32_t left = amount;
    const bool twoKinds = !(r > 0.5f || amount == 1);
    if (twoKinds) {
        const FishType first = pick();
        if (!open.empty()) {
            const std::int32_t a = FishingRandom::Range(1, left);
            fish.emplace_back(first, a);
            left -= a;
        } else {
            // Only one kind can be asked for: all of the request is that kind.
            fish.emplace_back(first, left);
            fishAmount = amount;
            return;
        }
    }
    fish.emplace_back(pick(), left);
    fishAmount = amount;
}

}  // namespace Brightwell::HarborFalcon::Fishing
