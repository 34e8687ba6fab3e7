/*
 * Switches a dock piece between two navigation areas, whose indices Awake looks up by name, and
 * plays its pop-in. The area is only written to the modifier; a part without one is left as it is.
 */
#include "game/port/DockPartBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void DockPartBehavior::Awake() {
    walkableArea = engine::NavMesh::GetAreaFromName(WALKABLE_AREA_NAME);
    notWalkableArea = engine::NavMesh::GetAreaFromName(NOT_WALKABLE_AREA_NAME);
}

void DockPartBehavior::MakeWalkable() {
    if (engine::NavMeshModifier* modifier = navMeshModifier.Get()) modifier->area = walkableArea;
}

void DockPartBehavior::MakeNotWalkable() {
    if (engine::NavMeshModifier* modifier = navMeshModifier.Get()) modifier->area = notWalkableArea;
}

void DockPartBehavior::Spawn() {
    GetGameObject()->SetActive(true);
    engine::Transform* t = GetTransform();
    // Starting from zero makes a repeated spawn play in full, and the part ends at scale 1
    // whatever its scale was before.
    t->SetLocalScale(engine::Vector3::Zero());
    TweenExtensions::DOScale(t, 1.0f, SPAWN_TIME)->SetEasing(Ease::Type::SineOut);
}

}  // namespace Brightwell::HarborFalcon
