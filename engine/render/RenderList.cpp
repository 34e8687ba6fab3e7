/*
 * Turns a world into draw lists for each camera, once a frame. Build first gathers one item per
 * live mesh, sprite, line or trail renderer, then goes through the cameras in depth order and
 * culls, picks detail, batches and adds billboards for each. All views append to the same instance
 * and billboard arrays and keep only ranges into them, so Build empties those arrays once, before
 * the first view. The items are shared too: what one camera marks as seen stays marked for the
 * next, which is why visibility is handed to the renderers only after the last view.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

constexpr float kDefaultGlossiness = 0.0f;  // matte unless the material says otherwise
constexpr Color kDefaultOutline{0.08f, 0.08f, 0.1f, 1.0f};

// Clamping comes first because converting a float that does not fit a byte is undefined. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Four bytes are written, so the target needs
// room for alpha.
void Put(uint8_t* out, Color c) {
    auto channel = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    out[0] = channel(c.r);
    out[1] = channel(c.g);
    out[2] = channel(c.b);
    out[3] = channel(c.a);
}

// Matrices are indexed column first and the GPU layout goes row by row, so this transposes. The
// translation lands in floats 3, 7 and 11, where FaceBits reads it. The bottom row is dropped,
// which suits affine matrices only.
void PutRows(float* rows, const Matrix4x4& m) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) rows[r * 4 + c] = m.m[c][r];
}

// Which face of each of the box's three pairs looks towards the viewer: the sign of the
// viewer's position in the box's own space, found with Cramer's rule (signs only, so no
// division), which also holds for scaled and sheared boxes.
uint8_t FaceBits(const float* rows, Vector4 viewer) {
    const Vector3 c0{rows[0], rows[4], rows[8]}, c1{rows[1], rows[5], rows[9]}, c2{rows[2], rows[6], rows[10]};
    // With w 1 this is the viewer relative to the box's centre. With w 0 the translation drops out
    // and a pure direction remains, as for a light infinitely far away.
    const Vector3 v = Vector3{viewer.x, viewer.y, viewer.z} - Vector3{rows[3], rows[7], rows[11]} * viewer.w;
    const float det = Vector3::Dot(c0, Vector3::Cross(c1, c2));
    const float d0 = Vector3::Dot(v, Vector3::Cross(c1, c2));
    const float d1 = Vector3::Dot(c0, Vector3::Cross(v, c2));
    const float d2 = Vector3::Dot(c0, Vector3::Cross(c1, v));
    // Each coordinate is d / det, whose sign is that of d * det, so mirrored boxes with a negative
    // det come out right. Example: an unscaled box at (5, 0, 0) and a viewer at the origin give v
    // = (-5, 0, 0), det 1 and d0 -5, so bit 0 is clear; d1 and d2 are 0, which sets their bits,
    // and the result is 6.
    return static_cast<uint8_t>((d0 * det >= 0 ? 1 : 0) | (d1 * det >= 0 ? 2 : 0) | (d2 * det >= 0 ? 4 : 0));
}

// How strongly a surface ripples as water does ("_Waves"), its ripples moving with the
// world's time (0 or missing: a still surface). Looks only.
int WavesId() {
    static const int id = Shader::PropertyToID("_Waves");
    return id;
}

// The other types keep MeshDetail::High throughout, so detail never splits them into several
// batches.
bool HasDetailLevels(PrimitiveType t) {
    return t == PrimitiveType::Cylinder || t == PrimitiveType::Sphere || t == PrimitiveType::Capsule ||
           t == PrimitiveType::Cone;
}

void PutVertex(std::vector<BillboardVertex>& out, Vector3 p, Color c, float u, float v) {
    out.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}});
}

// The shadow map's view: an orthographic box along the light around the part of the camera's
// view that gets shadows, moved in whole texels so that shadow edges do not crawl as the
// camera moves.
Matrix4x4 ShadowMatrix(const Camera& camera, Vector3 direction, float shadowDistance, int mapSize) {
    // Keeps the range usable for any settings: near is at least 0.01 and far at least 0.1 beyond
    // it, even when the shadow distance is shorter than the near distance.
    const float nearD = std::max(camera.NearClipPlane(), 0.01f);
    const float farD = std::max(std::min(camera.FarClipPlane(), shadowDistance), nearD + 0.1f);
    Vector3 corners[8];
    int n = 0;
    for (float d : {nearD, farD})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint({x, y, d});
    // A sphere around the eight corners rather than a tight box: its radius does not change when
    // the camera only turns, so the map's scale does not either.
    Vector3 centre;
    for (const Vector3& c : corners) centre += c;
    centre = centre / 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    radius = std::max(std::ceil(radius), 1.0f);  // whole metres: the texel size stays fixed

    const Quaternion rotation = Quaternion::LookRotation(direction);
    const Vector3 right = rotation * Vector3::Right(), up = rotation * Vector3::Up();
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    const float cx = Vector3::Dot(centre, right), cy = Vector3::Dot(centre, up);
    // Moves the centre down to a multiple of the texel size along both map axes. With radius 32
    // and a 2048 map a texel is 64 / 2048 = 0.03125; a cx of 10.02 is 320.64 texels, floor gives
    // 320, and the centre moves by -0.02 to 10.0.
    centre += right * (std::floor(cx / texel) * texel - cx) + up * (std::floor(cy / texel) * texel - cy);

    // Casters behind the box's near side (tall things outside the view) still cast into it.
    const float back = radius + 60.0f;
    Matrix4x4 view = Matrix4x4::TRS(centre - direction * back, rotation, Vector3::One()).Inverse();
    // Row 2 gives the view's z. Negating it puts what lies ahead of the light at negative z, the
    // usual OpenGL eye space.
    for (int c = 0; c < 4; ++c) view.m[c][2] = -view.m[c][2];
    // The eye sits `back` before the centre, so a far plane at back + radius just reaches the far
    // side of the sphere: for radius 32, 92 + 32 = 124.
    return Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.1f, back + radius) * view;
}

}  // namespace

std::vector<Camera*> RenderList::ActiveCameras(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::Enabled())
        if (c->GetWorld() == &world && Live(*c)) cameras.push_back(c);
    // Stable, so cameras of equal depth keep the order of the enabled set. Build lets the first
    // camera clear the colour, so this order also decides which one that is.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void RenderList::Build(World& world, RenderSize size, const RenderListOptions& options) {
    stats_ = {};
    instances_.clear();
    billboards_.clear();
    Gather(world);

    const std::vector<Camera*> cameras = ActiveCameras(world);
    // Resizing keeps the batch vectors of the views that remain, and their memory; BuildView
    // empties and refills them.
    views_.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        // Must come before BuildView, which reads the pixel height to choose detail. A size with a
        // zero side leaves the camera's own pixel size as it is.
        if (size.width > 0 && size.height > 0) camera.SetPixelSize(size.width, size.height);
        views_[i].clearColor = i == 0;
        BuildView(views_[i], camera, options);
    }

    stats_.cameras = static_cast<int>(cameras.size());
    stats_.renderers = static_cast<int>(items_.size());
    // With no camera nothing is seen, so culling then hides each gathered renderer. With culling
    // off the renderers' own flags are left alone.
    for (const Item& item : items_) {
        stats_.visible += item.seen;
        if (options.cull) item.renderer->SetVisible(item.seen);
    }
    // Shadow batches are left out of these totals, and a mesh drawn by two cameras counts as two
    // instances.
    for (const RenderView& v : views_) {
        stats_.batches += static_cast<int>(v.opaque.size() + v.transparent.size());
        for (const auto* list : {&v.opaque, &v.transparent})
            for (const MeshBatch& b : *list) stats_.instances += static_cast<int>(b.count);
    }
}

void RenderList::Gather(World& world) {
    items_.clear();
    particleSystems_.clear();
    light_ = nullptr;
    // The enabled sets hold every world's components in creation order: the same order a walk
    // of this world's objects meets them in, without the walk.
    for (ParticleSystem* p : ParticleSystem::Enabled())
        if (p->GetWorld() == &world && Live(*p)) particleSystems_.push_back(p);
    // One light is used, the first live one of this world. With none, light_ stays null and
    // BuildView falls back on the RenderLight defaults, which have shadows off.
    for (Light* l : Light::Enabled())
        if (l->GetWorld() == &world && Live(*l)) {
            light_ = l;
            break;
        }
    for (Renderer* r : Renderer::Enabled()) {
        if (r->GetWorld() != &world || !Live(*r)) continue;
        // The drawing components are final classes: a type compare is all it takes, and with
        // thousands of items a frame a cast per component would show.
        const std::type_info& type = typeid(*r);
        // A new renderer class is ignored until it gets both a test here and a branch below; the
        // last else relies on only trails being left.
        if (type != typeid(MeshRenderer) && type != typeid(SpriteRenderer) && type != typeid(LineRenderer) &&
            type != typeid(TrailRenderer))
            continue;
        const GameObject* g = r->GetGameObject();
        const Transform* t = g->GetTransform();
        const MeshFilter* filter = nullptr;
        // The first active filter wins. One that is disabled or about to be destroyed is passed
        // over.
        for (const auto& owned : g->Components()) {
            const Component* c = owned.get();
            if (typeid(*c) == typeid(MeshFilter) && !c->IsDestroyPending() && c->IsActiveAndEnabled()) {
                filter = static_cast<const MeshFilter*>(c);
                break;
            }
        }
        const Matrix4x4 objectMatrix = t->LocalToWorldMatrix();
        Item item;
        item.renderer = r;
        if (type == typeid(MeshRenderer)) {
            auto* mesh = static_cast<MeshRenderer*>(r);
            item.kind = ItemKind::Mesh;
            if (filter && PrimitiveMesh::IsValid(filter->Mesh())) {
                // The filter's matrix applies first, in mesh space, then the object's.
                const Matrix4x4 model = objectMatrix * filter->MeshMatrix();
                item.drawn = true;
                item.mesh = filter->Mesh();
                item.castShadows = mesh->CastShadows();
                item.bounds = TransformBounds(model, PrimitiveMesh::LocalBounds(item.mesh));
                // Half the diagonal of the world box: extents of 0.5 on each axis give 0.866. That
                // overstates a sphere of radius 0.5, so the choice leans towards finer detail.
                item.radius = item.bounds.extents.Magnitude();
                item.material = r->SharedMaterial();
                PutRows(item.instance.rows, model);
                Color color = item.material ? item.material->MainColor() : Color::White();
                Color emission = item.material ? item.material->Emission() : Color::Black();
                // The block overrides only the colours it holds, and for this renderer alone.
                // Colours travel in the instance, so differently tinted objects can still share a
                // batch.
                if (r->HasPropertyBlock()) {
                    MaterialPropertyBlock block;
                    r->GetPropertyBlock(block);
                    if (block.HasColor(Material::ColorId())) color = block.GetColor(Material::ColorId());
                    if (block.HasColor(Material::EmissionColorId()))
                        emission = block.GetColor(Material::EmissionColorId());
                }
                Put(item.instance.color, color);
                // Put writes four bytes and the instance has three for emission; writing there
                // directly would spill into `faces`.
                uint8_t rgba[4];
                Put(rgba, emission);
                std::copy(rgba, rgba + 3, item.instance.emission);
            } else {
                // There is no mesh to draw, but the renderer still gets a point to cull by, so it
                // is counted and its visibility is set.
                item.bounds = Bounds(t->Position(), Vector3::Zero());
            }
        } else if (type == typeid(SpriteRenderer)) {
            // Sprites are only culled and counted; BuildView makes no geometry from them.
            item.kind = ItemKind::Sprite;
            item.bounds = TransformBounds(objectMatrix, PrimitiveMesh::LocalBounds(PrimitiveType::Quad));
        } else if (type == typeid(LineRenderer)) {
            item.kind = ItemKind::Line;
            item.bounds = static_cast<LineRenderer*>(r)->WorldBounds();
        } else {
            item.kind = ItemKind::Trail;
            item.bounds = static_cast<TrailRenderer*>(r)->WorldBounds();
        }
        items_.push_back(item);
    }
}

void RenderList::BuildView(RenderView& view, Camera& camera, const RenderListOptions& options) {
    view.camera = &camera;
    view.view = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = camera.GetTransform()->Position();
    view.background = camera.BackgroundColor();
    view.time = static_cast<float>(Time::TimeAsDouble());
    view.opaque.clear();
    view.transparent.clear();
    view.shadowCasters.clear();

    RenderLight& light = view.light;
    light = RenderLight{};
    // The default direction has a length of about 0.99, so it needs normalizing as well.
    light.direction = light.direction.Normalized();
    float shadowDistance = 40.0f;
    if (light_) {
        const Vector3 d = light_->GetTransform()->Forward();
        // A forward vector near zero gives no usable direction, so the default stays.
        if (d.SqrMagnitude() > kEpsilon) light.direction = d.Normalized();
        light.color = light_->GetColor();
        light.intensity = light_->Intensity();
        light.ambient = light_->AmbientColor();
        light.shadows = light_->Shadows();
        light.shadowStrength = Mathf::Clamp01(light_->ShadowStrength());
        shadowDistance = std::max(light_->ShadowDistance(), 1.0f);
    }
    light.shadows = light.shadows && options.shadows;

    const Frustum frustum = Frustum::FromMatrix(view.viewProjection);
    // Pixels a unit of length covers at unit distance (perspective) or anywhere (orthographic).
    const float halfHeight = static_cast<float>(camera.PixelHeight()) * 0.5f;
    // The clamp keeps the tangent above zero and finite; at 180 degrees the half angle would reach
    // 90.
    const float halfFov = Mathf::Clamp(camera.FieldOfView(), 1e-2f, 179.0f) * kDeg2Rad * 0.5f;
    const float pixelsPerUnit = camera.Orthographic() ? halfHeight / std::max(camera.OrthographicSize(), 1e-3f)
                                                      : halfHeight / std::tan(halfFov);
    const Vector3 forward = camera.GetTransform()->Forward();
    scratchItems_.clear();
    for (Item& item : items_) {
        if (options.cull && !frustum.Intersects(item.bounds)) continue;
        // Marked before the mesh test, so that sprites, lines, trails and renderers without a mesh
        // count as seen too.
        item.seen = true;
        if (item.kind != ItemKind::Mesh || !item.drawn) continue;
        // Reset because an earlier view may have left its own choice in the item.
        item.detail = MeshDetail::High;
        if (HasDetailLevels(item.mesh)) {
            // Perspective scales by depth along the view direction, not by straight distance. An
            // item level with or behind the camera gets a depth of 1e-3, hence a huge size and
            // full detail.
            const float ahead = Vector3::Dot(item.bounds.center - view.position, forward);
            const float depth = camera.Orthographic() ? 1.0f : std::max(ahead, 1e-3f);
            // Example with the default limits: 1080 pixels of height and a 60 degree field of view
            // give 540 / tan 30 = 935 pixels per unit. A radius of 0.866 then covers 81 pixels at
            // depth 10 (High), 20 at depth 40 (Low) and 11.6 at depth 70 (Lowest).
            const float pixels = item.radius * pixelsPerUnit / depth;
            if (pixels < options.lowestDetailPixels) item.detail = MeshDetail::Lowest;
            else if (pixels < options.lowDetailPixels) item.detail = MeshDetail::Low;
        }
        scratchItems_.push_back(&item);
    }
    // Opaque and transparent batches come out of one pass; split after.
    std::vector<MeshBatch> all;
    AddBatches(all, scratchItems_, {view.position.x, view.position.y, view.position.z, 1.0f}, false);
    for (MeshBatch& b : all) (b.transparent ? view.transparent : view.opaque).push_back(b);
    // Orders whole batches; AddBatches has already put the far instances first within each.
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return a.distance > b.distance; });

    if (light.shadows) {
        light.viewProjection = ShadowMatrix(camera, light.direction, shadowDistance, options.shadowMapSize);
        const Frustum lightFrustum = Frustum::FromMatrix(light.viewProjection);
        // The camera's batches are written by now, so the list can be reused. Casters are picked
        // by the light's box and not by `seen`, since an object outside the view can throw its
        // shadow into it.
        scratchItems_.clear();
        for (const Item& item : items_)
            if (item.drawn && item.castShadows && lightFrustum.Intersects(item.bounds)) scratchItems_.push_back(&item);
        AddBatches(view.shadowCasters, scratchItems_,
                   {-light.direction.x, -light.direction.y, -light.direction.z, 0.0f}, true);
    }

    view.billboardFirst = static_cast<uint32_t>(billboards_.size());
    // Particle systems are not items and are not culled: each view gets the particles of every
    // gathered system.
    AddParticles(camera);
    for (const Item& item : items_) {
        if (!item.seen) continue;
        if (item.kind == ItemKind::Line) {
            const auto* line = static_cast<const LineRenderer*>(item.renderer);
            // White, used without a material, leaves the line's own colours unchanged.
            const Color tint = line->SharedMaterial() ? line->SharedMaterial()->MainColor() : Color::White();
            AddRibbon(line->WorldPositions(), line->StartWidth(), line->EndWidth(), line->StartColor() * tint,
                      line->EndColor() * tint, view.position);
        } else if (item.kind == ItemKind::Trail) {
            const auto* trail = static_cast<const TrailRenderer*>(item.renderer);
            const Color tint = trail->SharedMaterial() ? trail->SharedMaterial()->MainColor() : Color::White();
            AddRibbon(trail->WorldPositions(), trail->StartWidth(), trail->EndWidth(), trail->StartColor() * tint,
                      trail->EndColor() * tint, view.position);
        }
    }
    view.billboardCount = static_cast<uint32_t>(billboards_.size()) - view.billboardFirst;
}

// Works in two passes. The first sorts the items into buckets, one per batch, in order of first
// appearance; the second writes each bucket as one unbroken run of instances, as an instanced draw
// needs.
void RenderList::AddBatches(std::vector<MeshBatch>& out, const std::vector<const Item*>& items, Vector4 viewer,
                            bool shadowPass) {
    const Vector3 eye{viewer.x, viewer.y, viewer.z};
    const bool lowDetail = shadowPass;
    const bool sortByDistance = !shadowPass;
    batchIndex_.clear();
    size_t used = 0;
    std::vector<MeshBatch> batches;
    for (const Item* item : items) {
        const MeshDetail detail = lowDetail && HasDetailLevels(item->mesh) ? MeshDetail::Lowest : item->detail;
        // Detail takes bits 0 and 1 and the mesh bits 2 to 4, so the material starts at bit 5. A
        // Low sphere without a material gives (2 << 2) ^ 1 = 9. A mesh value of 8 or more would
        // run into the material's bits.
        const uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item->material)) << 5) ^
                             (static_cast<uint64_t>(item->mesh) << 2) ^ static_cast<uint64_t>(detail);
        // `used` is the next free bucket; for a known key try_emplace keeps the index already
        // stored.
        auto [it, added] = batchIndex_.try_emplace(key, used);
        if (added) {
            // Buckets outlive the call to keep their memory, so one taken up again must first drop
            // the previous call's pointers.
            if (batchItems_.size() <= used) batchItems_.emplace_back();
            batchItems_[used].clear();
            MeshBatch b;
            b.mesh = item->mesh;
            b.detail = detail;
            b.material = item->material;
            const Material* m = item->material;
            const int gloss = Material::GlossinessId(), outline = Material::OutlineColorId();
            b.glossiness = m && m->HasFloat(gloss) ? m->GetFloat(gloss) : kDefaultGlossiness;
            b.nearPlayerGlow = m ? std::max(m->GetFloat(Material::NearPlayerGlowId()), 0.0f) : 0.0f;
            b.outlineWidth = m ? std::max(m->GetFloat(Material::OutlineWidthId()), 0.0f) : 0.0f;
            b.outlineColor = m && m->HasColor(outline) ? m->GetColor(outline) : kDefaultOutline;
            // Decided by the shared material alone, so a property block's alpha does not move an
            // item to the other list.
            b.transparent = m && m->MainColor().a < 0.999f;
            b.waves = m ? std::max(m->GetFloat(WavesId()), 0.0f) : 0.0f;
            batches.push_back(b);
            ++used;
        }
        batchItems_[it->second].push_back(item);
    }
    for (size_t i = 0; i < used; ++i) {
        MeshBatch& b = batches[i];
        // Runs follow one another across batches and views: batches of 3 and 2 starting from empty
        // take 0 to 2 and 3 to 4, and the next begins at 5.
        b.first = static_cast<uint32_t>(instances_.size());
        b.count = static_cast<uint32_t>(batchItems_[i].size());
        if (sortByDistance) {
            // Opaque near first, so that the depth test rejects what is hidden before it is
            // shaded (a pile of items hides most of itself); transparent far first, to blend.
            sortKeys_.clear();
            // Squared distance orders the same as distance and saves the root. Negating it turns
            // the order round: 4 and 9 become -4 and -9, so the farther item sorts first.
            for (const Item* item : batchItems_[i]) {
                const float d = (item->bounds.center - eye).SqrMagnitude();
                sortKeys_.push_back({b.transparent ? -d : d, item});
            }
            std::sort(sortKeys_.begin(), sortKeys_.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
            for (size_t k = 0; k < sortKeys_.size(); ++k) batchItems_[i][k] = sortKeys_[k].second;
        }
        Vector3 middle;
        for (const Item* item : batchItems_[i]) {
            instances_.push_back(item->instance);
            // Set on the copy and not on the item, because the same box can be drawn for several
            // viewers, each facing other sides of it.
            if (b.mesh == PrimitiveType::Box) instances_.back().faces = FaceBits(item->instance.rows, viewer);
            middle += item->bounds.center;
        }
        if (b.count > 0) b.distance = Vector3::Distance(middle / static_cast<float>(b.count), eye);
        out.push_back(b);
    }
}

void RenderList::AddParticles(const Camera& camera) {
    const Quaternion r = camera.GetTransform()->Rotation();
    // The camera's own axes make each quad parallel to the picture, whichever way the camera is
    // turned.
    const Vector3 right = r * Vector3::Right(), up = r * Vector3::Up();
    for (const ParticleSystem* system : particleSystems_) {
        for (const ParticleSystem::Particle& p : system->Particles()) {
            const float t = p.Progress();
            const float half = system->SizeAt(t) * 0.5f;
            if (half <= 0.0f) continue;
            const Color c = system->ColorAt(t);
            const Vector3 a = p.position - (right + up) * half, b = p.position + (right - up) * half;
            const Vector3 d = p.position + (up - right) * half, e = p.position + (right + up) * half;
            // Two triangles, a-b-e and a-e-d, share the diagonal from the lower left corner a to
            // the upper right corner e.
            PutVertex(billboards_, a, c, -1, -1);
            PutVertex(billboards_, b, c, 1, -1);
            PutVertex(billboards_, e, c, 1, 1);
            PutVertex(billboards_, a, c, -1, -1);
            PutVertex(billboards_, e, c, 1, 1);
            PutVertex(billboards_, d, c, -1, 1);
            ++stats_.particles;
        }
    }
}

void RenderList::AddRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth, Color startColor,
                           Color endColor, Vector3 eye) {
    // A single point has no direction to widen across, and a total length near zero would make the
    // division for t below meaningless.
    if (points.size() < 2) return;
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (total <= 1e-6f) return;

    float along = 0.0f;
    Vector3 prevLeft, prevRight;
    Color prevColor;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += Vector3::Distance(points[i - 1], points[i]);
        // Width and colour follow length, not point count: points at 0, 1 and 4 along the line get
        // t 0, 0.25 and 1.
        const float t = along / total;
        // Inner points use the line from their previous to their next neighbour, which evens out
        // the bend; the two ends use their one segment.
        const Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        // At right angles to both the ribbon and the line to the eye, so the flat side faces the
        // camera. Half the width goes to each side.
        Vector3 side = Vector3::Cross(tangent, eye - points[i]).Normalized();
        side *= Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        const Vector3 left = points[i] - side, right = points[i] + side;
        const Color color = Color::Lerp(startColor, endColor, t);
        // The first point only sets the starting edge; each later one closes a segment of six
        // vertices, so n points give 6 * (n - 1).
        if (i > 0) {
            PutVertex(billboards_, prevLeft, prevColor, 0, -1);
            PutVertex(billboards_, prevRight, prevColor, 0, 1);
            PutVertex(billboards_, right, color, 0, 1);
            PutVertex(billboards_, prevLeft, prevColor, 0, -1);
            PutVertex(billboards_, right, color, 0, 1);
            PutVertex(billboards_, left, color, 0, -1);
        }
        // The next segment starts from this same edge, so no gap opens at a bend.
        prevLeft = left;
        prevRight = right;
        prevColor = color;
    }
}

}  // namespace engine
