/*
 * Runs start-up in two steps guarded by process-wide flags in g. Awake publishes the canvas and
 * its own object, then has the init settings create the modules; Start runs their second phase and
 * loads the game scene, after which the first adverts are asked for. An initialiser from a
 * reloaded boot scene returns early where it finds a flag still set.
 */
#include "framework/init/Initialiser.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "framework/init/AdsStartup.h"
#include "framework/loading/GameLoadingController.h"

namespace Brightwell {

namespace {
struct InitialiserState {
    engine::Ref<engine::GameObject> systemCanvas;
    engine::Ref<engine::GameObject> initialiserObject;
    uint64_t initialisedId = 0;  // the initialiser that created the modules
    bool isInitialized = false;
    bool isStartInitialized = false;
};
InitialiserState g;
}  // namespace

engine::GameObject* Initialiser::SystemCanvas() { return g.systemCanvas.Get(); }
engine::GameObject* Initialiser::InitialiserObject() { return g.initialiserObject.Get(); }
bool Initialiser::IsInititalized() { return g.isInitialized; }
bool Initialiser::IsStartInitialized() { return g.isStartInitialized; }

void Initialiser::Awake() {
    // Keeping the screen awake would go here; the engine has no sleep time-out on desktop.
    if (g.isInitialized) return;  // a reloaded boot scene: the services exist already

    // Set before the modules are created, so it also reads true while they run and when the
    // settings are missing.
    g.isInitialized = true;
    g.initialisedId = InstanceId();
    // Stored before Init below, because modules read it through the static getter; the scene
    // loader's fade panel is made under this canvas.
    g.systemCanvas = systemCanvas;
    g.initialiserObject = GetGameObject();
    if (engine::World* world = GetWorld()) world->DontDestroyOnLoad(GetGameObject());

    if (!initSettings) {
        engine::Log::Error("[Initialiser]: Project init settings are missing! No modules are created.");
        return;
    }
    initSettings->Init(*this);
}

void Initialiser::Start() { Initialise(true); }

void Initialiser::OnDestroy() {
    // A duplicate from a reloaded boot scene has another id, so its destruction leaves the flag
    // alone.
    if (g.initialisedId == InstanceId()) g.isInitialized = false;
}

void Initialiser::Initialise(bool loadGameScene) {
    if (g.isStartInitialized) return;
    if (initSettings) initSettings->StartInit(*this);
    g.isStartInitialized = true;

    if (loadGameScene) GameLoadingController::LoadGameScene([] { AdsStartup::TryToLoadFirstAds(); });
    else AdsStartup::TryToLoadFirstAds();
}

void Initialiser::ResetState() { g = InitialiserState{}; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("Initialiser", &Initialiser::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
