/*
 * Takes a dock's extra crew from spawning through a timed spell of work and back to dancing at
 * their places. Init starts the SetUp coroutine, which spawns the workers and opens the offer
 * last. A granted reward goes through Activate to Timer, whose end calls StopWorkersRush, and
 * OnWorkerArrived reopens the offer when nobody is working any more. isActive covers the walk back
 * as well as the timed part, so a reward granted in between starts no second rush. The dock
 * reaches its rush through the IWorkersRush object registered here.
 */
#include "game/hud/WorkersRushBehavior.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "framework/settings/SettingsController.h"
#include "game/characters/WorkerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/economy/EntityStorageBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/hud/UIGame.h"
#include "game/port/ITutorialProgress.h"
#include "game/port/IWorkersRush.h"
#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {

// Holds no state: the rush is looked up from the dock on each call. For a dock without one, Init
// and OnResourceUpdate do nothing and IsActive is false.
class WorkersRushAnswer final : public IWorkersRush {
public:
    void Init(PierBehavior& pier) override {
        if (WorkersRushBehavior* rush = WorkersRushBehavior::Of(pier)) rush->Init(pier);
    }
    bool IsActive(const PierBehavior& pier) const override {
        const WorkersRushBehavior* rush = WorkersRushBehavior::Of(pier);
        return rush && rush->IsActive();
    }
    void OnResourceUpdate(PierBehavior& pier, const ResourceData* newResource) override {
        if (WorkersRushBehavior* rush = WorkersRushBehavior::Of(pier)) rush->OnResourceUpdate(newResource);
    }
};

// Built on the first call and kept until the process ends, so the registered pointer does not
// depend on the life of a particular rush.
WorkersRushAnswer& Answer() {
    static WorkersRushAnswer answer;
    return answer;
}

// The parameter is checked first, so a worker whose animator lacks this trigger, or who has no
// animator, is passed over.
void SetTrigger(WorkerBehavior& worker, const char* trigger) {
    if (engine::Animator* a = worker.GetAnimator(); a && a->HasParameter(trigger)) a->SetTrigger(trigger);
}

}  // namespace

// Each rush calls this from Awake; repeated calls register the same object.
void InstallWorkersRushAnswer() { Collaborator<IWorkersRush>::Register(&Answer()); }

WorkersRushBehavior* WorkersRushBehavior::Of(const PierBehavior& pier) {
    engine::GameObject* g = pier.WorkersRush();
    return g ? g->GetComponent<WorkersRushBehavior>() : nullptr;
}

// Searches the whole world on each call and keeps no list. The result is empty without a world,
// and its raw pointers are not cleared when a rush is destroyed, so use them at once.
std::vector<WorkersRushBehavior*> WorkersRushBehavior::All() {
    std::vector<WorkersRushBehavior*> all;
    engine::World* world = engine::World::Current();
    if (!world) return all;
    for (engine::GameObject* o :
         world->FindAll([](engine::GameObject* g) { return g->GetComponent<WorkersRushBehavior>() != nullptr; }))
        all.push_back(o->GetComponent<WorkersRushBehavior>());
    return all;
}

void WorkersRushBehavior::Awake() {
    InstallWorkersRushAnswer();
    // An authored trigger wins; the collider on this object is only the fallback.
    if (!trigger.Get()) trigger = GetGameObject()->GetComponent<engine::Collider>();
    if (engine::GameObject* timer = timerCanvas.Get()) timer->SetActive(false);
    // The offer stays closed until SetUp has its workers in place.
    SetTriggerEnabled(false);
}

void WorkersRushBehavior::Start() { InitRVInfo(TITLE); }

void WorkersRushBehavior::OnDestroy() {
    // The extra workers are the worker pools'; they go back with them at the level's teardown.
    workers.clear();
}

void WorkersRushBehavior::SetTriggerEnabled(bool enabled) {
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(enabled);
}

void WorkersRushBehavior::ShowInfo(bool shown) {
    if (shown) InitRVInfo(TITLE);
    else HideWSRVPanel(true);
}

// The collider's enabled flag is the only record of an open offer. Without a trigger the answer is
// false.
bool WorkersRushBehavior::IsOffered() const {
    const engine::Collider* c = trigger.Get();
    return c && c->Enabled();
}

// Destroyed workers are left out, so an index into this list may not fit workersPositions. Loops
// that need a worker's place walk the workers member instead.
std::vector<WorkerBehavior*> WorkersRushBehavior::Workers() const {
    std::vector<WorkerBehavior*> out;
    for (const auto& w : workers)
        if (WorkerBehavior* worker = w.Get()) out.push_back(worker);
    return out;
}

// Only the first call counts; a later one is ignored even if it names another dock. pier has to be
// set before SetUp starts, since SetUp reads the dock from it.
void WorkersRushBehavior::Init(PierBehavior& owner) {
    if (isInitialized) return;
    isInitialized = true;
    pier = &owner;
    ShowInfo(false);
    StartRoutine(SetUp());
}

