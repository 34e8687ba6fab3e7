/*
 * Turns trigger contacts into one routine per visitor and keeps those routines in a map by
 * instance id. OnTriggerEnter finds the visitor's stack by layer, runs the checks and hands over
 * to StartVisit; leaving, being disabled or entering again ends in StopVisit. The routine itself
 * comes from the derived class, which paces it with the Beat helpers and hands items over through
 * Deliver. Awake has to run first, since the layers and the trigger are unset until then.
 */
#include "game/economy/ResourceExtractorBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "framework/core/Collaborator.h"
#include "game/economy/IEconomyPlayer.h"

namespace Brightwell::HarborFalcon {

using engine::GameObject;
using engine::Vector3;

// --- Creation and state -----------------------------------------------------------------------

void ResourceExtractorBehavior::Awake() {
    playerLayer = engine::Layers::NameToLayer("Player");
    workerLayer = engine::Layers::NameToLayer("Worker");
    trigger = GetGameObject()->GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = trigger.Get()) triggerSize = box->size;
    else engine::Log::ErrorF("[Transfer Zone]: '{}' has no box trigger; nobody can enter it.", GetGameObject()->Name());
    routines.clear();
    isAvailable = true;
}

// A missing source counts as empty here and as full in IsFull, so by these checks such a zone
// neither gives nor takes.
bool ResourceExtractorBehavior::IsEmpty() {
    AbstractStorage* source = sourceStorage.Get();
    return !source || source->IsEmpty();
}

bool ResourceExtractorBehavior::IsFull() {
    const AbstractStorage* source = sourceStorage.Get();
    return !source || source->IsFull();
}

void ResourceExtractorBehavior::Clear() {
    for (auto& [id, visit] : routines)
        if (visit.routine.IsRunning()) StopRoutine(visit.routine);
}

// --- Visitors ---------------------------------------------------------------------------------

void ResourceExtractorBehavior::OnTriggerEnter(engine::Collider* other) {
    GameObject* g = other ? other->GetGameObject() : nullptr;
    if (!g) return;
    EntityStorageBehavior* stack = nullptr;
    bool isWorker = false;
    const int layer = g->Layer();
    // While a layer index is negative its branch is skipped, and the visitor is tried as the next
    // kind.
    if (playerLayer >= 0 && layer == playerLayer) {
        // The stack comes from the registered player, not from the object that touched the
        // trigger; the visit is still keyed by that object.
        const IEconomyPlayer* player = Collaborator<IEconomyPlayer>::Get();
        stack = player ? player->Storage() : nullptr;
    } else if (workerLayer >= 0 && layer == workerLayer) {
        const IWorkerCarrier* worker = g->GetComponent<IWorkerCarrier>();
        if (!worker) return;
        stack = worker->Storage();
        if (!stack) return;
        isWorker = true;
        // The worker is noted before the remaining checks. A stack that cannot trade takes it off
        // the list again, while a ban or a failed resource check leaves it listed without a
        // routine.
        if (IsEntitySupported(stack->EntityType(), supportedEntities)) AddWorkerInside(g);
    } else {
        const ICustomerCarrier* customer = g->GetComponent<ICustomerCarrier>();
        if (!customer) return;
        stack = customer->Storage();
    }
    if (!stack) return;

    // Returning here leaves a routine already running for this visitor alone. From StopVisit on
    // the old routine is gone, even if a later check refuses the new visit.
    if (!IsStorageAvailable(stack)) {
        if (isWorker) RemoveWorkerInside(g);
        return;
    }
    StopVisit(g);
    if (!IsEntitySupported(stack->EntityType(), supportedEntities)) return;
    if (IsBanned(g)) return;
    if (IsRequiredResourceCheckPassed(stack)) StartVisit(g, stack);
}

void ResourceExtractorBehavior::OnTriggerExit(engine::Collider* other) {
    GameObject* g = other ? other->GetGameObject() : nullptr;
    if (!g) return;
    StopVisit(g);
    if (g->GetComponent<IWorkerCarrier>()) RemoveWorkerInside(g);
}

