#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;

// Project-wide physics settings (the layer collision matrix) and queries against the current
// World's colliders.
class Physics {
public:
    // Whether trigger pairs between layers a and b are ignored; symmetric. Out-of-range layers
    // are reported and change nothing.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every layer meets every layer again (tests; the game sets its matrix at start).
    static void ResetLayerCollisionMatrix();
    // Bit j of the result: layer `layer` meets layer j. A layer out of range reads as Default.
    static uint32_t CollisionMaskOf(int layer);

    // Enabled colliders on active objects in the current World whose shapes touch the box
    // (centre, half extents, rotation) and whose layer is in the mask; in creation order.
    // Reads the transforms as they are now, not as of the last fixed step.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion rotation = Quaternion::Identity(),
                                             uint32_t layerMask = Layers::kAllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = Layers::kAllLayers);
};

}  // namespace engine