engine::Routine WorkersRushBehavior::SetUp() {
    if (requiredTutorial != 0) {
        // Without anybody to say, the dock's tutorial counts as done (asking logs it once).
        const std::int32_t id = requiredTutorial;
        // The collaborator is fetched anew on each poll, once a second, so no pointer to it is
        // kept across the waits.
        auto finished = [id] {
            ITutorialProgress* tutorials = Collaborator<ITutorialProgress>::Get();
            return !tutorials || tutorials->IsTutorialFinished(id);
        };
        while (!finished()) co_await engine::Wait::Seconds(1.0);
    }
    // Written only while the stored value is 0, so a value already there is kept.
    if (::KpPlayerPrefs::GetInt(STATE_PREFERENCE, 0) == 0) ::KpPlayerPrefs::SetInt(STATE_PREFERENCE, 1);
    if (UIGame* page = UIGame::Instance()) page->DaGongRenActive();

    // Read after the tutorial wait, during which the dock may have been destroyed. Its Ref is then
    // null and set-up ends at the error below, with the trigger still disabled.
    PierBehavior* dock = pier.Get();
    engine::GameObject* crewObject = dock ? dock->WorkersManager() : nullptr;
    WorkersManager* crew = crewObject ? crewObject->GetComponent<WorkersManager>() : nullptr;
    if (!crew) {
        engine::Log::ErrorF("[Workers Rush]: {} has no workers manager", GetGameObject()->Name());
        co_return;
    }
    // A shortage is logged, not fatal: the loop stops at the shorter list, so 4 types with 3
    // places give at most 3 workers.
    if (workersPositions.size() < workerTypes.size())
        engine::Log::ErrorF("[Workers Rush]: {} has {} places for {} workers", GetGameObject()->Name(),
                            workersPositions.size(), workerTypes.size());
    for (std::size_t i = 0; i < workerTypes.size() && i < workersPositions.size(); ++i) {
        WorkerBehavior* worker = crew->SpawnWorker(workerTypes[i]);
        if (!worker) continue;
        // Out of the roster and idle until the rush: no tree runs, nothing is carried.
        worker->StopBehavior();
        PlaceAndDance(i, *worker);
        worker->GetTransform()->SetParent(PoolManager::ObjectsContainerTransform(), true);
        if (engine::NavMeshAgent* agent = worker->Agent()) {
            agent->radius = WORKER_RADIUS;
            agent->speed = WORKER_SPEED;
        }
        SetTrigger(*worker, MOVING_TRIGGER);
        workers.emplace_back(worker);
    }
    // Moving and Dancing are set in different frames, which gives the animators an update between
    // the two triggers.
    co_await engine::Wait::NextFrame();
    for (WorkerBehavior* worker : Workers()) SetTrigger(*worker, DANCING_TRIGGER);
    ShowInfo(true);
    SetTriggerEnabled(true);
}

// Only places and turns the worker; the dancing trigger is set by the callers. The worker faces
// the rush object on the level: with the place at (3, 0, 4) and the rush at (0, 2, 0), look is
// (-3, 2, -4), flattened to (-3, 0, -4) and normalized to (-0.6, 0, -0.8).
void WorkersRushBehavior::PlaceAndDance(std::size_t i, WorkerBehavior& worker) {
    engine::Transform* place = i < workersPositions.size() ? workersPositions[i].Get() : nullptr;
    if (!place) return;
    engine::Transform* t = worker.GetTransform();
    t->SetPosition(place->Position());
    engine::Vector3 look = GetTransform()->Position() - place->Position();
    look.y = 0.0f;
    // With the place straight above or below the rush object the flattened vector is zero and
    // gives no direction, so the old rotation stays.
    if (look.SqrMagnitude() > 0.0f) t->SetRotation(engine::Quaternion::LookRotation(look.Normalized()));
}

void WorkersRushBehavior::OnRewardGranted() {
    if (UIGame* page = UIGame::Instance())
        if (engine::GameObject* button = page->DaGongRen()) button->SetActive(false);
    HideWSRVPanel(false);
    isBusy = false;
    InvokeOnRewardGranted();
    Activate();
}

