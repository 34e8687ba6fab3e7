/*
 * Lays out a carried stack from authored poses, one slot per pose in list order, so the list's
 * length bounds what the stack can hold.
 */
#include "game/economy/EntityChaoticResourcePile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void EntityChaoticResourcePile::CalculateData() {
    // Held items are released while their slots still exist; once the slots are dropped there is
    // nothing to release them from.
    if (!slots.empty()) Clear();
    slots.clear();
    nextAvailableSlotId = 0;
    const ChaoticPilePositionsData* positions = positionData.Get();
    if (!positions) {
        engine::Log::ErrorF("[Carried Stack]: '{}' has no positions data; it holds nothing.", GetGameObject()->Name());
        return;
    }
    slots.reserve(positions->resourcePositions.size());
    for (const ResourcePosition& p : positions->resourcePositions) {
        auto slot = std::make_shared<Slot>();
        slot->SetRestPose(p.localPos, p.localRotation);
        slots.push_back(std::move(slot));
    }
}

}  // namespace Brightwell::HarborFalcon
