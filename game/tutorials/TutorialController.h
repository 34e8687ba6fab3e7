#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/AssetRef.h"
#include "game/tutorials/ITutorial.h"
#include "game/tutorials/NavigationArrowController.h"
#include "game/tutorials/TutorialArrowCase.h"
#include "game/tutorials/TutorialID.h"

namespace engine {
class GameObject;
}

namespace Brightwell::HarborFalcon {

class PierBehavior;

// The registry of the scripted tutorials and the owner of their guide arrows. Tutorials put
// themselves in while enabled, so the registry always holds the loaded levels' tutorials; it
// is static and outlives scene loads. The code that owns a tutorial's trigger looks it up by
// identifier and starts it unless it is finished.
class TutorialController final : public engine::Component {
public:
    // Authored.
    bool skipTutorials = false;       // every tutorial looked up is finished at once
    engine::TemplateRef arrowPrefab;  // the floating tutorial arrow
    NavigationArrowController navigationArrowController;

    template <class V>
    void Fields(V& v) {
        v("skipTutorials", skipTutorials);
        v("arrowPrefab", arrowPrefab);
        v("navigationArrowController", navigationArrowController);
    }

    // Once, from the game controller's start-up (after the save system, before the level):
    // becomes the instance, makes the arrow pool and lets the docks start their tutorials.
    void Initialise();
    void OnDestroy() override;
    // After every frame: the navigation arrows follow the player.
    void LateUpdate() override;

    bool IsInitialised() const { return isInitialised; }

    // The controller set up by Initialise, or null.
    static TutorialController* Instance();

    // The first registered tutorial with this identifier, initialised (and finished at once
    // when tutorials are skipped); null with an error when none is registered.
    static ITutorial* GetTutorial(TutorialID id);
    // A tutorial already registered is not added twice; removing one that is not there does
    // nothing.
    static void RegisterTutorial(ITutorial* tutorial);
    static void RemoveTutorial(ITutorial* tutorial);
    // The live registered tutorials in registration order.
    static std::vector<ITutorial*> RegisteredTutorials();

    // A dock's tutorial start: looks the tutorial up and, when it exists and is not finished,
    // links the dock to it and starts it at its saved step. True when it was started.
    static bool StartPierTutorial(PierBehavior& pier, TutorialID id);

    // An arrow from the arrow pool, active, at the position with identity rotation and unit
    // scale; null without an arrow template or a pool manager.
    static engine::GameObject* SpawnTutorialArrow(engine::Vector3 position);

    // The floating arrow at the position, wrapped for Show and Hide; null without an arrow.
    static std::shared_ptr<TutorialArrowCase> CreateTutorialArrow(engine::Vector3 position);

    // Whether looked-up tutorials are finished at once: the override when one is set (a test's
    // unguided or guided start), else the authored switch.
    static bool SkipsTutorials();
    // Until the next reset.
    static void OverrideSkipTutorials(std::optional<bool> skip);

    // Tests: no controller, an empty registry, no override.
    static void ResetState();

private:
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
