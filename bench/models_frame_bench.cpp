// One frame of the late port as a player sees it, through the GL back end: the saved game
// with the third dock open (data/replays/FoodPlace.save) played to the end of its walk to the
// tables (data/replays/FoodPlace.replay) headless, then its world drawn from the game's camera
// again and again through SDL's offscreen driver (software GL here), each frame waited for with
// glFinish. Reported beside the time: the meshes drawn, their instanced batches and the draw
// calls of a frame (shadow and outline passes included).
//
// HF_MODELS_BENCH_DATA=<data folder> draws the same play from other authored data (an older
// checkout's data/, say), for the figure before a change to the models.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/Window.h"
#include "game/port/LevelController.h"

namespace {

namespace fs = std::filesystem;

void BM_LatePortFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(getenv("HF_BENCH_LOG") != nullptr);
    const char* other = getenv("HF_MODELS_BENCH_DATA");
    const std::string data = other ? other : HF_BENCH_DATA;
    const fs::path scratch = fs::temp_directory_path() / ("hf-models-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::error_code ignored;
    fs::copy_file(fs::path(data) / "replays/FoodPlace.save", scratch / "save", fs::copy_options::overwrite_existing,
                  ignored);
    engine::Window window;
    if (!window.Create("models bench", engine::Window::kDefaultWidth, engine::Window::kDefaultHeight, true)) {
        state.SkipWithError("no OpenGL 3.3 context (SDL offscreen driver)");
        return;
    }
    {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = scratch.string();
        options.assetsDir = data;
        options.replay = data + "/replays/FoodPlace.replay";
        engine::ProcessState::ResetAll();
        auto game = std::make_unique<app::GameApp>(options);
        if (!game->Boot() || !game->ReplayLength()) {
            state.SkipWithError("the game did not boot with the recorded play");
            return;
        }
        game->RunHeadless(*game->ReplayLength());
        if (!Brightwell::HarborFalcon::LevelController::IsLevelLoaded()) {
            state.SkipWithError("the level never loaded");
            return;
        }
        engine::GlRenderBackend backend;
        if (!backend.Initialise()) {
            state.SkipWithError("the GL back end did not initialise");
            return;
        }
        const engine::RenderSize size{engine::Window::kDefaultWidth, engine::Window::kDefaultHeight};
        backend.Render(game->World(), size);  // first frame: buffers sized, shaders warm
        glFinish();
        for (auto _ : state) {
            backend.Render(game->World(), size);
            glFinish();
        }
        const engine::RenderStats stats = backend.Stats();
        state.counters["renderers"] = stats.renderers;
        state.counters["instances"] = stats.instances;
        state.counters["batches"] = stats.batches;
        state.counters["draws"] = stats.drawCalls;
        game->Quit();
    }
    window.Close();
    fs::remove_all(scratch, ignored);
}

}  // namespace

BENCHMARK(BM_LatePortFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
