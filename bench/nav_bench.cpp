// Navigation and behaviour trees at the port's scale: a full navigation build of a 200 x 200 port
// with 60 obstacles (on the build's worker, tiles spread over the job pool, and on one thread), a
// one-tile rebuild, the same tile rebuilt after its carving obstacle moved (voxelised again, and
// from the voxels kept for its geometry), a crowd of 100 agents stepped for one frame, and 1,000
// behaviour-tree instances ticked for one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ai/BehaviorTaskRegistry.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavWorld.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"

using namespace engine;

namespace {

constexpr float kPort = 200.0f;
constexpr int kObstacles = 60;

void EnsurePool() {
    if (!Jobs::IsInitialized()) Jobs::Init();
}

// Obstacle boxes on a jittered grid, so none overlap and the walkways between them stay open.
std::vector<std::pair<Vector3, Vector3>> PortObstacles() {
    std::vector<std::pair<Vector3, Vector3>> out;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kObstacles; ++i) {
        const int gx = i % 10, gz = i / 10;
        const float cx = -90.0f + 18.0f * static_cast<float>(gx) + next() * 6.0f;
        const float cz = -80.0f + 28.0f * static_cast<float>(gz) + next() * 8.0f;
        const Vector3 size{2.0f + next() * 6.0f, 2.0f, 2.0f + next() * 10.0f};
        out.emplace_back(Vector3{cx, 1.0f, cz}, size);
    }
    return out;
}

NavBuildInput PortInput() {
    NavBuildInput in;
    in.geometry.AddBox({0, -0.5f, 0}, Quaternion::Identity(), {kPort * 0.5f, 0.5f, kPort * 0.5f}, NavAreas::Walkable);
    in.geometry.AddBox({-95, -0.49f, 0}, Quaternion::Identity(), {5, 0.5f, kPort * 0.5f}, 4);  // a strip of water
    for (auto& [c, s] : PortObstacles()) in.geometry.AddBox(c, Quaternion::Identity(), s * 0.5f, NavAreas::NotWalkable);
    return in;
}

