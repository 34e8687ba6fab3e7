/*
 * Turns an object's transform and shape into world-space triangles for the navigation build.
 * AppendTo settles the area first, so a source that is left out adds no geometry. OnDisable
 * unregisters from the world stored by OnEnable.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void NavMeshSource::OnEnable() {
    if (World* w = GetWorld()) {
        NavWorld::For(*w).AddSource(this);
        registeredIn_ = w;
    }
}

void NavMeshSource::OnDisable() {
    if (registeredIn_)
        if (NavWorld* n = NavWorld::Of(registeredIn_)) n->RemoveSource(this);
    registeredIn_ = nullptr;
}

int NavMeshSource::EffectiveArea() const {
    const Transform* own = GetTransform();
    for (const Transform* t = own; t; t = t->Parent()) {
        const auto* m = t->GetGameObject()->GetComponent<NavMeshModifier>();
        // A modifier with applyToChildren off still counts on its own object; on a parent it is
        // passed over and the walk goes on upwards.
        if (!m || !m->Enabled() || (t != own && !m->applyToChildren)) continue;
        if (m->ignoreFromBuild) return -1;
        // The first modifier that counts ends the walk even if it overrides nothing, so a higher
        // one's area can't reach this source.
        return m->overrideArea ? m->area : area;
    }
    return area;
}

bool NavMeshSource::AppendTo(NavGeometry& g) const {
    const int a = EffectiveArea();
    if (a < 0) return false;
    const std::string& name = GetGameObject()->Name();
    if (a >= NavMeshBuilder::kMaxAreas) {
        // Both warnings share warned_, so repeated builds log at most one of them per source.
        if (!warned_) Log::WarningF("NavMeshSource '{}': area {} is out of range 0..15; left out", name, a);
        warned_ = true;
        return false;
    }
    const Transform* t = GetTransform();
    const Quaternion rot = t->Rotation();
    const Vector3 scale = t->LossyScale();
    switch (shape) {
        case NavSourceShape::Box:
            g.AddBox(t->TransformPoint(center), rot, Abs(Vector3::Scale(size, scale)) * 0.5f, a);
            return true;
        case NavSourceShape::Plane: {
            // size.y plays no part: size (4, 1, 6) at scale (2, 1, 1) gives half sizes 4 and 3.
            const Vector3 s = Abs(Vector3::Scale(size, scale)) * 0.5f;
            g.AddPlane(t->TransformPoint(center), rot, {s.x, s.z}, a);
            return true;
        }
        case NavSourceShape::BoxCollider: {
            const auto* box = GetGameObject()->GetComponent<BoxCollider>();
            if (!box) {
                if (!warned_) Log::WarningF("NavMeshSource '{}': no BoxCollider on the object; left out", name);
                warned_ = true;
                return false;
            }
            // The collider's own center and size are used here, not this source's.
            g.AddBox(t->TransformPoint(box->center), rot, Abs(Vector3::Scale(box->size, scale)) * 0.5f, a);
            return true;
        }
    }
    return false;
}

}  // namespace engine
