// A busy first dock: forty dock workers from the dock's own pool, each running the authored dock
// tree on the navigation mesh, while a thumb steers the player around the quay. Measures one
// headless frame of the whole loaded level with all of them at work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameApp.h"
#include "engine/ai/BehaviorTreeRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Screen.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/LevelController.h"

namespace {

namespace fs = std::filesystem;
using Brightwell::HarborFalcon::ActiveWorkers;
using Brightwell::HarborFalcon::ContainersPierBehavior;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::ResourceType;
using Brightwell::HarborFalcon::WorkerBehavior;
using Brightwell::HarborFalcon::WorkersManager;
using Brightwell::HarborFalcon::WorkerType;
using engine::Vector2;
using engine::Vector3;

constexpr int kWorkers = 40;

fs::path DataFolder() { return fs::temp_directory_path() / ("hf-workers-bench-" + std::to_string(getpid())); }

std::unique_ptr<app::GameApp> BootToLevel() {
    app::AppOptions options;
    options.headless = true;
    options.seed = 13;
    options.dataDir = DataFolder().string();
    options.assetsDir = HF_BENCH_DATA;
    fs::remove_all(DataFolder());
    engine::ProcessState::ResetAll();  // each run boots the game anew
    auto game = std::make_unique<app::GameApp>(options);
    if (!game->Boot()) return nullptr;
    game->RunHeadless(60 * 60, [] { return LevelController::IsLevelLoaded(); });
    if (!LevelController::IsLevelLoaded()) return nullptr;
    game->RunHeadless(300);  // the loading screen fades and the start-up settles
    return game;
}

// The dock's crew manager, added to its authored object when the level has none there.
WorkersManager* CrewOf(ContainersPierBehavior& dock) {
    engine::GameObject* holder = dock.WorkersManager();
    if (!holder) return nullptr;
    if (WorkersManager* m = holder->GetComponent<WorkersManager>()) return m;
    return holder->AddComponent<WorkersManager>();
}

// Forty working dock workers spread in a grid on the quay in front of the dock; every
// `loadedEvery`-th one already carries fish, so the tree sends some to deliver and the others to fetch.
std::vector<WorkerBehavior*> SpawnCrew(ContainersPierBehavior& dock, WorkersManager& crew, int loadedEvery) {
    std::vector<WorkerBehavior*> spawned;
    const Vector3 origin = dock.GetTransform()->Position() + Vector3{-8.0f, 0.0f, -6.0f};
    for (int i = 0; i < kWorkers; ++i) {
        WorkerBehavior* w = crew.SpawnWorker(WorkerType::SimpleDock);
        if (!w) break;
        w->SetInResource(ResourceType::Fish_1);
        w->Init(&dock);
        const Vector3 at =
            origin + Vector3{1.5f * static_cast<float>(i % 10), 0.0f, -1.5f * static_cast<float>(i / 10)};
        w->Spawn(at, true);
        if (i % loadedEvery == loadedEvery - 1) w->FillStorage(3);
        spawned.push_back(w);
    }
    return spawned;
}

void BM_FortyWorkersAndThePlayerFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(std::getenv("HF_BENCH_LOG") != nullptr);
    auto game = BootToLevel();
    if (!game) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto* dock = game->World().FindObjectOfType<ContainersPierBehavior>();
    WorkersManager* crew = dock ? CrewOf(*dock) : nullptr;
    if (!crew) {
        state.SkipWithError("no first dock with a crew object");
        return;
    }
    const std::vector<WorkerBehavior*> workers = SpawnCrew(*dock, *crew, static_cast<int>(state.range(0)));
    if (static_cast<int>(workers.size()) < kWorkers) {
        state.SkipWithError("the dock's worker pool gave fewer than forty workers");
        return;
    }

    // A thumb held down, leaning round a slow circle: the player keeps walking loops.
    const Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
    engine::Input::InjectPointerDown(thumb);
    std::int64_t frame = 0;
    auto lean = [&] {
        const float a = static_cast<float>(frame++) * 0.02f;
        engine::Input::InjectPointerMove(thumb + Vector2{std::cos(a), std::sin(a)} * 100.0f);
    };
    for (int i = 0; i < 120; ++i) {  // the gate lets the agents and trees start; the crew spreads out
        lean();
        game->RunHeadless(1);
    }

    for (auto _ : state) {
        lean();
        game->RunHeadless(1);
    }

    // What the crew logs per frame (a destination off the mesh is logged every time it is tried).
    double logLinesPerFrame = 0;
    {
        engine::LogCapture capture;
        for (int i = 0; i < 60; ++i) {
            lean();
            game->RunHeadless(1);
        }
        logLinesPerFrame = static_cast<double>(capture.Entries().size()) / 60.0;
    }

    int walking = 0;
    int thinking = 0;
    for (WorkerBehavior* w : workers) {
        const engine::NavMeshAgent* agent = w->Agent();
        if (agent && agent->Enabled() && agent->HasPath()) ++walking;
        const auto* tree = w->GetGameObject()->GetComponent<engine::BehaviorTreeRunner>();
        if (tree && tree->Enabled()) ++thinking;
    }
    engine::Input::InjectPointerUp(thumb);
    state.counters["workers"] = static_cast<double>(ActiveWorkers::Count());
    state.counters["with_path"] = static_cast<double>(walking);
    state.counters["trees_on"] = static_cast<double>(thinking);
    state.counters["log_lines_per_frame"] = logLinesPerFrame;
    state.counters["objects"] = static_cast<double>(game->World().ObjectCount());
    game.reset();
    engine::ProcessState::ResetAll();
    engine::DataFolder::Reset();
    fs::remove_all(DataFolder());
}
// One run of a fixed length per case (each boots the whole game): half the crew loaded, then all of it.
BENCHMARK(BM_FortyWorkersAndThePlayerFrame)->Arg(2)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
