#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// The shapes everything in the game is built from; templates compose them with materials.
enum class PrimitiveType : int32_t {
    Box = 0,       // 1 x 1 x 1
    Cylinder = 1,  // diameter 1, height 1, along Y
    Sphere = 2,    // diameter 1
    Capsule = 3,   // diameter 1, height 2, along Y (a standing character)
    Plane = 4,     // 1 x 1 in XZ, facing up
    Quad = 5,      // 1 x 1 in XY, facing -Z (towards a camera looking down +Z)
    Wedge = 6,     // the 1 x 1 x 1 box cut from its top back edge to its bottom front edge: a ramp
                   // rising towards -Z (a bow, a roof half, a fin)
    Cone = 7,      // base diameter 1 at y -0.5, apex at y 0.5
};

// Round meshes come in three levels of detail: the renderer draws the lower ones where a mesh
// covers few pixels, as most carried and stacked items do.
enum class MeshDetail : int32_t { High = 0, Low = 1, Lowest = 2 };
inline constexpr int kMeshDetailCount = 3;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles; each winds counter-clockwise about its outward normal
    Bounds bounds;                  // in the mesh's own space
};

// Procedural meshes, centred on the origin. Built once per kind and kept: every renderer of a
// kind shares the one mesh (and the GPU buffers made from it), so repeated items instance.
class PrimitiveMesh {
public:
    static constexpr int kCount = 8;

    static const MeshData& Get(PrimitiveType type, MeshDetail detail = MeshDetail::High);
    static Bounds LocalBounds(PrimitiveType type);
    static MeshData Build(PrimitiveType type, MeshDetail detail = MeshDetail::High);
    // The +X, +Y and +Z faces of the unit box only, as seven corners: a box never shows more
    // than three faces at once, so a renderer that mirrors these towards the viewer draws a box
    // from seven vertices instead of twenty-four. Each face's last corner in both of its
    // triangles is its own and carries the face's normal (for flat shading from the last
    // vertex); the shared corners carry their corner directions.
    static MeshData BuildBoxFrontFaces();
    static bool IsValid(PrimitiveType type) {
        return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) < kCount;
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveType, {engine::PrimitiveType::Box, "Box"},
                  {engine::PrimitiveType::Cylinder, "Cylinder"}, {engine::PrimitiveType::Sphere, "Sphere"},
                  {engine::PrimitiveType::Capsule, "Capsule"}, {engine::PrimitiveType::Plane, "Plane"},
                  {engine::PrimitiveType::Quad, "Quad"}, {engine::PrimitiveType::Wedge, "Wedge"},
                  {engine::PrimitiveType::Cone, "Cone"})
