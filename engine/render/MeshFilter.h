#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Which procedural mesh the object's MeshRenderer draws, its size in the object's own units and
// its centre offset, so that one object can carry a 2 x 0.3 x 1 plank without a child for the
// scale. JSON: {"type": "MeshFilter", "fields": {"mesh": "Box", "size": [2, 0.3, 1]}}.
class MeshFilter final : public Component {
public:
    PrimitiveType Mesh() const { return mesh_; }
    void SetMesh(PrimitiveType mesh) { mesh_ = mesh; }
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }

    // From the mesh's own space into the object's.
    Matrix4x4 MeshMatrix() const { return Matrix4x4::TRS(center_, Quaternion::Identity(), size_); }
    Bounds LocalBounds() const {
        Bounds b = PrimitiveMesh::LocalBounds(mesh_);
        const Vector3 s = Vector3::Scale(b.Size(), size_);
        return Bounds(center_ + Vector3::Scale(b.center, size_), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh_);
        v("size", size_);
        v("center", center_);
    }

private:
    PrimitiveType mesh_ = PrimitiveType::Box;
    Vector3 size_{1, 1, 1};
    Vector3 center_;
};

}  // namespace engine
