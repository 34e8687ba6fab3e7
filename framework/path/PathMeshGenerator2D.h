#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/path/GeneratedPath.h"

namespace Brightwell {

// Turns a path into a flat road strip in the x-y plane: two vertices across each sampled point,
// two triangles between neighbours. The strip is kept here (and in the path's caches); nothing
// in the game asks for one yet.
class PathMeshGenerator2D final : public engine::Component {
public:
    struct RoadMesh {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<std::int32_t> triangles;
    };

    static constexpr const char* kTextureScale = "_MainTexScale";

    GeneratedPath path;
    float roadWidth = 1.0f;
    float triangleLength = 1.0f;
    float textureSpacing = 1.0f;
    float textureTiling = 1.0f;
    bool autoUpdate = false;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Takes the object's own filter and renderer where none is authored.
    void Awake() override;

    void GeneratePathMesh(const GeneratedPath& newPath);
    void UpdateRoad();
    const RoadMesh& Mesh() const { return mesh; }

    // The strip over sampled points; empty for fewer than two.
    static RoadMesh CreateRoadMesh(const std::vector<engine::Vector3>& points, bool isClosed, float width);

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("roadWidth", roadWidth);
        v("triangleLength", triangleLength);
        v("textureSpacing", textureSpacing);
        v("textureTiling", textureTiling);
        v("autoUpdate", autoUpdate);
        v("meshFilter", meshFilter);
        v("meshRenderer", meshRenderer);
    }

private:
    RoadMesh mesh;
};

void RegisterPathTypes();

}  // namespace Brightwell
