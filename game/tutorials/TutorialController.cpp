#include "game/tutorials/TutorialController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolSettings.h"
#include "game/port/IDockTutorials.h"
#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {

// A registered tutorial, with a life check for those that are scene objects: a component
// destroyed without being disabled first must not be handed out.
struct Entry {
    ITutorial* tutorial = nullptr;
    engine::Ref<engine::Object> life;
    bool isObject = false;

    bool Alive() const { return tutorial && (!isObject || life.Get() != nullptr); }
};

struct State {
    engine::Ref<TutorialController> controller;
    std::vector<Entry> registered;
    std::string arrowPoolName;
};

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

void Prune() {
    std::erase_if(S().registered, [](const Entry& e) { return !e.Alive(); });
}

}  // namespace

void TutorialController::Initialise() {
    S().controller = this;
    S().arrowPoolName.clear();
    if (arrowPrefab) {
        const PoolPrefab prefab(arrowPrefab);
        const std::string name = prefab.Name();
        if (PoolManager::PoolExists(name) || PoolManager::AddPool(PoolSettings(name, prefab, 1, true)))
            S().arrowPoolName = name;
    }
    static DockTutorials dockTutorials;
    Collaborator<IDockTutorials>::Register(&dockTutorials);
    isInitialised = true;
    engine::Log::Info("[Tutorial]: Initialised");
}

void TutorialController::OnDestroy() {
    if (S().controller.Get() == this) S().controller = nullptr;
}

TutorialController* TutorialController::Instance() { return S().controller.Get(); }

ITutorial* TutorialController::GetTutorial(TutorialID id) {
    Prune();
    for (const Entry& e : S().registered) {
        ITutorial* t = e.tutorial;
        if (t->GetTutorialID() != id) continue;
        if (!t->IsInitialised()) t->Initialise();
        // Every lookup, also of a finished tutorial: skipping is a standing setting.
        if (TutorialController* c = Instance(); c && c->skipTutorials) t->FinishTutorial();
        return t;
    }
    engine::Log::ErrorF("[Tutorial]: Tutorial with type {} is missing!", engine::EnumToString(id));
    return nullptr;
}

void TutorialController::RegisterTutorial(ITutorial* tutorial) {
    if (!tutorial) return;
    Prune();
    auto& list = S().registered;
    if (std::any_of(list.begin(), list.end(), [tutorial](const Entry& e) { return e.tutorial == tutorial; })) return;
    Entry entry;
    entry.tutorial = tutorial;
    if (auto* object = dynamic_cast<engine::Object*>(tutorial)) {
        entry.life = object;
        entry.isObject = true;
    }
    list.push_back(std::move(entry));
}

void TutorialController::RemoveTutorial(ITutorial* tutorial) {
    std::erase_if(S().registered, [tutorial](const Entry& e) { return e.tutorial == tutorial; });
}

std::vector<ITutorial*> TutorialController::RegisteredTutorials() {
    Prune();
    std::vector<ITutorial*> out;
    for (const Entry& e : S().registered) out.push_back(e.tutorial);
    return out;
}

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
    t->SetLocalScale(engine::Vector3{1, 1, 1});
    return arrow;
}

void TutorialController::ResetState() { S() = State{}; }

namespace {
const bool kStateRegistered = engine::ProcessState::Register("TutorialController", &TutorialController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
