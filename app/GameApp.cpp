#include "app/GameApp.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/storage/DataFolder.h"
#include "game/GameRegistry.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBootScene = "Boot";
// Shown where nothing is drawn yet: the colour of the harbour water.
constexpr engine::Color kBackground{0.11f, 0.36f, 0.52f, 1.0f};

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Boot() {
    Brightwell::HarborFalcon::RegisterGame();

    // Absolute, so log lines and error messages name the folders unambiguously.
    std::error_code ec;
    const fs::path assets = fs::absolute(options_.assetsDir, ec).lexically_normal();
    engine::AssetDatabase::SetRoot(ec ? options_.assetsDir : assets.string());
    if (options_.dataDir) {
        const fs::path data = fs::absolute(*options_.dataDir, ec).lexically_normal();
        engine::DataFolder::Set(ec ? fs::path(*options_.dataDir) : data);
    }
    // A game that cannot save must not look as if it played: fail now, not at the first save.
    if (engine::DataFolder::Path().empty()) return false;

    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    engine::Random::InitState(seed_);
    engine::Log::InfoF("Boot: assets {}, data {}, seed {}", engine::AssetDatabase::Root(),
                       engine::DataFolder::Path().string(), seed_);

    if (!engine::SceneManager::LoadScene(kBootScene)) {
        engine::Log::ErrorF("Boot: the scene '{}' could not be loaded from {}", kBootScene,
                            engine::AssetDatabase::Root());
        return false;
    }
    return true;
}

std::int64_t GameApp::RunHeadless(std::int64_t frames, const StopRequest& stop) {
    std::int64_t ran = 0;
    for (; ran < frames; ++ran) {
        if (stop && stop()) break;
        world_.Step(static_cast<float>(kFrameDelta));
    }
    framesRun_ += ran;
    return ran;
}

std::int64_t GameApp::RunWindowed(engine::Window& window, std::optional<std::int64_t> frameLimit,
                                  const StopRequest& stop) {
    using Clock = std::chrono::steady_clock;
    std::int64_t ran = 0;
    Clock::time_point last = Clock::now();
    while (!frameLimit || ran < *frameLimit) {
        if (stop && stop()) break;
        if (window.PollEvents()) break;
        const Clock::time_point now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        // Cleared first: the render hooks inside the frame draw over it.
        window.Clear(kBackground);
        world_.Step(delta);
        window.Present();
        ++ran;
    }
    framesRun_ += ran;
    return ran;
}

void GameApp::Quit() {
    if (quit_) return;
    quit_ = true;
    world_.SetApplicationFocus(false);
}

std::string GameApp::Summary(std::string_view mode) const {
    std::string scenes;
    for (const auto& scene : world_.Scenes()) {
        if (!scene || scene->IsPersistent() || !scene->IsLoaded()) continue;
        if (!scenes.empty()) scenes += ',';
        scenes += scene->Name();
    }
    if (scenes.empty()) scenes = "none";
    return fmt::format("{}: frames={} simulated={:.2f}s objects={} scenes={} seed={}", mode, framesRun_,
                       world_.UnscaledTime(), world_.ObjectCount(), scenes, seed_);
}

}  // namespace app
