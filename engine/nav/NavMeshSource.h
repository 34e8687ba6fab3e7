#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

struct NavGeometry;

enum class NavSourceShape : uint8_t {
    Box,          // center and size in the object's local space
    Plane,        // a rectangle facing the object's up axis: size.x by size.z
    BoxCollider,  // the box of the object's BoxCollider (a collider flagged for navigation)
};

// Geometry that the navigation mesh is built from. While enabled on an active object it takes
// part in every build; enabling or moving it does not start one (the game asks for rebuilds when
// its docks and decks change). Surfaces facing up within the agent slope become floor of the
// source's area, everything else blocks.
class NavMeshSource : public Component {
public:
    NavSourceShape shape = NavSourceShape::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};
    int area = 0;  // NavAreas id, 0..15

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("center", center);
        v("size", size);
        v("area", area);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The area after NavMeshModifiers on this object and its parents; -1 when one of them
    // leaves the source out of the build.
    int EffectiveArea() const;
    // Appends the world-space triangles; false when the source adds nothing.
    bool AppendTo(NavGeometry& geometry) const;

private:
    World* registeredIn_ = nullptr;
    mutable bool warned_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::NavSourceShape, {engine::NavSourceShape::Box, "Box"},
                  {engine::NavSourceShape::Plane, "Plane"}, {engine::NavSourceShape::BoxCollider, "BoxCollider"})
