// The first world at its busiest: every dock open, every upgrade of the world bought (so every
// worker hired), the market's and the food place's customers coming and going. The save is made
// by the developer operations on a first start, then the game starts again from it as a player's
// phone would, and plays two simulated minutes before the measure so that the crews, ships and
// customers are all at work. Measured: one headless frame of game logic (1/60 s), on the main
// thread, with the counts of agents and items alive and the process's peak memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/economy/ResourceBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "tests/support/FinishedWorld.h"

namespace {

namespace fs = std::filesystem;
using namespace Brightwell::HarborFalcon;

constexpr int kSecond = 60;

fs::path DataFolder() { return fs::temp_directory_path() / ("hf-late-game-bench-" + std::to_string(getpid())); }

std::unique_ptr<app::GameApp> Boot() {
    app::AppOptions options;
    options.headless = true;
    options.seed = 21;
    options.dataDir = DataFolder().string();
    options.assetsDir = HF_BENCH_DATA;
    engine::ProcessState::ResetAll();  // each start is a new process
    auto game = std::make_unique<app::GameApp>(options);
    if (!game->Boot()) return nullptr;
    game->RunHeadless(kSecond * 30, [] { return LevelController::IsLevelLoaded(); });
    if (!LevelController::IsLevelLoaded()) return nullptr;
    game->RunHeadless(kSecond * 2);
    return game;
}

// A first start that buys the whole first world at once and quits, which saves it.
bool MakeLateGameSave() {
    fs::remove_all(DataFolder());
    auto game = Boot();
    if (!game) return false;
    test_support::FinishFirstWorld();
    game->RunHeadless(kSecond);
    return game->Quit();
}

template <class T>
int Alive(engine::World& world) {
    int n = 0;
    world.FindAll([&](engine::GameObject* o) {
        for (T* c : o->GetComponents<T>())
            if (c->IsActiveAndEnabled()) ++n;
        return false;
    });
    return n;
}

void BM_LateFirstWorldFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(std::getenv("HF_BENCH_LOG") != nullptr);
    if (!MakeLateGameSave()) {
        state.SkipWithError("the late-game save could not be made");
        return;
    }
    auto game = Boot();
    if (!game) {
        state.SkipWithError("the late-game save did not load");
        return;
    }
    HarborBehavior* harbor = LevelController::Harbor();
    int open = 0;
    for (int i = 0; harbor && i < harbor->PiersCount(); ++i)
        if (PierBehavior* dock = harbor->GetPier(i); dock && dock->IsActive()) ++open;
    if (open != 3) {
        state.SkipWithError("not every dock is open after the restart");
        return;
    }
    game->RunHeadless(kSecond * 120);  // crews, ships and customers settle into their rounds

    for (auto _ : state) game->RunHeadless(1);

    engine::World& world = game->World();
    state.counters["docks"] = open;
    state.counters["workers"] = ActiveWorkers::Count();
    state.counters["market_customers"] = Alive<MarketCustomerBehavior>(world);
    state.counters["food_customers"] = Alive<FoodPlaceCustomerBehavior>(world);
    state.counters["items"] = Alive<ResourceBehavior>(world);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    // The process's peak resident memory so far: both starts of the game, the late one last.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    game.reset();
    engine::DataFolder::Reset();
    fs::remove_all(DataFolder());
}
BENCHMARK(BM_LateFirstWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
