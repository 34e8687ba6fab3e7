// One frame of the port as the GL back end draws it: 5,000 carried and stacked item meshes
// (crates and fish in piles, in four materials and two meshes) on a quay, under the sun with
// its shadow map, through SDL's offscreen driver (software GL here). Each iteration gathers,
// culls, batches, uploads and draws the frame and waits for the GPU (glFinish), so the time is
// the whole frame. Target: under 8 ms per frame with instancing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

constexpr int kItems = 5000;

std::shared_ptr<Material> Colour(Color c) {
    auto m = std::make_shared<Material>();
    m->SetMainColor(c);
    return m;
}

void AddMesh(World& world, PrimitiveType mesh, Vector3 position, Vector3 size, std::shared_ptr<Material> material,
             bool castShadows = true) {
    GameObject* g = world.CreateGameObject("Item");
    g->GetTransform()->SetPosition(position);
    auto* f = g->AddComponent<MeshFilter>();
    f->SetMesh(mesh);
    f->SetSize(size);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    r->SetCastShadows(castShadows);
}

// The world the frames draw: 50 piles of 100 items, 10 high in 2 x 5 stacks, on the quay
// the portrait camera looks down at.
void BuildPort(World& world) {
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->SetFieldOfView(50);
    camera->GetTransform()->SetPositionAndRotation({0, 22, -16}, Quaternion::Euler(52, 0, 0));
    GameObject* sun = world.CreateGameObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    // The quay receives shadows and casts none, as floors are authored.
    AddMesh(world, PrimitiveType::Box, {0, -0.5f, 0}, {30, 1, 30}, Colour({0.8f, 0.7f, 0.5f, 1}), false);

    const std::shared_ptr<Material> materials[] = {Colour({0.8f, 0.55f, 0.3f, 1}), Colour({0.3f, 0.5f, 0.8f, 1}),
                                                   Colour({0.7f, 0.7f, 0.75f, 1}), Colour({0.9f, 0.4f, 0.3f, 1})};
    int made = 0;
    for (int pile = 0; made < kItems; ++pile) {
        const float px = static_cast<float>(pile % 5) * 2.6f - 5.2f;
        const float pz = static_cast<float>(pile / 5) * 1.9f - 8.0f;
        const auto& material = materials[pile % 4];
        const PrimitiveType mesh = pile % 3 == 0 ? PrimitiveType::Capsule : PrimitiveType::Box;
        for (int i = 0; i < 100 && made < kItems; ++i, ++made) {
            const float x = px + static_cast<float>(i % 2) * 0.45f;
            const float z = pz + static_cast<float>((i / 2) % 5) * 0.35f;
            const float y = 0.15f + static_cast<float>(i / 10) * 0.32f;
            const Vector3 size = mesh == PrimitiveType::Box ? Vector3{0.4f, 0.3f, 0.3f} : Vector3{0.3f, 0.15f, 0.3f};
            AddMesh(world, mesh, {x, y, z}, size, material);
        }
    }
}

void RenderFrame(benchmark::State& state, bool shadows) {
    Log::SetConsoleEnabled(false);
    Window window;
    if (!window.Create("render bench", Window::kDefaultWidth, Window::kDefaultHeight, true)) {
        state.SkipWithError("no OpenGL 3.3 context (SDL offscreen driver)");
        return;
    }
    {
        GlRenderBackend backend(GlRenderBackend::Options{shadows, 2048, true});
        if (!backend.Initialise()) {
            state.SkipWithError("the GL back end did not initialise");
            return;
        }
        World world;
        BuildPort(world);
        world.Step(1.0f / 60.0f);
        const RenderSize size{Window::kDefaultWidth, Window::kDefaultHeight};
        backend.Render(world, size);  // first frame: buffers sized, shaders warm
        glFinish();
        for (auto _ : state) {
            backend.Render(world, size);
            glFinish();
        }
        const RenderStats stats = backend.Stats();
        state.counters["instances"] = stats.instances;
        state.counters["batches"] = stats.batches;
        state.counters["draws"] = stats.drawCalls;
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    window.Close();
}

void BM_RenderItems(benchmark::State& state) { RenderFrame(state, true); }
void BM_RenderItemsNoShadows(benchmark::State& state) { RenderFrame(state, false); }

}  // namespace

BENCHMARK(BM_RenderItems)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderItemsNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
