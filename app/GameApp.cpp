#include "app/GameApp.h"

#include "framework/core/DeveloperKeys.h"

#include "app/DemoControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/GLUIRenderer.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlInputFeed.h"
#include "engine/platform/Window.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/DataErrors.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileWriteQueue.h"
#include "engine/ui/Screen.h"
#include "framework/save/SaveController.h"
#include "game/port/LevelController.h"
#include "game/session/GameRegistry.h"
#include "game/session/GameStateDigest.h"
#include "kits/android/AndroidKitConfig.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitConfig.h"
#include "kits/oriel/OrielKitStandIn.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBootScene = "Boot";
// What a window shows until the game has a level with a camera of its own.
constexpr const char* kDemoScene = "Demo";
// Shown where nothing is drawn yet: the colour of the harbour water.
constexpr engine::Color kBackground{0.11f, 0.36f, 0.52f, 1.0f};

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
    // Only what this run finds counts (tests run many games in one process).
    engine::DataErrors::Reset();
}

GameApp::~GameApp() {
    // Whatever the game saved reaches the disk before the game is gone.
    engine::FileWriteQueue::SetQueued(false);
    if (stateTrace_) std::fclose(stateTrace_);
    DetachRenderer();
    // The stop hook points into this object.
    if (!stopAt_.empty()) {
        Brightwell::SaveController::SetMomentHook({});
        Brightwell::SaveController::SetWriteOptions({});
    }
    // Only the kits this game installed: a test may have put its own in since.
    if (androidKit_ && &engine::AndroidHost::Current() == androidKit_.get()) engine::AndroidHost::Install(nullptr);
    if (orielKit_ &&
        &kits::oriel::OrielKit::RemoteConfig() == static_cast<kits::oriel::IRemoteConfig*>(orielKit_.get()))
        kits::oriel::OrielKit::Uninstall();
}

bool GameApp::Boot() {
    Brightwell::HarborFalcon::RegisterGame();
    engine::RegisterRenderComponents();
    RegisterDemoComponents();

    // Absolute, so log lines and error messages name the folders unambiguously.
    std::error_code ec;
    const fs::path assets = fs::absolute(options_.assetsDir, ec).lexically_normal();
    engine::AssetDatabase::SetRoot(ec ? options_.assetsDir : assets.string());
    if (options_.dataDir) {
        const fs::path data = fs::absolute(*options_.dataDir, ec).lexically_normal();
        engine::DataFolder::Set(ec ? fs::path(*options_.dataDir) : data);
    }
    // Saves are flushed to the device off the frame.
    engine::FileWriteQueue::SetQueued(true);
    // A game that cannot save must not look as if it played: fail now, not at the first save.
    const fs::path dataFolder = engine::DataFolder::Path();
    if (dataFolder.empty()) return false;
    std::string why;
    if (dataLock_.Acquire(dataFolder, &why) != engine::DataFolderLock::Result::Taken) {
        engine::Log::ErrorF("Boot: {}", why);
        return false;
    }
    // Headless runs lay the interface out on this screen; a window sets it from its drawable.
    if (options_.screenSize) engine::Screen::SetSize(options_.screenSize->width, options_.screenSize->height);
    InstallStopHook();

    if (options_.replay) {
        std::string error;
        std::optional<engine::InputRecording> recorded = engine::InputRecording::Load(*options_.replay, &error);
        if (!recorded) {
            engine::Log::ErrorF("Boot: the input to replay cannot be read: {}", error);
            return false;
        }
        engine::Log::InfoF("Boot: replaying {} ({} pointer events over {} frames)", *options_.replay,
                           recorded->Events().size(), recorded->Length());
        playback_.emplace(std::move(*recorded), engine::Screen::Size());
    }
    // A replay plays with the seed it was recorded with, unless told otherwise.
    const std::optional<std::uint32_t> recordedSeed = playback_ ? playback_->Recording().Seed() : std::nullopt;
    seed_ = options_.seed ? *options_.seed : recordedSeed ? *recordedSeed : std::random_device{}();
    engine::Random::InitState(seed_);
    engine::Log::InfoF("Boot: assets {}, data {}, seed {}", engine::AssetDatabase::Root(),
                       engine::DataFolder::Path().string(), seed_);
    if (options_.traceState) {
        stateTrace_ = std::fopen(options_.traceState->c_str(), "w");
        if (!stateTrace_) {
            engine::Log::ErrorF("Boot: the state trace {} cannot be written", *options_.traceState);
            return false;
        }
    }
    if (options_.record) {
        recording_.emplace(engine::Screen::Size());
        recording_->SetSeed(seed_);
    }

    // Only a developer start lets the desk shortcuts act; every other start leaves them off.
    Brightwell::DeveloperKeys::SetEnabled(options_.developerKeys);
    if (options_.developerKeys) engine::Log::Warning("Boot: developer keys are on");
    InstallKits();

    if (!engine::SceneManager::LoadScene(kBootScene)) {
        engine::Log::ErrorF("Boot: the scene '{}' could not be loaded from {}", kBootScene,
                            engine::AssetDatabase::Root());
        return false;
    }
    return true;
}

