/*
 * Carries poses between the maker's children and a positions asset, in either direction, keeping
 * child order equal to list order. Child order therefore decides the order in which the pile's
 * slots fill.
 */
#include "game/economy/ChaoticPileMaker.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// The previous list is replaced, not extended; without a data asset nothing changes.
void ChaoticPileMaker::Make() {
    ChaoticPilePositionsData* d = data.Get();
    if (!d) return;
    d->resourcePositions.clear();
    for (engine::Transform* child : GetTransform()->Children())
        d->resourcePositions.push_back({child->LocalPosition(), child->LocalRotation()});
}

void ChaoticPileMaker::RandomYRotation() {
    for (engine::Transform* child : GetTransform()->Children()) {
        // [0, 360): the full turn itself is the same yaw as 0.
        float yaw = engine::Random::Range(0.0f, 360.0f);
        if (yaw >= 360.0f) yaw = 0;
        child->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    }
}

// Adds to the children already present, so recording afterwards takes in both old and new ones.
void ChaoticPileMaker::Populate() {
    const ChaoticPilePositionsData* d = data.Get();
    if (!d || !prefab) return;
    for (const ResourcePosition& p : d->resourcePositions) {
        engine::GameObject* g = engine::Instantiate(prefab, GetTransform());
        if (!g) return;
        g->GetTransform()->SetLocalPosition(p.localPos);
        g->GetTransform()->SetLocalRotation(p.localRotation);
    }
}

}  // namespace Brightwell::HarborFalcon
