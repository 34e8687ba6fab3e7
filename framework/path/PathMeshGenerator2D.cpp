/*
 * Builds a flat strip mesh along a path and sets the texture scale of its material. UpdateRoad
 * samples the path, passes the points to the static CreateRoadMesh, stores the result in the
 * component and in the path's caches, and then looks for a material; without one the mesh is still
 * kept and just the scale is left alone. GeneratePathMesh copies a new path in first and then
 * takes the same route.
 */
#include "framework/path/PathMeshGenerator2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "framework/path/PathController.h"

namespace Brightwell {

using engine::Vector2;
using engine::Vector3;

void PathMeshGenerator2D::Awake() {
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void PathMeshGenerator2D::GeneratePathMesh(const GeneratedPath& newPath) {
    path = newPath;
    UpdateRoad();
}

PathMeshGenerator2D::RoadMesh PathMeshGenerator2D::CreateRoadMesh(const std::vector<Vector3>& points, bool isClosed,
                                                                  float width) {
    RoadMesh road;
    const int n = static_cast<int>(points.size());
    if (n < 2) return road;
    const int vertexCount = 2 * n;
    road.vertices.resize(static_cast<std::size_t>(vertexCount));
    road.uvs.resize(static_cast<std::size_t>(vertexCount));
    // Adding n before the modulo wraps both ways: with 5 points, at(-1) is point 4 and at(5) is
    // point 0.
    const auto at = [&](int k) { return points[static_cast<std::size_t>((k + n) % n)]; };
    for (int k = 0; k < n; ++k) {
        // Sums the offsets from the previous point and to the next, so the strip turns evenly at a
        // bend; an open end has one of the two.
        Vector2 forward{0, 0};
        const Vector3 p = at(k);
        if (k < n - 1 || isClosed) forward = forward + Vector2{at(k + 1).x - p.x, at(k + 1).y - p.y};
        if (k > 0 || isClosed) forward = forward + Vector2{p.x - at(k - 1).x, p.y - at(k - 1).y};
        // Coinciding neighbours give no direction. The zero vector then puts both vertices on the
        // point itself.
        forward = forward.Magnitude() > 0.00001f ? forward.Normalized() : Vector2{0, 0};
        const Vector2 left{-forward.y, forward.x};
        const Vector2 half = left * (width * 0.5f);
        road.vertices[static_cast<std::size_t>(2 * k)] = {p.x + half.x, p.y + half.y, 0};
        road.vertices[static_cast<std::size_t>(2 * k + 1)] = {p.x - half.x, p.y - half.y, 0};
        // Rises from 0 to 1 at the middle and falls back: 5 points give 0, 0.5, 1, 0.5, 0. The
        // early return for n < 2 keeps the divisor above zero.
        const float v = 1.0f - std::fabs(2.0f * static_cast<float>(k) / static_cast<float>(n - 1) - 1.0f);
        road.uvs[static_cast<std::size_t>(2 * k)] = {0, v};
        road.uvs[static_cast<std::size_t>(2 * k + 1)] = {1, v};
    }
    const int quads = isClosed ? n : n - 1;
    road.triangles.reserve(static_cast<std::size_t>(6 * quads));
    for (int k = 0; k < quads; ++k) {
        const int v = 2 * k;
        // The modulo matters for the closing quad: with 4 points its indices 8 and 9 become 0 and
        // 1, the first pair.
        for (int index : {v, v + 2, v + 1, v + 1, v + 2, v + 3}) road.triangles.push_back(index % vertexCount);
    }
    return road;
}

void PathMeshGenerator2D::UpdateRoad() {
    const std::vector<Vector3> points = path.CalculateEvenlySpacedPoints(triangleLength, 1.0f);
    mesh = CreateRoadMesh(points, path.IsClosed(), roadWidth);
    path.cachedEvenlySpacedPoints = points;
    path.meshVertices = mesh.vertices;
    path.meshTriangles = mesh.triangles;
    path.meshUVs = mesh.uvs;

    engine::Material* material = meshRenderer ? meshRenderer->SharedMaterial() : nullptr;
    if (!material) {
        engine::Log::Error("Please assign material to MeshGenerator's MeshRenderer component.");
        return;
    }
    // A twentieth of a tile per point, halves to even; in doubles, so that 2.5 is a half.
    const double tiles = std::nearbyint(static_cast<double>(textureSpacing) * textureTiling *
                                        static_cast<double>(points.size()) / 20.0);
    // With spacing and tiling at 1, 50 points give 2.5 and so a scale of 2.
    material->SetVector(kTextureScale, {1, static_cast<float>(tiles), 0, 0});
}

void RegisterPathTypes() {
    engine::ComponentRegistry::Register<PathController>("PathController");
    engine::ComponentRegistry::Register<PathMeshGenerator2D>("PathMeshGenerator2D");
}

}  // namespace Brightwell