// isActive is set only after the dock is found, so a call without a dock changes nothing and
// leaves the offer as it was.
void WorkersRushBehavior::Activate() {
    if (isActive) return;
    PierBehavior* dock = pier.Get();
    if (!dock) return;
    isActive = true;
    SetTriggerEnabled(false);
    ShowInfo(false);
    // Read once for the whole crew; a change of the setting during a rush shows at the next
    // activation.
    const bool footprints = SettingsController::Level() == SettingsLevel::High;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        WorkerBehavior* worker = workers[i].Get();
        if (!worker || i >= workerTypes.size()) continue;
        GameplayLayerBehavior* layer = dock->GetWorkersGamplayLayer(static_cast<std::int32_t>(workerTypes[i]));
        worker->Init(layer);
        // OnWorkerArrived looks for this state to tell who is still out, so it must be set for
        // each worker sent to work.
        worker->SetState(WorkerState::Working);
        worker->PlayUpgradeParticle();
        worker->Activate();
        if (footprints) worker->ActivateStepParticle();
        else worker->DisableStepParticle();
    }
    dock->OnWorkersRushActivated();
    if (engine::GameObject* timer = timerCanvas.Get()) timer->SetActive(true);
    timerRoutine = StartRoutine(Timer());
}

// Counts down by measured time, not by frames, so the length holds at any frame rate. At 60 frames
// a second one step is about 0.117 seconds: 60 becomes 59.88 and the label shows 59. The last step
// may overshoot; truncating toward zero still shows 0 while the overshoot is under a second.
engine::Routine WorkersRushBehavior::Timer() {
    double remaining = effectDuration;
    while (remaining > 0.0) {
        // Real time: a slowed or paused game does not stretch the rush.
        const double from = engine::Time::UnscaledTime();
        co_await engine::Wait::Frames(TIMER_FRAMES);
        remaining -= engine::Time::UnscaledTime() - from;
        if (engine::Text* label = timerText.Get())
            label->SetText(fmt::format("{}{}{}", TIMER_PREFIX, static_cast<long long>(std::trunc(remaining)),
                                       TIMER_SUFFIX));
    }
    co_await engine::Wait::NextFrame();
    StopWorkersRush();
}

// Ends the timed part only. isActive stays true and the trigger stays off until OnWorkerArrived
// finds the crew back.
void WorkersRushBehavior::StopWorkersRush() {
    if (engine::GameObject* timer = timerCanvas.Get()) timer->SetActive(false);
    // The callbacks run when the workers arrive, by which time the rush or a worker may be gone,
    // so both are held as Refs and checked.
    engine::Ref<WorkersRushBehavior> self(this);
    for (std::size_t i = 0; i < workers.size(); ++i) {
        WorkerBehavior* worker = workers[i].Get();
        engine::Transform* place = i < workersPositions.size() ? workersPositions[i].Get() : nullptr;
        if (!worker || !place) continue;
        engine::Ref<WorkerBehavior> parked(worker);
        worker->MoveToPositionAndSetIdleState(place->Position(), [self, parked] {
            // Parked until the next rush, out of the crowd: a stopped agent is pushed aside by
            // those still walking back, and one pushed onto a neighbour's place keeps that
            // neighbour from ever arriving.
            if (WorkerBehavior* w = parked.Get())
                if (engine::NavMeshAgent* agent = w->Agent()) agent->SetEnabled(false);
            if (WorkersRushBehavior* rush = self.Get()) rush->OnWorkerArrived();
        });
    }
    // The dock and the main screen are told at once, while the workers are still walking.
    if (PierBehavior* dock = pier.Get()) dock->OnWokersRushStoped();
    if (UIGame* page = UIGame::Instance()) page->TimeEndBack();
    // Nobody to walk back: the offer is there again at once.
    if (Workers().empty()) OnWorkerArrived();
}

// Runs on each arrival, but only the last one gets past the loop: with three workers the first two
// calls return and the third reopens the offer. This needs an arrived worker to have left the
// Working state before its callback runs.
void WorkersRushBehavior::OnWorkerArrived() {
    for (WorkerBehavior* worker : Workers())
        if (worker->State() == WorkerState::Working) return;
    isActive = false;
    SetTriggerEnabled(true);
    ShowInfo(true);
    for (std::size_t i = 0; i < workers.size(); ++i) {
        WorkerBehavior* worker = workers[i].Get();
        if (!worker) continue;
        // A walk can end a little off the place and facing any way, so position and rotation are
        // set again before the dance.
        PlaceAndDance(i, *worker);
        worker->DisableStepParticle();
        SetTrigger(*worker, DANCING_TRIGGER);
    }
}

// Does not ask whether a rush is on, so idle dock workers get the new resource too. The resource
// type is set on each dock worker, while the refill is skipped for those carrying fillets.
void WorkersRushBehavior::OnResourceUpdate(const ResourceData* newResource) {
    if (!newResource) return;
    for (WorkerBehavior* worker : Workers()) {
        if (!WorkersManager::IsDockWorker(worker->Type())) continue;
        worker->SetInResource(newResource->Type());
        // A worker with fillets keeps them: they are no dock's fish.
        const EntityStorageBehavior* stack = worker->Storage();
        if (!stack || stack->CountType(ResourceType::Fish_Fillet) == 0) worker->RefillStorageWithNewResource();
    }
}

}  // namespace Brightwell::HarborFalcon
