#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Segments around the Y axis and rings per hemisphere: round enough at phone resolution up
// close, and a fraction of the vertices for the many small ones far off.
struct Detail {
    int segments;
    int rings;
};
// Segment counts are multiples of four, so every level reaches the full width on both axes.
constexpr Detail kDetails[kMeshDetailCount] = {{24, 8}, {12, 3}, {8, 1}};

struct Builder {
    MeshData mesh;

    uint32_t Vertex(Vector3 p, Vector3 n) {
        mesh.vertices.push_back({p, n.Normalized()});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    // Orders the corners so the triangle winds counter-clockwise about its vertices' normals,
    // whichever way the caller listed them; degenerate triangles are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const MeshVertex& va = mesh.vertices[a];
        const MeshVertex& vb = mesh.vertices[b];
        const MeshVertex& vc = mesh.vertices[c];
        const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        if (face.SqrMagnitude() < 1e-12f) return;
        const Vector3 normal = va.normal + vb.normal + vc.normal;
        if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Finish() {
        if (mesh.vertices.empty()) return;
        Vector3 lo = mesh.vertices[0].position, hi = lo;
        for (const MeshVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        mesh.bounds = Bounds((lo + hi) * 0.5f, hi - lo);
    }
};

// A point of a profile revolved about Y: distance from the axis, height, and the profile's
// normal (outward distance, up).
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t first = static_cast<uint32_t>(b.mesh.vertices.size());
    const int columns = segments + 1;  // the seam is doubled so that normals stay per column
    for (const ProfilePoint& p : profile)
        for (int s = 0; s < columns; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), si = std::sin(a);
            b.Vertex({p.radius * c, p.y, p.radius * si}, {p.normalOut * c, p.normalUp, p.normalOut * si});
        }
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t i0 = first + static_cast<uint32_t>(r * columns + s);
            const uint32_t i1 = i0 + 1;
            const uint32_t j0 = i0 + columns;
            const uint32_t j1 = j0 + 1;
            b.QuadFace(i0, i1, j1, j0);
        }
}

void Disc(Builder& b, float y, float radius, float up, int segments) {
    const uint32_t centre = b.Vertex({0, y, 0}, {0, up, 0});
    const uint32_t first = static_cast<uint32_t>(b.mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0});
    }
    for (int s = 0; s < segments; ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Quarter circle from the equator (ring 0) to the pole, at height offset `centreY`.
void Hemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, float up, bool fromPole, int rings) {
    std::vector<ProfilePoint> ring;
    for (int i = 0; i <= rings; ++i) {
        const float t = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float c = std::cos(t), s = std::sin(t);
        ring.push_back({radius * c, centreY + up * radius * s, c, up * s});
    }
    if (fromPole) out.insert(out.end(), ring.rbegin(), ring.rend());
    else out.insert(out.end(), ring.begin(), ring.end());
}

MeshData BuildBox() {
    Builder b;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 c = n * 0.5f;
            const uint32_t i0 = b.Vertex(c - u - v, n), i1 = b.Vertex(c + u - v, n);
            const uint32_t i2 = b.Vertex(c + u + v, n), i3 = b.Vertex(c - u + v, n);
            b.QuadFace(i0, i1, i2, i3);
        }
    b.Finish();
    return b.mesh;
}

MeshData BuildCylinder(Detail d) {
    Builder b;
    Lathe(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, d.segments);
    Disc(b, 0.5f, 0.5f, 1, d.segments);
    Disc(b, -0.5f, 0.5f, -1, d.segments);
    b.Finish();
    return b.mesh;
}

MeshData BuildSphere(Detail d) {
    Builder b;
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, 0.5f, 0.0f, -1, true, d.rings);
    profile.pop_back();  // the equator once
    Hemisphere(profile, 0.5f, 0.0f, 1, false, d.rings);
    Lathe(b, profile, d.segments);
    b.Finish();
    return b.mesh;
}

MeshData BuildCapsule(Detail d) {
    Builder b;
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, 0.5f, -0.5f, -1, true, d.rings);
    Hemisphere(profile, 0.5f, 0.5f, 1, false, d.rings);
    Lathe(b, profile, d.segments);
    b.Finish();
    return b.mesh;
}

MeshData BuildFlat(Vector3 u, Vector3 v, Vector3 n) {
    Builder b;
    u = u * 0.5f;
    v = v * 0.5f;
    const uint32_t i0 = b.Vertex(-u - v, n), i1 = b.Vertex(u - v, n);
    const uint32_t i2 = b.Vertex(u + v, n), i3 = b.Vertex(-u + v, n);
    b.QuadFace(i0, i1, i2, i3);
    b.Finish();
    return b.mesh;
}