void ResourceExtractorBehavior::StartVisit(GameObject* visitor, EntityStorageBehavior* stack) {
    // Entries of visitors that no longer exist go when the map is touched anyway.
    std::erase_if(routines, [](const auto& entry) { return !entry.second.visitor; });
    // The routine's first step runs inside StartRoutine and may already end it; remember the
    // visit first so that a step that looks the visitor up finds it.
    routines[visitor->InstanceId()] = Visit{visitor, {}};
    // A StopVisit made during this call finds only an empty handle, so it can erase the entry but
    // not stop the routine. The missing entry is what tells the code below to do so.
    engine::RoutineHandle handle = StartRoutine(WithdrawCoroutine(stack));
    // A listener of that step may have touched the map: look the entry up again. One that
    // ended the visit meant the routine to stop with it.
    auto it = routines.find(visitor->InstanceId());
    // The handle of a routine that has already ended is kept too: RoutineCount still counts the
    // entry while IsServing reports false.
    if (it != routines.end()) it->second.routine = std::move(handle);
    else if (handle.IsRunning()) StopRoutine(handle);
}

void ResourceExtractorBehavior::StopVisit(const GameObject* visitor) {
    if (!visitor) return;
    auto it = routines.find(visitor->InstanceId());
    if (it == routines.end()) return;
    // The handle is moved out before erase destroys the entry, and the routine is stopped last,
    // when the map no longer lists the visitor.
    engine::RoutineHandle routine = std::move(it->second.routine);
    routines.erase(it);
    if (routine.IsRunning()) StopRoutine(routine);
}

bool ResourceExtractorBehavior::IsServing(const GameObject* visitor) const {
    if (!visitor) return false;
    auto it = routines.find(visitor->InstanceId());
    return it != routines.end() && it->second.routine.IsRunning();
}

void ResourceExtractorBehavior::AddCustomer(ICustomerCarrier* customer) {
    if (!customer) return;
    GameObject* g = customer->CarrierObject();
    // The old visit ends even when the customer turns out to have no stack; then no new one
    // begins.
    StopVisit(g);
    if (EntityStorageBehavior* stack = customer->Storage()) StartVisit(g, stack);
}

void ResourceExtractorBehavior::OnWorkerDisabled(IWorkerCarrier* worker) {
    if (!worker) return;
    const GameObject* g = worker->CarrierObject();
    if (!Contains(workersInside, g)) return;
    RemoveWorkerInside(g);
    StopVisit(g);
}

void ResourceExtractorBehavior::OnCustomerDisabled(ICustomerCarrier* customer) {
    if (customer) StopVisit(customer->CarrierObject());
}

bool ResourceExtractorBehavior::OccupiedBy(const IWorkerCarrier* worker) const {
    return worker && Contains(workersInside, worker->CarrierObject());
}

bool ResourceExtractorBehavior::Contains(const std::vector<engine::Ref<GameObject>>& list, const GameObject* object) {
    // Null is refused first: a reference whose object is gone also yields null and would otherwise
    // match it.
    return object && std::any_of(list.begin(), list.end(), [object](const auto& r) { return r.Get() == object; });
}

void ResourceExtractorBehavior::AddWorkerInside(GameObject* object) {
    std::erase_if(workersInside, [](const auto& r) { return !r; });
    // One entry per worker: entering twice without leaving must not leave a stale one behind.
    if (!Contains(workersInside, object)) workersInside.emplace_back(object);
}

void ResourceExtractorBehavior::RemoveWorkerInside(const GameObject* object) {
    std::erase_if(workersInside, [object](const auto& r) { return !r || r.Get() == object; });
}

// Bans are looked at only in OnTriggerEnter, so a new ban does not end a running visit, and
// AddCustomer passes it by.
void ResourceExtractorBehavior::AddBannedObject(GameObject* object) {
    if (object) bannedObjects.emplace_back(object);
}

void ResourceExtractorBehavior::RemoveBannedObject(GameObject* object) {
    auto it =
        std::find_if(bannedObjects.begin(), bannedObjects.end(), [object](const auto& r) { return r.Get() == object; });
    // Only the first match goes: after two adds of the same object IsBanned stays true until a
    // second removal.
    if (it != bannedObjects.end()) bannedObjects.erase(it);
}

