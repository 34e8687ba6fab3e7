/*
 * Keeps the crew of one location in step with its workers upgrade. Init looks the upgrade up,
 * subscribes to its purchases and spawns the current stage's list from the worker pools. A
 * purchase then reaches one of two handlers: hiring turns waiting workers into working ones, and
 * the vehicle upgrade records the old crew, disables it and spawns the new one in its place. Both
 * end in AfterPurchase. The roster in workers is the shared state: the forwarding methods walk it
 * and skip references that have gone null.
 */
#include "game/characters/WorkersManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/characters/IWorkerUpgradeText.h"
#include "game/characters/WorkerKinds.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon {

namespace {

// Tells whether a stage still has somebody to hire, which decides the handler the next purchase
// gets.
bool HasIdleType(const std::vector<WorkerType>& list) {
    return std::any_of(list.begin(), list.end(), [](WorkerType t) { return WorkerTypes::IsIdle(t); });
}

// Every distinct worker pool name, in the order of the types.
std::vector<std::string_view> PoolNames() {
    std::vector<std::string_view> names;
    for (std::int32_t v = 0; v < kWorkerTypeCount; ++v) {
        const std::string_view name = WorkerTypes::PoolName(static_cast<WorkerType>(v));
        // Several types share a pool, so the 17 types give 10 names. Without the search a shared
        // pool would be handled twice.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

template <class F>
void ForEachPool(F&& f) {
    // Names without a registered pool are passed over silently.
    for (std::string_view name : PoolNames())
        if (Pool* pool = PoolManager::GetPoolByName(name)) f(*pool);
}
}  // namespace

void WorkersManager::ResetState() {
    OnWorkerUpgraded.Clear();
    Collaborator<IWorkerUpgradeText>::Register(nullptr);
}

namespace {
// The constant exists for its initializer, which hooks ResetState into the process-wide reset when
// the program starts.
const bool kStateRegistered =
    engine::ProcessState::Register("WorkersManager", &WorkersManager::ResetState, engine::ProcessState::Services);
}  // namespace

Pool* WorkersManager::WorkerPool(WorkerType type) {
    const std::string_view name = WorkerTypes::PoolName(type);
    // A type outside the enumeration has an empty pool name and gives null without asking the pool
    // registry.
    return name.empty() ? nullptr : PoolManager::GetPoolByName(name);
}

GameplayLayerBehavior* WorkersManager::GameplayLayer() const { return gameplayLayer.Get(); }

void WorkersManager::OnDestroy() { Unsubscribe(); }

// --- Subscription -----------------------------------------------------------------------------

void WorkersManager::Subscribe(bool hiring) {
    // Dropping the old handler first keeps at most one subscribed, so calling this again switches
    // the mode instead of adding a second reaction to each purchase.
    Unsubscribe();
    handlerIsHiring = hiring;
    if (!workersUpgrade) return;
    workersUpgradeLife = UpgradesController::LifeOf(workersUpgrade);
    // The handler captures a Ref and checks it, so a purchase arriving after the manager is gone
    // does nothing.
    engine::Ref<WorkersManager> self(this);
    upgradedHandle = workersUpgrade->OnUpgraded.Add([self, hiring] {
        WorkersManager* manager = self.Get();
        if (!manager) return;
        if (hiring) manager->OnHiring();
        else manager->OnVehicleUpgrade();
    });
}

void WorkersManager::Unsubscribe() {
    // The weak pointer guards the upgrade's lifetime: if it is already destroyed there is nothing
    // to remove, and workersUpgrade is not touched. A handle of 0 means not subscribed.
    if (auto upgrade = workersUpgradeLife.lock(); upgrade && upgradedHandle) upgrade->OnUpgraded.Remove(upgradedHandle);
    upgradedHandle = 0;
    workersUpgradeLife.reset();
}

const PierWorkersCase* WorkersManager::CurrentStage() const {
    return workersUpgrade ? workersUpgrade->GetCurrentStage() : nullptr;
}

// --- Spawning ---------------------------------------------------------------------------------

engine::Transform* WorkersManager::PointAt(const std::vector<engine::Ref<engine::Transform>>& points, size_t index,
                                           const char* listName) const {
    // An index past the end and an empty reference are treated alike: logged, then null, and the
    // caller skips that worker.
    engine::Transform* point = index < points.size() ? points[index].Get() : nullptr;
    if (!point) engine::Log::ErrorF("[Workers]: {} has no {} entry {}", GetGameObject()->Name(), listName, index);
    return point;
}

WorkerBehavior* WorkersManager::TakeWorker(WorkerType type) {
    // SpawnWorker only fetches from the pool. Roster members also need the location's resource and
    // layer, so both must be set on the manager before this runs.
    WorkerBehavior* worker = SpawnWorker(type);
    if (!worker) return nullptr;
    worker->SetInResource(inResource);
    worker->Init(gameplayLayer.Get());
    return worker;
}

void WorkersManager::SpawnList(const std::vector<WorkerType>& list, const std::vector<WorkerData>* records) {
    const PierWorkersCase* stage = CurrentStage();
    const engine::Vector3 textOffset = stage ? stage->upgradeTextOffset : engine::Vector3{};
    // Two counters run here: i is the place in the list, k counts only the working entries. For
    // IdleDock, SimpleDock, SimpleDock the idle worker stands at workerSpawnerPoints[0], and the
    // other two take activeWorkersSpawnPoints[0] and [1].
    size_t k = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const WorkerType t = list[i];
        if (WorkerTypes::IsIdle(t)) {
            engine::Transform* point = PointAt(workerSpawnerPoints, i, "workerSpawnerPoints");
            if (!point) continue;
            WorkerBehavior* worker = TakeWorker(t);
            if (!worker) continue;
            // A waiting worker hangs under the manager until OnHiring detaches it.
            worker->GetTransform()->SetParent(GetTransform());
            worker->IdleSpawn(point);
            workers.emplace_back(worker);
            continue;
        }
        // Advanced before anything can fail, so a worker that cannot be spawned does not shift the
        // points of those after it.
        const size_t pointIndex = k++;
        // Records are matched by list index i, not by k. With 2 records and 3 vehicles, the third
        // has no record and appears at activeWorkersSpawnPoints[2].
        const WorkerData* record = records && i < records->size() ? &(*records)[i] : nullptr;
        engine::Transform* point = nullptr;
        if (!record) {
            point = PointAt(activeWorkersSpawnPoints, pointIndex, "activeWorkersSpawnPoints");
            if (!point) continue;
        }
        WorkerBehavior* worker = TakeWorker(t);
        if (!worker) continue;
        // Tests records, not record: during a vehicle upgrade even a worker without a record of
        // its own takes the other branch and spawns with its agent off.
        if (!records) {
            worker->Spawn(point->Position(), true);
        } else {
            // The new vehicle takes the old worker's place and load; it starts when the camera lets go.
            worker->Spawn(record ? record->position : point->Position(), false);
            worker->PlayUpgradeParticle();
            worker->GetTransform()->SetRotation(record ? record->rotation : engine::Quaternion::Identity());
            if (IWorkerUpgradeText* text = Collaborator<IWorkerUpgradeText>::Get())
                text->SpawnWorkerUpgradeText(worker->GetTransform()->Position() + textOffset);
            if (record && record->pileCount > 0) {
                worker->SetInResource(inResource);
                worker->FillStorage(record->pileCount);
            }
        }
        workers.emplace_back(worker);
    }
}

void WorkersManager::Init(GameplayLayerBehavior* layer) {
    // Set before SpawnList, because TakeWorker hands the layer to each worker.
    gameplayLayer = layer;
    workersUpgrade = UpgradesController::GetUpgrade<PierWorkersUpdate>(upgradeType);
    const PierWorkersCase* stage = CurrentStage();
    if (!stage) {
        engine::Log::ErrorF("[Workers]: {} has no workers upgrade stages for {}", GetGameObject()->Name(),
                            engine::EnumToString(upgradeType));
        Unsubscribe();
        return;
    }
    // A second spawn would leave the first crew standing about.
    if (!workers.empty()) {
        for (const auto& ref : workers)
            if (WorkerBehavior* w = ref.Get()) w->Disable();
        workers.clear();
    }
    const std::vector<WorkerType> list = stage->workers;
    // A stage without idle entries goes straight to the vehicle handler.
    Subscribe(HasIdleType(list));
    SpawnList(list, nullptr);
}

WorkerBehavior* WorkersManager::SpawnWorker(WorkerType type) {
    Pool* pool = WorkerPool(type);
    if (!pool) {
        engine::Log::ErrorF("[Workers]: There is no \"{}\" pool for the worker type {}", WorkerTypes::PoolName(type),
                            engine::EnumToString(type));
        return nullptr;
    }
    engine::GameObject* spawned = pool->GetPooledObject(true);
    if (!spawned) return nullptr;
    WorkerBehavior* worker = spawned->GetComponent<WorkerBehavior>();
    if (!worker) {
        engine::Log::ErrorF("[Workers]: The \"{}\" pool's object has no worker", WorkerTypes::PoolName(type));
        // The object came out of the pool active, so it is switched off again; worker is null and
        // that is what the caller gets.
        spawned->SetActive(false);
    }
    return worker;
}

// --- Purchases --------------------------------------------------------------------------------

void WorkersManager::OnHiring() {
    // Rebuilds the roster in the order of the stage's list. Each entry first looks for a worker
    // already doing that job, then for a waiting one. Say a working and an idle SimpleDock meet
    // the list SimpleDock, SimpleDock: the first entry keeps the working one, the second finds no
    // other at work, takes the idle one and starts it.
    const PierWorkersCase* stage = CurrentStage();
    if (!stage) return;
    const std::vector<WorkerType> list = stage->workers;
    if (!HasIdleType(list)) Subscribe(false);  // the next purchase brings the vehicles

    std::vector<engine::Ref<WorkerBehavior>> roster;
    auto take = [this](auto&& match) -> WorkerBehavior* {
        for (auto it = workers.begin(); it != workers.end(); ++it) {
            WorkerBehavior* w = it->Get();
            if (!w || !match(*w)) continue;
            // Taking a worker out of the old roster keeps one worker from filling two entries.
            // Returning at once matters too, as erase invalidates the iterator.
            workers.erase(it);
            return w;
        }
        return nullptr;
    };
    for (WorkerType t : list) {
        const bool walking = WorkerTypes::IsWalking(t);
        WorkerBehavior* found = take([&](const WorkerBehavior& w) {
            // An idle worker has the walking type of its group, so type alone would pass it off as
            // already working and it would never be started. Vehicles need no such check.
            return w.Type() == t && (!walking || w.State() == WorkerState::Working);
        });
        if (!found) {
            found = take([&](const WorkerBehavior& w) {
                if (w.State() != WorkerState::Idle) return false;
                if (t == WorkerType::SimplePizzaWaiter) return true;
                return w.Type() == WorkerType::SimpleDock || w.Type() == WorkerType::SimpleMarket ||
                       w.Type() == WorkerType::SimpleWaiter;
            });
            // Only a walking entry starts the worker it found; for an idle entry the worker goes
            // on waiting.
            if (found && walking) {
                found->SetState(WorkerState::Working);
                found->PlayUpgradeParticle();
                found->Activate();
                // Undoes the parenting from SpawnList, so the worker no longer moves with the
                // manager.
                found->GetTransform()->SetParent(nullptr);
            }
        }
        if (found) roster.emplace_back(found);
    }
    // Whoever was not taken stays in the scene but leaves the roster.
    workers = std::move(roster);
    AfterPurchase();
}

void WorkersManager::AfterPurchase() {
    // Freshly spawned vehicles have not had the boost yet, so the stored factor is applied again.
    // Listeners are told last and see the finished crew.
    ApplySpeedBoost(speedBoostValue);
    if (workersUpgrade) OnWorkerUpgraded(*workersUpgrade);
}

void WorkersManager::OnVehicleUpgrade() {
    // The first working worker gives the camera its target. With nobody working, the crew is not
    // replaced.
    WorkerBehavior* first = GetWorker();
    if (!first) return;
    StopWorkers();
    engine::Ref<WorkersManager> self(this);
    // The crew stands still while the camera is on it: one callback swaps the workers, the later
    // one sets the new crew moving. Both hold a Ref, since the manager may be gone by then.
    TutorialCamera::Focus(
        first->GetTransform()->Position() + FOCUS_OFFSET, FOCUS_FREEZE_TIME, {},
        [self] {
            if (WorkersManager* m = self.Get()) m->Respawn();
        },
        {},
        [self] {
            if (WorkersManager* m = self.Get()) m->StartWorkers();
        },
        true);
}

void WorkersManager::Respawn() {
    std::vector<WorkerData> records;
    for (const auto& ref : workers) {
        WorkerBehavior* w = ref.Get();
        if (!w) continue;
        const engine::Transform* t = w->GetTransform();
        // Place and load are read before Disable gives the worker up. Null references add no
        // record, so the records are packed in roster order.
        records.push_back({t->Position(), t->Rotation(), w->PileCount()});
        w->Disable();
    }
    workers.clear();
    const PierWorkersCase* stage = CurrentStage();
    // The old roster is cleared by now, so SpawnList fills it with the new crew alone.
    if (stage) SpawnList(stage->workers, &records);
    if (AudioController::Instance()) AudioController::PlaySound(AudioController::Sounds().buildingUpgrade);
    // Only 0 is changed, to 1; other dock numbers stay.
    if (GameplayLayerBehavior* layer = gameplayLayer.Get(); layer && layer->DockNumber() == 0) layer->SetDockNumber(1);
    AfterPurchase();
}

// --- Forwarding -------------------------------------------------------------------------------

void WorkersManager::UpdateResource(ResourceType resource) {
    // Remembered for workers spawned later, which get it in TakeWorker.
    inResource = resource;
    for (const auto& ref : workers) {
        WorkerBehavior* w = ref.Get();
        if (!w) continue;
        w->SetInResource(resource);
        // Fillets are the food place's own product: they stay what they are.
        const EntityStorageBehavior* stack = w->Storage();
        if (stack && stack->CurrentResourceType() != ResourceType::Fish_Fillet) w->RefillStorageWithNewResource();
    }
}

void WorkersManager::SetWorkersRequiredProduct(ResourceType resource) {
    // Reaches only the workers now in the roster that have a storage; the value is not kept for
    // later ones.
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get(); w && w->Storage()) w->Storage()->SetRequiredResource(resource);
}