void BM_NavFullBuildPool(benchmark::State& state) {
    EnsurePool();
    NavBuildInput in = PortInput();
    int polys = 0;
    for (auto _ : state) {
        NavBuildOutput out = NavMeshBuilder::Run(in);
        polys = out.polygons;
        benchmark::DoNotOptimize(out.tiles.data());
    }
    state.counters["tiles"] =
        static_cast<double>(NavMeshBuilder::TilesOverlapping(in.settings, {-100, 0, -100}, {100, 0, 100}).size());
    state.counters["polygons"] = polys;
    state.counters["workers"] = Jobs::WorkerCount();
}
BENCHMARK(BM_NavFullBuildPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavFullBuildOneThread(benchmark::State& state) {
    NavBuildInput in = PortInput();
    in.parallel = false;
    for (auto _ : state) {
        NavBuildOutput out = NavMeshBuilder::Run(in);
        benchmark::DoNotOptimize(out.tiles.data());
    }
}
BENCHMARK(BM_NavFullBuildOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavOneTileRebuild(benchmark::State& state) {
    NavBuildInput in = PortInput();
    in.parallel = false;
    in.scope = NavBuildInput::Scope::Tiles;
    in.tiles = {{0, 0}};  // the tile at the port's centre: floor and obstacles
    for (auto _ : state) {
        NavBuildOutput out = NavMeshBuilder::Run(in);
        benchmark::DoNotOptimize(out.tiles.data());
    }
}
BENCHMARK(BM_NavOneTileRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// A moored ship carving the centre tile shifts a little every time, so no earlier blob fits and
// the tile is built again: arg 0 from its triangles, arg 1 from the voxels kept for them.
void BM_NavOneTileCarveRebuild(benchmark::State& state) {
    const bool keep = state.range(0) != 0;
    NavBuildInput in = PortInput();
    in.parallel = false;
    in.scope = NavBuildInput::Scope::Tiles;
    in.tiles = {{0, 0}};
    NavTileCache cache;
    in.cache = keep ? &cache : nullptr;
    int step = 0;
    for (auto _ : state) {
        const float shift = static_cast<float>(step++ % 100) * 0.05f;
        in.carves = {NavCarveVolume::FromBox({12.0f + shift, 1, 16}, Quaternion::Euler(0, 15, 0), {6, 1.5f, 2})};
        NavBuildOutput out = NavMeshBuilder::Run(in);
        benchmark::DoNotOptimize(out.tiles.data());
        for (const NavTileResult& t : out.tiles) cache.Keep(t);
    }
}
BENCHMARK(BM_NavOneTileCarveRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The port as scene objects, built through the World: snapshot, worker build, tiles swapped in.
struct Port {
    World world;
    explicit Port() {
        Log::SetConsoleEnabled(false);
        NavMesh::SetDelivery(NavBuildDelivery::FixedFrames, 0);
        auto add = [&](Vector3 c, Vector3 s, int area) {
            GameObject* g = world.CreateGameObject("Source");
            g->GetTransform()->SetPosition(c);
            auto* src = g->AddComponent<NavMeshSource>();
            src->size = s;
            src->area = area;
        };
        add({0, -0.5f, 0}, {kPort, 1, kPort}, NavAreas::Walkable);
        for (auto& [c, s] : PortObstacles()) add(c, s, NavAreas::NotWalkable);
    }
    void Build() {
        NavMesh::Build();
        world.StepFrames(2, 1.0f / 60.0f);
    }
};

void BM_NavFullBuildThroughWorld(benchmark::State& state) {
    EnsurePool();
    Port port;
    for (auto _ : state) port.Build();
    state.counters["polygons"] = NavMesh::PolygonCount();
}
BENCHMARK(BM_NavFullBuildThroughWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavCrowd100(benchmark::State& state) {
    EnsurePool();
    Port port;
    port.Build();
    RandomGenerator rng(7);
    std::vector<NavMeshAgent*> agents;
    auto somewhere = [&] { return Vector3{rng.Range(-95.0f, 95.0f), 0, rng.Range(-95.0f, 95.0f)}; };
    for (int i = 0; i < 100; ++i) {
        GameObject* g = port.world.CreateGameObject("Worker");
        g->GetTransform()->SetPosition(somewhere());
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = 6;
        a->SetDestination(somewhere());
        agents.push_back(a);
    }
    NavCrowd& crowd = NavWorld::For(port.world).Crowd();
    crowd.Step(1.0f / 60.0f);  // first paths
    int frame = 0;
    for (auto _ : state) {
        crowd.Step(1.0f / 60.0f);
        if (++frame % 120 == 0) {
            state.PauseTiming();
            for (NavMeshAgent* a : agents)
                if (a->RemainingDistance() < 1.0f) a->SetDestination(somewhere());
            crowd.Step(0);  // new paths outside the timed step
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NavCrowd100)->Unit(benchmark::kMicrosecond);

// --- Behaviour trees ------------------------------------------------------------------------

class HasCargo : public BehaviorTask {
public:
    int every = 3;
    int calls = 0;
    template <class V>
    void Fields(V& v) {
        v("every", every);
    }
    TaskStatus OnUpdate(BehaviorContext&) override {
        return ++calls % every == 0 ? TaskStatus::Failure : TaskStatus::Success;
    }
};

class WalkFor : public BehaviorTask {
public:
    int frames = 30;
    int left = 0;
    template <class V>
    void Fields(V& v) {
        v("frames", frames);
    }
    void OnStart(BehaviorContext&) override { left = frames; }
    TaskStatus OnUpdate(BehaviorContext&) override { return --left > 0 ? TaskStatus::Running : TaskStatus::Success; }
};

std::shared_ptr<BehaviorTree> WorkerTree() {
    RegisterNavigationComponents();
    BehaviorTaskRegistry::Register<HasCargo>("HasCargo");
    BehaviorTaskRegistry::Register<WalkFor>("WalkFor");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hf_nav_bench";
    std::filesystem::create_directories(dir / "ai");
    std::ofstream(dir / "ai/Worker.json") << R"({"type": "BehaviorTree", "fields": {"root":
        {"node": "Repeater", "child": {"node": "Selector", "children": [
          {"node": "Sequence", "children": [
            {"task": "HasCargo", "params": {"every": 3}},
            {"task": "WalkFor", "params": {"frames": 20}}]},
          {"node": "Sequence", "children": [
            {"task": "WalkFor", "params": {"frames": 5}},
            {"task": "HasCargo", "params": {"every": 2}}]}]}}}})";
    AssetDatabase::SetRoot(dir.string());
    return Assets::Load<BehaviorTree>("ai/Worker.json");
}

void BM_BehaviorTrees1000(benchmark::State& state) {
    std::shared_ptr<BehaviorTree> tree = WorkerTree();
    if (!tree) {
        state.SkipWithError("the tree did not load");
        return;
    }
    std::vector<Blackboard> shared(1000);
    std::vector<std::unique_ptr<BehaviorTreeInstance>> trees;
    for (auto& b : shared) trees.push_back(std::make_unique<BehaviorTreeInstance>(tree, b));
    // Spread the instances over their cycle like a port of workers at different jobs.
    for (size_t i = 0; i < trees.size(); ++i)
        for (size_t k = 0; k < i % 25; ++k) trees[i]->Tick();
    for (auto _ : state)
        for (auto& t : trees) benchmark::DoNotOptimize(t->Tick());
}
BENCHMARK(BM_BehaviorTrees1000)->Unit(benchmark::kMicrosecond);

}  // namespace
