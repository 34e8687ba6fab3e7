#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct NavCarveVolume;

// A box that cuts a hole into the navigation mesh while it carves (a seated customer's chair).
// Switching carving on or off, enabling, disabling, or moving the box by more than moveThreshold
// rebuilds only the tiles whose inputs changed, at the end of that frame. A box that doesn't
// carve has no effect on the mesh.
class NavMeshObstacle : public Component {
public:
    bool carve = false;
    Vector3 center;
    Vector3 size{1, 1, 1};
    float moveThreshold = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("carve", carve);
        v("center", center);
        v("size", size);
        v("moveThreshold", moveThreshold);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The box in world space.
    void GetWorldBox(Vector3& center, Quaternion& rotation, Vector3& halfExtents) const;
    NavCarveVolume CarveVolume() const;

private:
    friend class NavWorld;
    World* registeredIn_ = nullptr;
    // What the mesh was last asked to carve.
    bool carving_ = false;
    Vector3 carvedCenter_;
    Quaternion carvedRotation_;
    Vector3 carvedHalfExtents_;
};

}  // namespace engine