void WorkersManager::ShowModel(WorkerBehavior& worker) {
    engine::Animator* anim = worker.GetAnimator();
    if (!anim) return;
    // Works on the animator's object, not on the worker itself, which stays active while its model
    // is hidden.
    engine::GameObject* model = anim->GetGameObject();
    model->SetActive(true);
    engine::Transform* t = model->GetTransform();
    t->SetLocalScale(engine::Vector3::Zero());
    TweenExtensions::DOScale(t, 1.0f, engine::Random::Range(SHOW_TIME_MIN, SHOW_TIME_MAX))
        ->SetEasing(Ease::Type::SineOut);
}

void WorkersManager::OnWorkerUpgradeActivated() {
    for (const auto& ref : workers) {
        WorkerBehavior* w = ref.Get();
        if (!w || w->State() != WorkerState::Idle) continue;
        ShowModel(*w);
        // One worker is shown per activation, the first waiting one in roster order.
        return;
    }
}

void WorkersManager::OnWorkerUpgradeDisabled() {
    for (const auto& ref : workers) {
        WorkerBehavior* w = ref.Get();
        if (!w || w->State() != WorkerState::Idle) continue;
        // Hides the model only. The worker stays Idle and in the roster, so a later purchase can
        // still hire it.
        if (engine::Animator* anim = w->GetAnimator()) anim->GetGameObject()->SetActive(false);
    }
}