bool GameApp::QuitRequested() const {
    if (engine::DataErrors::Any()) {
        engine::Log::ErrorF("The game stops: the authored data is broken: {}", engine::DataErrors::First());
        return true;
    }
    if (!engine::Application::QuitRequested()) return false;
    engine::Log::InfoF("Quit requested by the game: {}", engine::Application::QuitReason());
    return true;
}

std::string GameApp::DataError() const { return engine::DataErrors::First(); }

void GameApp::InstallStopHook() {
    const char* at = std::getenv(kStopAtEnvVar);
    if (!at || !*at) return;
    stopAt_ = at;
    engine::Log::WarningF("Boot: {}={}: the game stops itself there", kStopAtEnvVar, stopAt_);
    Brightwell::SaveController::SetMomentHook([this](std::string_view moment) { StopAt(moment); });
    engine::AtomicWriteOptions options;
    options.faultInjector = [this](engine::AtomicStep step) {
        StopAt(std::string("write:") + engine::AtomicStepName(step));
        return true;
    };
    Brightwell::SaveController::SetWriteOptions(std::move(options));
}

void GameApp::StopAt(std::string_view moment) const {
    if (moment != stopAt_) return;
    engine::Log::InfoF("[Test hook]: stopped at {}", moment);
    std::fflush(stderr);
    // Stopped, not ended: the test that asked kills it (SIGKILL), as a crash or the system would.
    std::raise(SIGSTOP);
}

void GameApp::InstallKits() {
    const fs::path kitsFolder = engine::AssetDatabase::Root();
    androidKit_ = kits::AndroidKitStandIn::InstallFromFile(kitsFolder / kits::AndroidKitConfig::kDefaultFile);
    fs::path remoteConfig;
    if (options_.remoteConfig) {
        std::error_code ec;
        remoteConfig = fs::absolute(*options_.remoteConfig, ec).lexically_normal();
        if (ec) remoteConfig = *options_.remoteConfig;
        if (!fs::exists(remoteConfig, ec))
            engine::Log::WarningF("Boot: the remote configuration {} does not exist; built-in values are used",
                                  remoteConfig.string());
        else if (!fs::is_regular_file(remoteConfig, ec))
            engine::Log::WarningF("Boot: the remote configuration {} is not a regular file; built-in values are used",
                                  remoteConfig.string());
    }
    orielKit_ = kits::oriel::OrielKitStandIn::InstallFromFiles(kitsFolder / kits::oriel::OrielKitConfig::kDefaultFile,
                                                               remoteConfig);
    // The world exists: the kit's readiness delays count from now.
    orielKit_->Start();
}

