// The first level as the game loads it: from boot (boot scene, start-up modules, loading screen,
// game scene) to the level reporting ready, navigation mesh build included; then the per-frame
// cost of the loaded level with nobody walking yet. Headless, on the authored data.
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
using Brightwell::HarborFalcon::LevelController;

// A fresh data folder per run: a first start, no save.
fs::path FreshDataFolder(int run) {
    const fs::path dir =
        fs::temp_directory_path() / ("hf-level-bench-" + std::to_string(getpid())) / std::to_string(run);
    fs::remove_all(dir);
    return dir;
}

std::unique_ptr<app::GameApp> BootToLevel(int run, std::int64_t* frames) {
    app::AppOptions options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = FreshDataFolder(run).string();
    options.assetsDir = HF_BENCH_DATA;
    engine::ProcessState::ResetAll();  // one game per process: each run starts as a new process would
    auto game = std::make_unique<app::GameApp>(options);
    if (!game->Boot()) return nullptr;
    *frames = game->RunHeadless(60 * 60, [] { return LevelController::IsLevelLoaded(); });
    if (!LevelController::IsLevelLoaded()) return nullptr;
    return game;
}

void BM_BootToLevelReady(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(getenv("HF_BENCH_LOG") != nullptr);
    int run = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto game = BootToLevel(run++, &frames);
        const auto end = std::chrono::steady_clock::now();
        if (!game) {
            state.SkipWithError("the level did not load");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.PauseTiming();
        game.reset();
        engine::DataFolder::Reset();
        state.ResumeTiming();
    }
    state.counters["sim_frames"] = static_cast<double>(frames);
    fs::remove_all(fs::temp_directory_path() / ("hf-level-bench-" + std::to_string(getpid())));
}
BENCHMARK(BM_BootToLevelReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadedLevelFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(getenv("HF_BENCH_LOG") != nullptr);
    std::int64_t frames = 0;
    auto game = BootToLevel(1000, &frames);
    if (!game) {
        state.SkipWithError("the level did not load");
        return;
    }
    game->RunHeadless(300);  // the loading screen fades and the start-up settles
    for (auto _ : state) game->RunHeadless(1);
    state.counters["objects"] = static_cast<double>(game->World().ObjectCount());
    game.reset();
    engine::DataFolder::Reset();
    fs::remove_all(fs::temp_directory_path() / ("hf-level-bench-" + std::to_string(getpid())));
}
BENCHMARK(BM_LoadedLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