void WorkersManager::ApplySpeedBoost(float factor) {
    // Kept so that AfterPurchase can give the same factor to a changed crew.
    speedBoostValue = factor;
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get()) w->ApplySpeedBoost(factor);
}

void WorkersManager::StartCoffeeEffect() {
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get()) w->StartCoffeeEffect();
}

void WorkersManager::CompleteCoffeeEffect() {
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get()) w->CompleteCoffeeEffect();
}

void WorkersManager::StopWorkers() {
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get()) w->StopNavMeshAgent();
}

void WorkersManager::StartWorkers() {
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get()) w->StartNavMeshAgent();
}

WorkerBehavior* WorkersManager::GetWorker() const {
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get(); w && w->State() == WorkerState::Working) return w;
    return nullptr;
}

int WorkersManager::GetWorkersAmount() const {
    // Waiting workers do not count: one working and two idle give 1.
    return static_cast<int>(std::count_if(workers.begin(), workers.end(), [](const engine::Ref<WorkerBehavior>& ref) {
        const WorkerBehavior* w = ref.Get();
        return w && w->State() == WorkerState::Working;
    }));
}

// --- Teardown ---------------------------------------------------------------------------------

void WorkersManager::Clear() {
    for (const auto& ref : workers) {
        WorkerBehavior* w = ref.Get();
        if (!w) continue;
        // Waiting workers are still children of this manager, so they are moved to the pool
        // container before being disabled.
        w->GetTransform()->SetParent(PoolManager::ObjectsContainerTransform());
        w->Disable();
    }
    workers.clear();
    Unsubscribe();
    // Also brings back workers outside the roster, such as those handed out by SpawnWorker or left
    // over by OnHiring.
    ForEachPool([](Pool& pool) { pool.ReturnToPoolEverything(false); });
}