void GameApp::StepFrame(float delta) {
    if (playback_) playback_->Feed(framesRun_);
    world_.Step(delta);
    if (!stopAt_.empty() && stopAt_ == "level-loaded" && Brightwell::HarborFalcon::LevelController::IsLevelLoaded())
        StopAt("level-loaded");
    // What the frame's input phase applied, whoever queued it: the window, a test, the playback.
    if (recording_) {
        for (const engine::PointerEvent& e : engine::Input::PointerEvents()) recording_->Add(framesRun_, e);
        if (engine::Input::GetKeyDown(engine::kBackKey)) recording_->AddBackKey(framesRun_, true);
        if (engine::Input::GetKeyUp(engine::kBackKey)) recording_->AddBackKey(framesRun_, false);
    }
    ++framesRun_;
    if (stateTrace_)
        std::fprintf(stateTrace_, "%lld %016llx\n", static_cast<long long>(framesRun_),
                     static_cast<unsigned long long>(Brightwell::HarborFalcon::GameStateChecksum(world_)));
}

std::optional<std::int64_t> GameApp::ReplayLength() const {
    if (!playback_) return std::nullopt;
    return playback_->Recording().Length();
}

std::int64_t GameApp::RunHeadless(std::int64_t frames, const StopRequest& stop) {
    // Same seed and input, same frame for every navigation build: runs can be replayed.
    engine::NavMesh::SetDelivery(engine::NavBuildDelivery::FixedFrames, 1);
    std::int64_t ran = 0;
    for (; ran < frames; ++ran) {
        if (stop && stop()) break;
        // The game itself may end the run (the exit panel, account deletion).
        if (QuitRequested()) break;
        StepFrame(static_cast<float>(kFrameDelta));
    }
    return ran;
}

