/*
 * Copies the local poses of live objects into a positions asset, replacing its whole list; without
 * an asset it leaves everything as it was.
 */
#include "game/economy/PilePositionsTester.h"

namespace Brightwell::HarborFalcon {

void PilePositionsTester::Save() {
    ChaoticPilePositionsData* positions = data.Get();
    if (!positions) return;
    std::vector<ResourcePosition> list;
    for (const engine::Ref<engine::Transform>& object : objects)
        if (const engine::Transform* t = object.Get()) list.push_back({t->LocalPosition(), t->LocalRotation()});
    positions->resourcePositions = std::move(list);
}

}  // namespace Brightwell::HarborFalcon