// A flat face of a convex solid: its own corners, so the shading stays sharp at its edges; its
// normal points away from `inside`, a point within the solid.
void Polygon(Builder& b, Vector3 inside, std::initializer_list<Vector3> corners) {
    const std::vector<Vector3> c(corners);
    Vector3 n = Vector3::Cross(c[1] - c[0], c[2] - c[0]).Normalized();
    if (Vector3::Dot(n, c[0] - inside) < 0) n = n * -1.0f;
    const uint32_t first = static_cast<uint32_t>(b.mesh.vertices.size());
    for (const Vector3& p : c) b.Vertex(p, n);
    for (uint32_t i = 1; i + 1 < c.size(); ++i) b.Triangle(first, first + i, first + i + 1);
}

MeshData BuildWedge() {
    Builder b;
    const float h = 0.5f;
    // Bottom, back (-Z), the slope, and the two triangular sides.
    const Vector3 in{0, -h / 3, -h / 3};
    Polygon(b, in, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});
    Polygon(b, in, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});
    Polygon(b, in, {{-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}});
    Polygon(b, in, {{h, -h, -h}, {h, h, -h}, {h, -h, h}});
    Polygon(b, in, {{-h, -h, -h}, {-h, -h, h}, {-h, h, -h}});
    b.Finish();
    return b.mesh;
}

MeshData BuildCone(Detail d) {
    Builder b;
    // The side's normal leans up by the slope (radius 0.5 over height 1).
    const float out = 1.0f / std::sqrt(1.25f), up = 0.5f / std::sqrt(1.25f);
    Lathe(b, {{0.5f, -0.5f, out, up}, {0.0f, 0.5f, out, up}}, d.segments);
    Disc(b, -0.5f, 0.5f, -1, d.segments);
    b.Finish();
    return b.mesh;
}

}  // namespace

MeshData PrimitiveMesh::Build(PrimitiveType type, MeshDetail detail) {
    const int level = std::clamp(static_cast<int>(detail), 0, kMeshDetailCount - 1);
    const Detail d = kDetails[level];
    switch (type) {
        case PrimitiveType::Box: return BuildBox();
        case PrimitiveType::Cylinder: return BuildCylinder(d);
        case PrimitiveType::Sphere: return BuildSphere(d);
        case PrimitiveType::Capsule: return BuildCapsule(d);
        case PrimitiveType::Plane: return BuildFlat(Vector3::Right(), Vector3::Forward(), Vector3::Up());
        case PrimitiveType::Quad: return BuildFlat(Vector3::Right(), Vector3::Up(), Vector3::Back());
        case PrimitiveType::Wedge: return BuildWedge();
        case PrimitiveType::Cone: return BuildCone(d);
    }
    return {};
}

const MeshData& PrimitiveMesh::Get(PrimitiveType type, MeshDetail detail) {
    // Built on first use; main thread only, like the rest of the scene.
    static std::array<std::unique_ptr<MeshData>, kCount * kMeshDetailCount> cache;
    static const MeshData empty;
    const int level = static_cast<int>(detail);
    if (!IsValid(type) || level < 0 || level >= kMeshDetailCount) return empty;
    auto& slot = cache[static_cast<size_t>(type) * kMeshDetailCount + static_cast<size_t>(level)];
    if (!slot) slot = std::make_unique<MeshData>(Build(type, detail));
    return *slot;
}

Bounds PrimitiveMesh::LocalBounds(PrimitiveType type) { return Get(type).bounds; }

MeshData PrimitiveMesh::BuildBoxFrontFaces() {
    MeshData m;
    // The corner the three faces share, a corner shared by each pair of them, and one corner
    // that only each face has: it comes last in both of its face's triangles, so a renderer
    // that takes flat normals from the last corner gives each face its own.
    const float h = 0.5f;
    const Vector3 corner{h, h, h};
    m.vertices = {
        {corner, corner.Normalized()},                 // 0: shared by all three
        {{h, h, -h}, Vector3(h, h, -h).Normalized()},  // 1: +X and +Y
        {{h, -h, h}, Vector3(h, -h, h).Normalized()},  // 2: +X and +Z
        {{-h, h, h}, Vector3(-h, h, h).Normalized()},  // 3: +Y and +Z
        {{h, -h, -h}, Vector3::Right()},               // 4: +X only
        {{-h, h, -h}, Vector3::Up()},                  // 5: +Y only
        {{-h, -h, h}, Vector3::Forward()},             // 6: +Z only
    };
    m.indices = {0, 1, 4, 2, 0, 4, 0, 1, 5, 3, 0, 5, 0, 2, 6, 3, 0, 6};
    m.bounds = Bounds(Vector3::Zero(), Vector3::One());
    return m;
}

}  // namespace engine