std::int64_t GameApp::RunWindowed(engine::Window& window, std::optional<std::int64_t> frameLimit,
                                  const StopRequest& stop) {
    using Clock = std::chrono::steady_clock;
    std::int64_t ran = 0;
    Clock::time_point last = Clock::now();
    // A recorded or replayed session builds navigation on fixed frames too, as headless runs do,
    // so what was recorded in the window plays back the same anywhere.
    if (FixedSteps()) engine::NavMesh::SetDelivery(engine::NavBuildDelivery::FixedFrames, 1);
    AttachRenderer(window);
    window.SetEventListener([this, &window](const SDL_Event& e) {
        engine::FeedSdlEvent(e, window);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ApplicationFocus(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ApplicationFocus(true);
    });
    engine::AudioSystem::For(world_).SetDevice(engine::SdlAudioDevice::Open());
    while (!frameLimit || ran < *frameLimit) {
        if (stop && stop()) break;
        if (QuitRequested()) break;
        if (window.PollEvents()) break;
        const Clock::time_point now = Clock::now();
        const float delta =
            FixedSteps() ? static_cast<float>(kFrameDelta) : std::chrono::duration<float>(now - last).count();
        last = now;
        ShowDemoIfNothingToSee();
        // Cleared first: the render hooks inside the frame draw over it.
        window.Clear(kBackground);
        StepFrame(delta);
        window.Present();
        ++ran;
    }
    DetachRenderer();
    window.SetEventListener({});
    engine::AudioSystem::For(world_).SetDevice(nullptr);
    return ran;
}

// --- Drawing --------------------------------------------------------------------------------

bool GameApp::RunScreenshot(const std::string& file, std::int64_t frames) {
    engine::Window window;
    const engine::GlProfile profile = options_.gles ? engine::GlProfile::Es30 : engine::GlProfile::Core33;
    if (!window.Create("Harbor Falcon", options_.Screen().width, options_.Screen().height, true, profile) ||
        !AttachRenderer(window)) {
        engine::Log::ErrorF("Screenshot: no OpenGL context to draw {} with", file);
        return false;
    }
    // Fixed steps, so the same seed gives the same picture.
    engine::NavMesh::SetDelivery(engine::NavBuildDelivery::FixedFrames, 1);
    const std::int64_t count = std::max<std::int64_t>(frames, 1);
    for (std::int64_t i = 0; i < count; ++i) {
        if (QuitRequested()) break;
        ShowDemoIfNothingToSee();
        window.Clear(kBackground);
        StepFrame(static_cast<float>(kFrameDelta));
    }
    engine::PixelImage image;
    const bool ok = renderer_->ReadPixels(image) && engine::WritePng(image, file);
    if (ok) engine::Log::InfoF("Screenshot: {} ({}x{}, frame {})", file, image.width, image.height, framesRun_);
    DetachRenderer();
    return ok;
}

bool GameApp::AttachRenderer(engine::Window& window) {
    DetachRenderer();
    auto renderer = std::make_unique<engine::GlRenderBackend>();
    if (!window.IsOpen() || !renderer->Initialise()) {
        engine::Log::Warning("Renderer: drawing nothing; the game runs on");
        return false;
    }
    renderer_ = std::move(renderer);
    renderHook_ = std::make_unique<engine::RenderHook>(world_, *renderer_, [&window] {
        const engine::PixelSize size = window.DrawableSize();
        return engine::RenderSize{size.width, size.height};
    });
    // The interface goes on top of the 3D picture: its hook is added after the renderer's.
    auto ui = std::make_unique<engine::GLUIRenderer>();
    if (ui->Initialise()) {
        uiRenderer_ = std::move(ui);
        uiHook_ = world_.AddHook(engine::FramePhase::Render, [this, &window] {
            const engine::PixelSize size = window.DrawableSize();
            uiRenderer_->Render(world_, size.width, size.height);
        });
    } else {
        engine::Log::Warning("Renderer: the interface pass could not start; the 3D picture is drawn alone");
    }
    return true;
}

void GameApp::DetachRenderer() {
    // While the window's context is still current: the renderers free their GL objects.
    if (uiHook_ != 0) world_.RemoveHook(uiHook_);
    uiHook_ = 0;
    uiRenderer_.reset();
    renderHook_.reset();
    renderer_.reset();
}

// Until the game has a level to show, a window with nothing to look through shows the demo
// scene, added beside the others: a game scene loading in its place unloads it.
void GameApp::ShowDemoIfNothingToSee() {
    if (demoFailed_ || engine::Camera::Main() || engine::SceneManager::GetSceneByName(kDemoScene)) return;
    if (!engine::AssetDatabase::Exists(engine::SceneManager::PathOf(kDemoScene)) ||
        !engine::SceneManager::LoadScene(kDemoScene, engine::LoadSceneMode::Additive))
        demoFailed_ = true;
}

void GameApp::ApplicationFocus(bool focused) {
    if (focused) {
        world_.SetApplicationPause(false);
        world_.SetApplicationFocus(true);
    } else {
        world_.SetApplicationFocus(false);
        world_.SetApplicationPause(true);
    }
}

bool GameApp::Quit() {
    if (quit_) return true;
    quit_ = true;
    world_.SetApplicationFocus(false);
    if (options_.dumpState) {
        // Logs why when it fails.
        if (!engine::WriteFileAtomic(*options_.dumpState, Brightwell::HarborFalcon::DescribeGameState(world_)))
            return false;
    }
    if (!recording_) return true;
    recording_->SetLength(framesRun_);
    std::string error;
    if (!recording_->Save(*options_.record, &error)) {
        engine::Log::ErrorF("The recorded input is lost: {}", error);
        return false;
    }
    engine::Log::InfoF("Recorded input: {} ({} pointer events over {} frames)", *options_.record,
                       recording_->Events().size(), recording_->Length());
    return true;
}

std::string GameApp::Summary(std::string_view mode) const {
    std::string scenes;
    for (const auto& scene : world_.Scenes()) {
        if (!scene || scene->IsPersistent() || !scene->IsLoaded()) continue;
        if (!scenes.empty()) scenes += ',';
        scenes += scene->Name();
    }
    if (scenes.empty()) scenes = "none";
    return fmt::format("{}: frames={} simulated={:.2f}s objects={} scenes={} seed={} state={:016x}", mode, framesRun_,
                       world_.UnscaledTime(), world_.ObjectCount(), scenes, seed_,
                       Brightwell::HarborFalcon::GameStateChecksum(world_));
}

}  // namespace app
