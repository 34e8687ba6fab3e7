#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Light;
class Material;
class ParticleSystem;
class Renderer;
class World;

// One drawn mesh, laid out as the GPU reads it: the top three rows of its model matrix
// (world = rows * (x, y, z, 1)) and its colours in 8 bits a channel. Small on purpose: with
// thousands of items a frame, the bytes fetched per vertex are the cost.
//
// `faces`, for boxes: bit i is set when the box's +axis-i face (x, y, z) is the one of its pair
// turned towards the batch's viewer (the camera, or the light for shadow batches). A box shows
// at most three faces, so the renderer draws only those.
struct MeshInstance {
    float rows[12];
    uint8_t color[4];
    uint8_t emission[3];
    uint8_t faces;
};
static_assert(sizeof(MeshInstance) == 56, "instances are uploaded as they are");

// Meshes of one kind with one material, drawn in one instanced call.
struct MeshBatch {
    PrimitiveType mesh = PrimitiveType::Box;
    MeshDetail detail = MeshDetail::High;
    const Material* material = nullptr;  // null: plain white
    uint32_t first = 0;                  // range in RenderList::Instances()
    uint32_t count = 0;
    float glossiness = 0;
    float nearPlayerGlow = 0;  // see Material::NearPlayerGlowId
    float outlineWidth = 0;    // world units; 0 draws no outline
    float waves = 0;           // the material's "_Waves": how strongly it ripples as water
    Color outlineColor;
    bool transparent = false;
    float distance = 0;  // from the camera to the batch's middle; transparent batches draw far first
};

// Camera-facing geometry (particles, trails, lines) as plain triangles.
struct BillboardVertex {
    float position[3];
    float color[4];
    // Particles: the corner (-1..1, -1..1), drawn as a soft disc. Ribbons: (0, -1..1) across.
    float uv[2];
};

struct RenderLight {
    Vector3 direction{0.3f, -0.8f, 0.5f};  // where the light travels, unit length
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.45f, 0.5f, 0.58f, 1.0f};
    bool shadows = false;
    float shadowStrength = 0.6f;
    Matrix4x4 viewProjection;  // world to the shadow map's clip space
};

// What one camera draws this frame.
struct RenderView {
    Camera* camera = nullptr;  // valid for the frame being drawn
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Color background;
    bool clearColor = true;  // the first camera clears the picture, later ones only the depth
    float time = 0;          // the world's scaled time in seconds: what moves with it (water) follows the game
    RenderLight light;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    std::vector<MeshBatch> shadowCasters;
    uint32_t billboardFirst = 0;  // vertex range in RenderList::Billboards()
    uint32_t billboardCount = 0;
};

struct RenderListOptions {
    bool cull = true;  // also sets every renderer's visibility
    bool shadows = true;
    int shadowMapSize = 2048;
    // Round meshes smaller than these on screen (radius in pixels) use their low and lowest
    // detail; shadows always use the lowest.
    float lowDetailPixels = 24.0f;
    float lowestDetailPixels = 12.0f;
};

// The renderer-independent half of drawing: gathers what every active camera of a world sees
// into batches of instances and billboard triangles, and, with culling on, sets each renderer's
// visibility to "inside the view of at least one camera" (shadows do not count). Buffers are
// kept between frames, so a steady scene allocates nothing.
class RenderList {
public:
    void Build(World& world, RenderSize size, const RenderListOptions& options = {});

    const std::vector<RenderView>& Views() const { return views_; }
    const std::vector<MeshInstance>& Instances() const { return instances_; }
    const std::vector<BillboardVertex>& Billboards() const { return billboards_; }
    const RenderStats& Stats() const { return stats_; }

    // Active, enabled cameras, lowest depth first (creation order among equals).
    static std::vector<Camera*> ActiveCameras(World& world);

private:
    enum class ItemKind { Mesh, Sprite, Line, Trail };
    struct Item {
        Renderer* renderer = nullptr;
        ItemKind kind = ItemKind::Mesh;
        Bounds bounds;
        bool castShadows = false;
        bool drawn = false;  // has a mesh to draw (a mesh renderer with a filter)
        bool seen = false;
        PrimitiveType mesh = PrimitiveType::Box;
        MeshDetail detail = MeshDetail::High;  // chosen per view
        float radius = 0;                      // of the bounds, for the level of detail
        const Material* material = nullptr;
        MeshInstance instance{};
    };

    void Gather(World& world);
    void BuildView(RenderView& view, Camera& camera, const RenderListOptions& options);
    // `viewer`: the camera's position (w 1) or, for shadow batches, the direction towards the
    // light (w 0). Shadow batches take the lowest detail of round meshes and keep no order.
    void AddBatches(std::vector<MeshBatch>& out, const std::vector<const Item*>& items, Vector4 viewer,
                    bool shadowPass);
    void AddParticles(const Camera& camera);
    void AddRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth, Color startColor,
                   Color endColor, Vector3 eye);

    std::vector<RenderView> views_;
    std::vector<MeshInstance> instances_;
    std::vector<BillboardVertex> billboards_;
    RenderStats stats_;

    std::vector<Item> items_;
    std::vector<ParticleSystem*> particleSystems_;
    Light* light_ = nullptr;
    std::vector<const Item*> scratchItems_;
    std::unordered_map<uint64_t, size_t> batchIndex_;
    std::vector<std::vector<const Item*>> batchItems_;
    std::vector<std::pair<float, const Item*>> sortKeys_;
};

}  // namespace engine