bool ResourceExtractorBehavior::IsBanned(const GameObject* object) const { return Contains(bannedObjects, object); }

void ResourceExtractorBehavior::InvokeOnExtracted(ResourceBehavior* item) {
    if (OnResourceExtracted) OnResourceExtracted(item);
}

void ResourceExtractorBehavior::PrintDebugData() const {
    engine::Log::InfoF("[Transfer Zone]: routines: {}", routines.size());
    engine::Log::InfoF("[Transfer Zone]: workers inside: {}", workersInside.size());
}

// --- Geometry ---------------------------------------------------------------------------------

bool ResourceExtractorBehavior::IsPointInside(Vector3 point) const {
    const engine::BoxCollider* box = trigger.Get();
    if (!box) return false;
    const Vector3 p = GetTransform()->Position();
    // Reads the live box size, not triggerSize. A box 4 wide at x = 10 covers 8 to 12.
    const Vector3 half = box->size * 0.5f;
    return point.x >= p.x - half.x && point.x <= p.x + half.x && point.z >= p.z - half.z && point.z <= p.z + half.z;
}

Vector3 ResourceExtractorBehavior::GetRandomPosition() const {
    Vector3 center = GetTransform()->Position();
    Vector3 size;
    if (overrideDropZone) {
        // The offset is added along the world axes without rotation, and its y shifts the height
        // of the returned point.
        center += dropZoneCenter;
        size = dropZoneSize;
    } else if (const engine::BoxCollider* box = trigger.Get()) {
        size = box->size;
    }
    const float rx = engine::Random::Range(-size.x / 2, size.x / 2);
    const float rz = engine::Random::Range(-size.z / 2, size.z / 2);
    return center + Vector3{rx, 0, rz};
}

// Changes the live box only; triggerSize keeps what Awake or SetTriggerSize put there.
void ResourceExtractorBehavior::ConfigureColliderSize(Vector3 size, Vector3 center) {
    engine::BoxCollider* box = trigger.Get();
    if (!box) return;
    box->size = size;
    box->center = center;
}

// --- The rhythm -------------------------------------------------------------------------------

ResourceExtractorBehavior::Beat ResourceExtractorBehavior::StartBeat() {
    Beat beat;
    beat.due = engine::Time::TimeAsDouble();
    return beat;
}

engine::Wait ResourceExtractorBehavior::Tick(Beat& beat) {
    // With a beat due at 10.00 and depth 0, the next tick is due at 10.20. If a frame notices it
    // at 10.21 and the depth is now 1, the due time becomes 10.36 and the wait 0.15 instead of
    // 0.16, which absorbs the late frame.
    beat.due += waitList[static_cast<size_t>(std::clamp(beat.waitDepth, 0, kWaitCount - 1))];
    const double now = engine::Time::TimeAsDouble();
    // Already past (a frame longer than the wait): go on from now instead of catching up.
    if (beat.due < now) beat.due = now;
    return engine::Wait::Seconds(beat.due - now);
}

// Reads hasSpend without resetting it, so the routine has to set it afresh for each tick. Eight
// moves in a row take the depth from 0 to 8, where the 0.03 second wait repeats.
void ResourceExtractorBehavior::AfterTick(Beat& beat) {
    if (!beat.hasSpend) {
        beat.waitDepth = 0;
        return;
    }
    if (beat.waitDepth < kWaitCount - 1) ++beat.waitDepth;
}

// Without this, a due time left behind during the lock would make the next wait too short or zero.
void ResourceExtractorBehavior::Resync(Beat& beat) { beat.due = engine::Time::TimeAsDouble(); }

bool ResourceExtractorBehavior::Deliver(ResourceBehavior* item, AbstractStorage* to, AbstractStorage* from) {
    if (!item) return false;
    const bool flies = to && (to->IsVisible() || item->IsVisible());
    const bool stored = to && (flies ? to->Store(item) : to->StoreInstant(item));
    if (stored) return true;
    // When a real item is refused, it has been put back or pooled by the time false is returned,
    // so the caller must not place it again.
    if (!from || !from->StoreInstant(item)) item->ReturnToPool();
    return false;
}

}  // namespace Brightwell::HarborFalcon
