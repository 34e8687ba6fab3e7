// The first dock played from start to finish: the recorded play of data/replays/FirstDock.replay
// (the end-to-end play test's pointer input) replayed headless from a first start at fixed
// 1/60 s frames, boot and loading screen included. Reported as simulated seconds per second of
// wall clock: how much faster than real time the whole game runs on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/DataFolder.h"
#include "game/port/LevelController.h"

namespace {

namespace fs = std::filesystem;

void BM_FirstDockPlay(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(getenv("HF_BENCH_LOG") != nullptr);
    const fs::path scratch = fs::temp_directory_path() / ("hf-play-bench-" + std::to_string(getpid()));
    double simulated = 0, wall = 0;
    std::int64_t frames = 0;
    int run = 0;
    for (auto _ : state) {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = (scratch / std::to_string(run++)).string();
        options.assetsDir = HF_BENCH_DATA;
        options.replay = std::string(HF_BENCH_DATA) + "/replays/FirstDock.replay";
        engine::ProcessState::ResetAll();  // one game per process: each run starts as a new process would
        const auto start = std::chrono::steady_clock::now();
        auto game = std::make_unique<app::GameApp>(options);
        if (!game->Boot() || !game->ReplayLength()) {
            state.SkipWithError("the game did not boot with the recorded play");
            break;
        }
        frames = game->RunHeadless(*game->ReplayLength());
        const auto end = std::chrono::steady_clock::now();
        if (!Brightwell::HarborFalcon::LevelController::IsLevelLoaded()) {
            state.SkipWithError("the level never loaded");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        simulated += game->World().UnscaledTime();
        wall += seconds;
        state.PauseTiming();
        game.reset();
        engine::DataFolder::Reset();
        state.ResumeTiming();
    }
    state.counters["sim_frames"] = static_cast<double>(frames);
    if (wall > 0) state.counters["sim_s_per_s"] = simulated / wall;  // target: at least 100
    fs::remove_all(scratch);
}
BENCHMARK(BM_FirstDockPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
