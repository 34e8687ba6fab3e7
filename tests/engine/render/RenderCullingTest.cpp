/*
 * Builds small worlds and checks what RenderList::Build makes of them: visibility flags on the
 * renderers, a view for each camera, and batches of mesh instances within the views. The tests
 * that use the list place objects, call Build with a target size, then read the flags, Stats(),
 * Views() and Instances(). A batch holds no instances itself: its first and count select a run in
 * the array that the whole list shares. A change to the scene shows in the results only after the
 * next Build, so a test that moves or switches something builds again before it looks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// A camera at the origin looking down +Z (60 degrees, portrait, 0.3 to 100 m).
class RenderCullingTest : public ::testing::Test {
protected:
    // Only the far plane is set here. The angle and the near plane are the camera's defaults, and
    // the portrait shape comes from the target size given to Build.
    RenderCullingTest() {
        GameObject* c = world.CreateGameObject("Main Camera");
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
        camera->SetFarClipPlane(100);
    }

    // The world owns the object, so the returned pointer is good only while the object lives.
    // Without a material the renderer keeps the one it starts with, which lets such boxes share a
    // batch, as the shadow and face tests expect.
    MeshRenderer* Box(Vector3 position, std::shared_ptr<Material> material = nullptr,
                      PrimitiveType mesh = PrimitiveType::Box) {
        GameObject* g = world.CreateGameObject("Box");
        g->GetTransform()->SetPosition(position);
        g->AddComponent<MeshFilter>()->SetMesh(mesh);
        auto* r = g->AddComponent<MeshRenderer>();
        if (material) r->SetSharedMaterial(std::move(material));
        return r;
    }

    World world;
    Camera* camera = nullptr;
    RenderList list;
};

TEST_F(RenderCullingTest, RenderersOutsideTheViewAreMarkedInvisible) {
    struct Case {
        const char* what;
        Vector3 position;
        bool visible;
    };
    // At 10 m the view reaches tan(30) * 10 = 5.77 m up and, at 540:960, 3.25 m sideways. The box
    // at x = 3.2 spans 2.7 to 3.7, so it crosses that edge. The one at z = 0.2 spans -0.3 to 0.7
    // and so crosses the near plane at 0.3. A test of centres alone would get that last case
    // wrong.
    const Case cases[] = {
        {"in front", {0, 0, 10}, true},
        {"behind the camera", {0, 0, -10}, false},
        {"far to the left", {-40, 0, 10}, false},
        {"above the view", {0, 40, 10}, false},
        {"beyond the far plane", {0, 0, 150}, false},
        {"nearer than the near plane, but reaching past it", {0, 0, 0.2f}, true},
        {"at the edge, partly in view", {3.2f, 0, 10}, true},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) renderers.push_back(Box(c.position));

    list.Build(world, {540, 960});
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(renderers[i]->IsVisible(), cases[i].visible) << cases[i].what;
    // This counts the renderers looked at, culled ones included; visible counts those that passed.
    EXPECT_EQ(list.Stats().renderers, static_cast<int>(std::size(cases)));
    EXPECT_EQ(list.Stats().visible, 3);

    // Flags follow the view every frame.
    renderers[1]->GetTransform()->SetPosition({0, 0, 20});
    // Turned about, the camera looks down -Z, so the boxes at z = 10 and z = 20 are both behind
    // it. Turning it back must raise the flag again, which shows that a culled renderer is tested
    // afresh.
    camera->GetTransform()->SetEulerAngles({0, 180, 0});
    list.Build(world, {540, 960});
    EXPECT_FALSE(renderers[0]->IsVisible());
    EXPECT_FALSE(renderers[1]->IsVisible());
    camera->GetTransform()->SetEulerAngles({0, 0, 0});
    list.Build(world, {540, 960});
    EXPECT_TRUE(renderers[1]->IsVisible());
}

TEST_F(RenderCullingTest, LinesSpritesAndBareRenderersAreCulledByTheirOwnBounds) {
    GameObject* rope = world.CreateGameObject("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    line->SetPositions({{-100, 0, 10}, {100, 0, 10}});  // both ends off screen, the middle across it
    GameObject* far = world.CreateGameObject("Far rope");
    auto* farLine = far->AddComponent<LineRenderer>();
    farLine->SetPositions({{-100, 0, -10}, {100, 0, -10}});
    GameObject* icon = world.CreateGameObject("Icon");
    icon->GetTransform()->SetPosition({0, -50, 10});
    auto* sprite = icon->AddComponent<SpriteRenderer>();
    // A renderer without a mesh filter has no mesh to measure, yet it still gets a flag from where
    // it stands. Being visible therefore does not imply that an instance is drawn.
    GameObject* bare = world.CreateGameObject("No mesh");
    bare->GetTransform()->SetPosition({0, 0, 5});
    auto* noMesh = bare->AddComponent<MeshRenderer>();

    list.Build(world, {540, 960});
    EXPECT_TRUE(line->IsVisible());
    EXPECT_FALSE(farLine->IsVisible());
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_TRUE(noMesh->IsVisible());
    EXPECT_EQ(list.Stats().instances, 0);  // nothing to draw without a mesh filter
    // The line is drawn as a ribbon of two triangles.
    ASSERT_EQ(list.Views().size(), 1u);
    // Two triangles of three vertices each. The far rope and the icon are culled and must add
    // nothing to this count.
    EXPECT_EQ(list.Views()[0].billboardCount, 6u);
}

TEST_F(RenderCullingTest, SwitchedOffRenderersAreNeverSeenAndCullingOffLeavesFlags) {
    MeshRenderer* off = Box({0, 0, 10});
    off->SetEnabled(false);
    MeshRenderer* hidden = Box({0, 0, 10});
    hidden->GetGameObject()->SetActive(false);
    MeshRenderer* behind = Box({0, 0, -10});

    // Even with culling off, a renderer that is disabled or on an inactive object reads as not
    // visible. Only the result of the view test is left out, so the box behind the camera keeps
    // the flag it was created with.
    list.Build(world, {540, 960}, {.cull = false});
    EXPECT_FALSE(off->IsVisible());
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(behind->IsVisible()) << "without culling nobody's flag changes";
    list.Build(world, {540, 960});
    EXPECT_FALSE(behind->IsVisible());
    off->SetEnabled(true);
    list.Build(world, {540, 960});
    EXPECT_TRUE(off->IsVisible());
}

TEST_F(RenderCullingTest, NullBackendLeavesVisibilityAloneAndSizesTheCameras) {
    MeshRenderer* behind = Box({0, 0, -10});
    MeshRenderer* front = Box({0, 0, 10});
    // Set against what the view would give, as is the untouched flag of the box behind the camera.
    // Had the backend culled, both would flip.
    front->SetVisible(false);  // as a test would
    NullRenderBackend backend;
    backend.Render(world, {720, 1280});
    EXPECT_TRUE(behind->IsVisible());
    EXPECT_FALSE(front->IsVisible());
    EXPECT_EQ(camera->PixelWidth(), 720);
    EXPECT_EQ(camera->PixelHeight(), 1280);
    EXPECT_EQ(backend.Stats().cameras, 1);
}

TEST_F(RenderCullingTest, SameMeshAndMaterialShareOneBatchWithPerRendererColours) {
    auto wood = std::make_shared<Material>();
    wood->SetMainColor({0.5f, 0.3f, 0.1f, 1});
    wood->SetFloat("_OutlineWidth", 0.02f);
    auto glass = std::make_shared<Material>();
    glass->SetMainColor({0.8f, 0.9f, 1.0f, 0.4f});
    MeshRenderer* tinted = nullptr;
    for (int i = 0; i < 4; ++i) {
        // The boxes stand at x = -1.5, -0.5, 0.5 and 1.5, so the tinted one, i = 2, is at 0.5.
        MeshRenderer* r = Box({static_cast<float>(i) - 1.5f, 0, 10}, wood);
        if (i == 2) tinted = r;
    }
    // The block overrides the colour for one renderer and leaves the shared material alone. The
    // box must stay in the batch of its untinted neighbours.
    MaterialPropertyBlock block;
    block.SetColor(Material::ColorId(), {1, 0, 0, 1});
    tinted->SetPropertyBlock(block);
    Box({0, 1, 10}, wood, PrimitiveType::Sphere);
    Box({0, -1, 10}, glass);
    Box({0, -1, 20}, glass);
    Box({0, 0, -10}, wood);  // culled: not in any batch

    list.Build(world, {540, 960});
    ASSERT_EQ(list.Views().size(), 1u);
    const RenderView& view = list.Views()[0];
    // Batches are split by mesh as well as material: wood gives one for boxes and one for the
    // sphere. Glass has an alpha of 0.4 and goes to the transparent list.
    ASSERT_EQ(view.opaque.size(), 2u);
    ASSERT_EQ(view.transparent.size(), 1u);
    EXPECT_EQ(view.opaque[0].mesh, PrimitiveType::Box);
    EXPECT_EQ(view.opaque[0].count, 4u);
    EXPECT_FLOAT_EQ(view.opaque[0].outlineWidth, 0.02f);
    EXPECT_EQ(view.opaque[1].mesh, PrimitiveType::Sphere);
    EXPECT_EQ(view.transparent[0].count, 2u);
    EXPECT_EQ(list.Stats().batches, 3);
    // Four wooden boxes, one sphere and two glass boxes; the culled box is not among them.
    EXPECT_EQ(list.Stats().instances, 7);

    const auto& instances = list.Instances();
    auto at = [&](const MeshBatch& b, uint32_t i) -> const MeshInstance& { return instances[b.first + i]; };
    // Per-renderer colours ride in the instances; the translation ends each matrix row.
    int tintedCount = 0;
    for (uint32_t i = 0; i < view.opaque[0].count; ++i) {
        // rows is three rows of four, so the position sits at rows[3], rows[7] and rows[11] for x,
        // y and z.
        const MeshInstance& m = at(view.opaque[0], i);
        EXPECT_FLOAT_EQ(m.rows[11], 10.0f);
        // Comparing for equality works because 2 - 1.5 is exact in a float. Instances are sorted,
        // so the tinted one has to be found by its position and not by its index.
        const bool tintedOne = m.rows[3] == 0.5f;
        tintedCount += tintedOne;
        // Colours are stored as bytes, rounded: 0.5 * 255 = 127.5 becomes 128 and 0.3 * 255 = 76.5
        // becomes 77.
        EXPECT_EQ(m.color[0], tintedOne ? 255 : 128);
        EXPECT_EQ(m.color[1], tintedOne ? 0 : 77);
    }
    EXPECT_EQ(tintedCount, 1);
    // Opaque instances near first (the depth test then skips hidden pixels), transparent far first.
    EXPECT_LE(std::fabs(at(view.opaque[0], 0).rows[3]), std::fabs(at(view.opaque[0], 3).rows[3]));
    // Blending needs the farther box drawn first, although it was created second to last of the
    // visible order's nearer one.
    EXPECT_FLOAT_EQ(at(view.transparent[0], 0).rows[11], 20.0f);
    EXPECT_FLOAT_EQ(at(view.transparent[0], 1).rows[11], 10.0f);
}

TEST_F(RenderCullingTest, ShadowCastersOutsideTheViewStillCastButAreNotSeen) {
    GameObject* sun = world.CreateGameObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetEulerAngles({50, 0, 0});  // from behind the camera, down and forward
    camera->GetTransform()->SetEulerAngles({40, 0, 0});
    camera->GetTransform()->SetPosition({0, 10, -10});
    MeshRenderer* inView = Box({0, 0, 2});
    // Tall, just behind the bottom edge of the view: its shadow falls forward into it.
    MeshRenderer* tower = Box({0, 0, -8});
    // The tower now spans y -3 to 3. Its nearest corner to the view, at y = 3 and z = -7.5, is 7
    // below and 2.5 ahead of the camera, about 70.3 degrees down. The view ends at 40 + 30 = 70,
    // so it is just outside.
    tower->GetTransform()->SetLocalScale({1, 6, 1});
    MeshRenderer* noShadow = Box({0, 0, 3});
    noShadow->SetCastShadows(false);

    list.Build(world, {540, 960});
    EXPECT_TRUE(inView->IsVisible());
    EXPECT_FALSE(tower->IsVisible());
    const RenderView& view = list.Views()[0];
    ASSERT_TRUE(view.light.shadows);
    ASSERT_EQ(view.shadowCasters.size(), 1u);
    EXPECT_EQ(view.shadowCasters[0].count, 2u);  // the box in view and the tower, not noShadow
    // Pitched 50 degrees down, the light travels along z by cos(50) = 0.64.
    EXPECT_GT(view.light.direction.z, 0.5f);

    list.Build(world, {540, 960}, {.shadows = false});
    EXPECT_TRUE(list.Views()[0].shadowCasters.empty());
    EXPECT_FALSE(list.Views()[0].light.shadows);
}

TEST_F(RenderCullingTest, BoxesMarkTheFacesTurnedTowardsTheCameraAndTheLight) {
    GameObject* sun = world.CreateGameObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetEulerAngles({90, 0, 0});  // straight down: the light sees the tops
    camera->GetTransform()->SetPosition({0, 5, 0});
    MeshRenderer* ahead = Box({3, 0, 10});  // seen from its left (-x), above (+y) and front (-z)
    MeshRenderer* turned = Box({-3, 0, 10});
    // Seen from the world's +x, its own -x, above, and from behind in its own axes (+z).
    turned->GetTransform()->SetEulerAngles({0, 180, 0});
    turned->GetTransform()->SetLocalScale({2, 0.5f, 3});  // scale changes no side
    list.Build(world, {540, 960});
    const RenderView& view = list.Views()[0];
    ASSERT_EQ(view.opaque.size(), 1u);
    for (uint32_t i = 0; i < 2; ++i) {
        const MeshInstance& m = list.Instances()[view.opaque[0].first + i];
        // Bits 0, 1 and 2 stand for the box's own x, y and z axes; a set bit means the positive
        // side faces the viewer. The box at x = 3 shows -x, +y and -z, giving 0b010. The turned
        // one shows -x, +y and +z, giving 0b110.
        EXPECT_EQ(m.faces, m.rows[3] > 0 ? 0b010 : 0b110) << m.rows[3];
    }
    ASSERT_EQ(view.shadowCasters.size(), 1u);
    // Caster instances carry faces worked out for the light, not the camera. Only the y bit is
    // checked, since a light pointing straight down sees the x and z sides edge-on.
    for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(list.Instances()[view.shadowCasters[0].first + i].faces & 0b010, 0b010);
    (void)ahead;
}

TEST_F(RenderCullingTest, CamerasDrawInDepthOrderAndOnlyTheFirstClears) {
    // The cameras are created in the order main, overlay, back, which differs from the order
    // expected below, so creation order cannot pass for depth order. The main camera's default
    // depth falls between -1 and 5.
    GameObject* overlay = world.CreateGameObject("Overlay");
    Camera* top = overlay->AddComponent<Camera>();
    top->SetDepth(5);
    GameObject* back = world.CreateGameObject("Back");
    Camera* bottom = back->AddComponent<Camera>();
    bottom->SetDepth(-1);
    list.Build(world, {100, 200});
    ASSERT_EQ(list.Views().size(), 3u);
    EXPECT_EQ(list.Views()[0].camera, bottom);
    EXPECT_EQ(list.Views()[1].camera, camera);
    EXPECT_EQ(list.Views()[2].camera, top);
    EXPECT_TRUE(list.Views()[0].clearColor);
    EXPECT_FALSE(list.Views()[2].clearColor);
    EXPECT_EQ(top->PixelWidth(), 100);
}

TEST_F(RenderCullingTest, TheFrameGathersTheRenderersThatAreOnInThisWorldOnly) {
    MeshRenderer* a = Box({0, 0, 10});
    MeshRenderer* b = Box({1, 0, 10});
    MeshRenderer* c = Box({-1, 0, 10});
    MeshRenderer* d = Box({0, 1, 10});
    a->SetEnabled(false);
    b->GetGameObject()->SetActive(false);
    c->SetEnabled(false);
    list.Build(world, {540, 960});
    EXPECT_EQ(list.Stats().renderers, 1);
    // Back on, in the other order; one goes at the end of the frame and is not drawn any more.
    b->GetGameObject()->SetActive(true);
    a->SetEnabled(true);
    // The object still exists until the frame ends, but Build must already leave it out. With c
    // still off, a and b make the two renderers counted below.
    world.Destroy(d->GetGameObject());
    {
        // The inner world is alive while the outer one is built, so anything gathered across
        // worlds would raise these counts.
        World other;  // its renderers and camera are not this world's
        GameObject* g = other.CreateGameObject("Elsewhere");
        g->AddComponent<MeshFilter>()->SetMesh(PrimitiveType::Box);
        g->AddComponent<MeshRenderer>();
        other.CreateGameObject("Other Camera")->AddComponent<Camera>();
        list.Build(world, {540, 960});
        EXPECT_EQ(list.Stats().renderers, 2);
        EXPECT_EQ(list.Stats().cameras, 1);
    }
    list.Build(world, {540, 960});
    EXPECT_EQ(list.Stats().renderers, 2);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
}

}  // namespace
