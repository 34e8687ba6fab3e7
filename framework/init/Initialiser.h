#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "framework/init/ProjectInitSettings.h"

namespace Brightwell {

// The framework's only entry point, on one object of the boot scene. When created it keeps its
// object across scene changes and creates the framework services through the init modules;
// when started it runs the modules' second phase and starts the loading screen. Both phases
// run once per process, also if the boot scene is loaded again.
class Initialiser final : public engine::Component {
public:
    engine::AssetRef<ProjectInitSettings> initSettings;
    // The boot scene's interface root that framework services draw on.
    engine::Ref<engine::GameObject> systemCanvas;

    static engine::GameObject* SystemCanvas();
    // Module-made objects go below it.
    static engine::GameObject* InitialiserObject();
    // Set once the modules have been created; cleared when that initialiser is destroyed.
    static bool IsInititalized();
    // Set once the second phase has run; never cleared.
    static bool IsStartInitialized();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The second phase; with true it loads the game scene through the loading screen and asks
    // for the first adverts after that, with false it asks for them at once.
    void Initialise(bool loadGameScene);

    template <class V>
    void Fields(V& v) {
        v("initSettings", initSettings);
        v("systemCanvas", systemCanvas);
    }

    // Back to the state before any initialiser existed (both flags cleared); for tests.
    static void ResetState();
};

}  // namespace Brightwell