void WorkersManager::ClearPools() {
    // Leaves the roster and the subscription alone; Clear is what empties those.
    ForEachPool([](Pool& pool) { pool.Clear(); });
}

// --- Authored bindings ------------------------------------------------------------------------

void WorkersManager::PlayWaveAnimation() {
    // Counts walking workers only. For a trolley followed by two walkers, the walkers get 0 and 1,
    // so a vehicle does not use up the first wave.
    std::int32_t index = 0;
    for (const auto& ref : workers) {
        auto* simple = dynamic_cast<SimpleWorkerBehavior*>(ref.Get());
        if (!simple) continue;
        simple->Wave(index++);
    }
}

void WorkersManager::PlayWorkersSpawnAnimation() {
    for (const auto& ref : workers) {
        WorkerBehavior* w = ref.Get();
        if (!w) continue;
        engine::Transform* t = w->GetTransform();
        t->SetLocalScale(engine::Vector3::Zero());
        // Scales the whole worker, where ShowModel scales only its model. Each worker draws its
        // own time between 0.4 and 0.55, so the crew does not grow in lockstep.
        TweenExtensions::DOScale(t, 1.0f, engine::Random::Range(SHOW_TIME_MIN, SHOW_TIME_MAX))
            ->SetEasing(Ease::Type::SineOut);
    }
}

void WorkersManager::DisableWorkers() {
    // The workers stay in the roster and are not returned to their pools, unlike in Clear.
    for (const auto& ref : workers)
        if (WorkerBehavior* w = ref.Get()) w->GetGameObject()->SetActive(false);
}

}  // namespace Brightwell::HarborFalcon
