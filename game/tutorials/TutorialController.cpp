/*
 * Keeps the registry of enabled tutorials and links it to the rest of the game. Docks, progress
 * checks and purchase zones reach it through small adapters that Initialise registers as
 * collaborators, so they need not know the tutorial classes. Lookups go through GetTutorial, which
 * drops dead entries, binds the save record and applies the skip setting before handing a tutorial
 * out. The state is shared by the process and not held in the component, so tutorials can register
 * before a controller has been initialised.
 */
#include "game/tutorials/TutorialController.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolSettings.h"
#include "game/port/IDockTutorials.h"
#include "game/port/INavigationArrows.h"
#include "game/port/ITutorialProgress.h"
#include "game/port/PierBehavior.h"
#include "game/progression/ITutorialZoneControl.h"
#include "game/tutorials/DockTutorial.h"

namespace Brightwell::HarborFalcon {

namespace {

// A registered tutorial, with a life check for those that are scene objects: a component
// destroyed without being disabled first must not be handed out.
struct Entry {
    ITutorial* tutorial = nullptr;
    engine::Ref<engine::Object> life;
    bool isObject = false;

    // A tutorial that is not an engine object cannot be checked and counts as alive until
    // RemoveTutorial is called for it.
    bool Alive() const { return tutorial && (!isObject || life.Get() != nullptr); }
};

struct State {
    engine::Ref<TutorialController> controller;
    std::vector<Entry> registered;
    std::string arrowPoolName;
    std::optional<bool> skipOverride;
};

// Built on the first call, so it is ready for whichever caller comes first, even during static
// initialisation.
State& S() {
    static State state;
    return state;
}

// The docks start their tutorials through the controller's registry.
class DockTutorials final : public IDockTutorials {
public:
    void StartTutorial(PierBehavior& pier, std::int32_t tutorialId) override {
        TutorialController::StartPierTutorial(pier, static_cast<TutorialID>(tutorialId));
    }
};

// Whether a tutorial is finished, for the port's travel point and the food place's chef bar.
class TutorialProgress final : public ITutorialProgress {
public:
    // Asking is not a pure read: the lookup may initialise the tutorial and, when skipping, finish
    // it, which makes the answer true. A tutorial that is not registered counts as unfinished.
    bool IsTutorialFinished(std::int32_t tutorialId) override {
        const ITutorial* tutorial = TutorialController::GetTutorial(static_cast<TutorialID>(tutorialId));
        return tutorial && tutorial->IsFinished();
    }
};

// The purchase zones' and the unlock pad's guide lines.
class ZoneArrows final : public INavigationArrows {
public:
    // The returned function shares ownership of the arrow and removes it when called. If no arrow
    // could be made it does nothing, so the caller need not test it.
    std::function<void()> CreateLineArrow(engine::Transform* from, engine::Vector3 to) override {
        std::shared_ptr<LineNavigationArrowCase> arrow = NavigationArrowController::RegisterLineArrow(from, to);
        if (!arrow) return [] {};
        return [arrow] { arrow->DisableArrow(); };
    }
};

// A dock tutorial in its first steps offers the progression steps authored as its own.
class TutorialZoneControl final : public ITutorialZoneControl {
public:
    bool TutorialOffersItsZones() const override {
        for (const ITutorial* t : TutorialController::RegisteredTutorials())
            if (const auto* dock = dynamic_cast<const DockTutorial*>(t); dock && dock->HoldsProgressionZones())
                return true;
        return false;
    }
};

// Runs before the list is read, because calling into a destroyed tutorial would be undefined
// behaviour.
void Prune() {
    std::erase_if(S().registered, [](const Entry& e) { return !e.Alive(); });
}

}  // namespace

// The last controller initialised becomes the current one. The adapters are function statics, so
// the registered pointers stay valid after this component is destroyed.
void TutorialController::Initialise() {
    S().controller = this;
    S().arrowPoolName.clear();
    if (arrowPrefab) {
        const PoolPrefab prefab(arrowPrefab);
        const std::string name = prefab.Name();
        // A pool left from an earlier start is used again. If there is neither an old pool nor a
        // new one the name stays empty, and SpawnTutorialArrow then returns null.
        if (PoolManager::PoolExists(name) || PoolManager::AddPool(PoolSettings(name, prefab, 1, true)))
            S().arrowPoolName = name;
    }
    navigationArrowController.Initialise();
    static DockTutorials dockTutorials;
    Collaborator<IDockTutorials>::Register(&dockTutorials);
    static TutorialProgress progress;
    Collaborator<ITutorialProgress>::Register(&progress);
    static ZoneArrows zoneArrows;
    Collaborator<INavigationArrows>::Register(&zoneArrows);
    static TutorialZoneControl zoneControl;
    Collaborator<ITutorialZoneControl>::Register(&zoneControl);
    isInitialised = true;
    engine::Log::Info("[Tutorial]: Initialised");
}

void TutorialController::OnDestroy() {
    // When a new controller has taken over before the old one is destroyed, the old one must not
    // clear the newer reference.
    if (S().controller.Get() == this) S().controller = nullptr;
}

void TutorialController::LateUpdate() {
    // Only the current controller drives the arrows, so two in a scene do not update them twice in
    // a frame.
    if (S().controller.Get() == this) NavigationArrowController::LateUpdate();
}

TutorialController* TutorialController::Instance() { return S().controller.Get(); }

// An override wins in both directions: set to false, it keeps tutorials on even if the controller
// is authored to skip them. Clearing it brings the authored value back.
bool TutorialController::SkipsTutorials() {
    if (S().skipOverride) return *S().skipOverride;
    const TutorialController* c = Instance();
    return c && c->skipTutorials;
}

void TutorialController::OverrideSkipTutorials(std::optional<bool> skip) { S().skipOverride = skip; }

ITutorial* TutorialController::GetTutorial(TutorialID id) {
    Prune();
    for (const Entry& e : S().registered) {
        ITutorial* t = e.tutorial;
        if (t->GetTutorialID() != id) continue;
        if (!t->IsInitialised()) t->Initialise();
        // Every lookup, also of a finished tutorial: skipping is a standing setting.
        if (SkipsTutorials()) t->FinishTutorial();
        return t;
    }
    engine::Log::ErrorF("[Tutorial]: Tutorial with type {} is missing!", engine::EnumToString(id));
    return nullptr;
}

void TutorialController::RegisterTutorial(ITutorial* tutorial) {
    if (!tutorial) return;
    Prune();
    auto& list = S().registered;
    // A second registration of the same tutorial is ignored, so one RegisterTutorial too many
    // leaves no duplicate in the list.
    if (std::any_of(list.begin(), list.end(), [tutorial](const Entry& e) { return e.tutorial == tutorial; })) return;
    Entry entry;
    entry.tutorial = tutorial;
    // The interface has no life check of its own, so the object behind it is looked for at run
    // time and watched if there is one.
    if (auto* object = dynamic_cast<engine::Object*>(tutorial)) {
        entry.life = object;
        entry.isObject = true;
    }
    list.push_back(std::move(entry));
}

void TutorialController::RemoveTutorial(ITutorial* tutorial) {
    std::erase_if(S().registered, [tutorial](const Entry& e) { return e.tutorial == tutorial; });
}

// Gives out a copy of the list, so a caller's loop is not upset when a tutorial registers or
// leaves during it.
std::vector<ITutorial*> TutorialController::RegisteredTutorials() {
    Prune();
    std::vector<ITutorial*> out;
    for (const Entry& e : S().registered) out.push_back(e.tutorial);
    return out;
}

// With skipping on, the lookup has already finished the tutorial, so this returns false and
// nothing starts. The pier is linked before the start because the first step already needs it.
bool TutorialController::StartPierTutorial(PierBehavior& pier, TutorialID id) {
    ITutorial* tutorial = GetTutorial(id);
    if (!tutorial || tutorial->IsFinished()) return false;
    if (auto* linked = dynamic_cast<IPierTutorial*>(tutorial)) linked->LinkPier(pier);
    tutorial->StartTutorial();
    return true;
}

engine::GameObject* TutorialController::SpawnTutorialArrow(engine::Vector3 position) {
    if (S().arrowPoolName.empty()) return nullptr;
    Pool* pool = PoolManager::GetPoolByName(S().arrowPoolName);
    engine::GameObject* arrow = pool ? pool->GetPooledObject(true) : nullptr;
    if (!arrow) return nullptr;
    engine::Transform* t = arrow->GetTransform();
    t->SetPositionAndRotation(position, engine::Quaternion::Identity());
    // An arrow hidden earlier went back to the pool at scale 0 and would come out invisible
    // without this.
    t->SetLocalScale(engine::Vector3{1, 1, 1});
    return arrow;
}

// Null when no arrow could be spawned, so callers have to test the result before using it.
std::shared_ptr<TutorialArrowCase> TutorialController::CreateTutorialArrow(engine::Vector3 position) {
    engine::GameObject* arrow = SpawnTutorialArrow(position);
    return arrow ? std::make_shared<TutorialArrowCase>(arrow) : nullptr;
}

// Replacing the whole state also drops the skip override and the pool name, so arrows cannot be
// spawned again until Initialise has run.
void TutorialController::ResetState() {
    S() = State{};
    Collaborator<ITutorialZoneControl>::Register(nullptr);
}

namespace {
// The constant exists for its initialiser, which registers the reset while the program's statics
// are being set up.
const bool kStateRegistered = engine::ProcessState::Register("TutorialController", &TutorialController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
