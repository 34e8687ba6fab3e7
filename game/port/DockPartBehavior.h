#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshModifier.h"

namespace Brightwell::HarborFalcon {

// A walkable piece of a dock's visual tier: it can be made part of the walkable navigation area
// or taken out of it, and pops in when spawned.
class DockPartBehavior final : public engine::Component {
public:
    static constexpr const char* WALKABLE_AREA_NAME = "Walkable";
    static constexpr const char* NOT_WALKABLE_AREA_NAME = "Not Walkable";
    static constexpr float SPAWN_TIME = 0.3f;

    // Authored.
    engine::Ref<engine::NavMeshModifier> navMeshModifier;

    void Awake() override;

    // The area shows in the next navigation-mesh build.
    void MakeWalkable();
    void MakeNotWalkable();
    void Spawn();

    int WalkableArea() const { return walkableArea; }
    int NotWalkableArea() const { return notWalkableArea; }

    template <class V>
    void Fields(V& v) {
        v("navMeshModifier", navMeshModifier);
    }

private:
    int walkableArea = 0;
    int notWalkableArea = 1;
};

}  // namespace Brightwell::HarborFalcon
