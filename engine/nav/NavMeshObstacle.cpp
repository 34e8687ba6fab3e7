/*
 * Places the obstacle's box in world space for carving, and keeps its NavWorld registration paired
 * through the world stored at enable.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    if (World* w = GetWorld()) {
        NavWorld::For(*w).AddObstacle(this);
        registeredIn_ = w;
    }
}

void NavMeshObstacle::OnDisable() {
    // Of may give null, in which case there is no list to leave.
    if (registeredIn_)
        if (NavWorld* n = NavWorld::Of(registeredIn_)) n->RemoveObstacle(this);
    registeredIn_ = nullptr;
    carving_ = false;
}

void NavMeshObstacle::GetWorldBox(Vector3& c, Quaternion& r, Vector3& h) const {
    const Transform* t = GetTransform();
    const Vector3 s = Vector3::Scale(size, t->LossyScale()) * 0.5f;
    c = t->TransformPoint(center);
    r = t->Rotation();
    // A mirrored scale must not give negative extents: size 2 at scale -3 makes s.x -3, stored as
    // 3.
    h = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

NavCarveVolume NavMeshObstacle::CarveVolume() const {
    Vector3 c, h;
    Quaternion r;
    GetWorldBox(c, r, h);
    return NavCarveVolume::FromBox(c, r, h);
}

}  // namespace engine
