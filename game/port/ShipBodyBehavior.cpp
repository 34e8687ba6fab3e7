/*
 * Tracks who is aboard a moored hull, drives its gangway and mounts its parts. Trigger events
 * maintain insideList, and the exit that clears it over an empty hold calls the owning ship's
 * DepartPier, so SetShip must come before any boarding counts. On return the deck's sources go on,
 * the bridge drops, and BridgeDropped requests a mesh rebuild whose callback completes the mooring
 * on the ship. The number of installed parts doubles as the index of the next free slot, which
 * placement, trials and the camera target share.
 */
#include "game/port/ShipBodyBehavior.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/WorkerBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/ShipAnimationHandler.h"
#include "game/port/ShipBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void ShipBodyBehavior::Discard(engine::GameObject* object) {
    if (!object) return;
    object->GetTransform()->SetParent(nullptr);
    // Destruction waits for the end of the frame, so the object is switched off to stay inactive
    // until then.
    object->SetActive(false);
    if (engine::World* world = object->GetWorld()) world->Destroy(object);
}

ShipBehavior* ShipBodyBehavior::Ship() const { return ship.Get(); }
void ShipBodyBehavior::SetShip(ShipBehavior* owner) { ship = owner; }

void ShipBodyBehavior::Awake() {
    engine::Animator* animator = shipAnimator.Get();
    if (!animator) return;
    shipAnimationHandler = animator->GetGameObject()->GetComponent<ShipAnimationHandler>();
    if (ShipAnimationHandler* relay = shipAnimationHandler.Get()) relay->Initialise(this);
    else
        engine::Log::WarningF("[Ship]: '{}' has no bridge event relay; it never reports a dropped bridge",
                              GetGameObject()->Name());
}

// --- Boarding --------------------------------------------------------------------------------

bool ShipBodyBehavior::Aboard(const std::vector<engine::Ref<engine::GameObject>>& list,
                              const engine::GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& ref) { return ref.Get() == object; });
}

void ShipBodyBehavior::OnTriggerEnter(engine::Collider* other) {
    ShipBehavior* owner = ship.Get();
    if (!other || !owner || !owner->IsAvailable()) return;
    // Entries are not checked for duplicates: an object that enters through two colliders is
    // listed twice and needs two exits.
    insideList.emplace_back(other->GetGameObject());
}

void ShipBodyBehavior::OnTriggerExit(engine::Collider* other) {
    ShipBehavior* owner = ship.Get();
    // Exits are ignored too while the ship is unavailable, so an entry can outlast its visitor
    // until RemoveWorker or ResetWorkers drops it.
    if (!other || !owner || !owner->IsAvailable()) return;
    const engine::GameObject* leaving = other->GetGameObject();
    auto it =
        std::find_if(insideList.begin(), insideList.end(), [leaving](const auto& ref) { return ref.Get() == leaving; });
    // Someone who was never listed, such as a visitor who entered while the ship was unavailable,
    // cannot trigger a departure by leaving.
    if (it == insideList.end()) return;
    insideList.erase(it);
    if (insideList.empty() && owner->IsEmpty()) owner->DepartPier();
}

bool ShipBodyBehavior::IsWarkerInside(const WorkerBehavior* worker) const {
    return worker && Aboard(insideList, worker->GetGameObject());
}

// Erases at most one entry and does not start a departure itself, unlike OnTriggerExit; the result
// lets the caller decide.
bool ShipBodyBehavior::RemoveWorker(const WorkerBehavior* worker) {
    const engine::GameObject* object = worker ? worker->GetGameObject() : nullptr;
    auto it =
        std::find_if(insideList.begin(), insideList.end(), [object](const auto& ref) { return ref.Get() == object; });
    // A null object could match an entry whose reference resolves to null, so it is ruled out
    // before erasing.
    if (object && it != insideList.end()) insideList.erase(it);
    return insideList.empty();
}

// --- Hold and time at sea --------------------------------------------------------------------

std::int32_t ShipBodyBehavior::GetFishCount() const {
    std::int32_t count = fishCount;
    for (const auto& part : parts)
        if (const ShipPartBehavior* p = part.Get()) count += p->FishCount();
    return count;
}

// A hull time of 30 with parts of 5 and 8 gives 17, returned unclamped. A part on trial is not in
// parts and changes nothing here.
float ShipBodyBehavior::GetFishingTime() const {
    float time = fishingTime;
    for (const auto& part : parts)
        if (const ShipPartBehavior* p = part.Get()) time -= p->FishingTime();
    return time;
}

void ShipBodyBehavior::SetNavMeshState(bool on) {
    for (const auto& source : navMeshColliders)
        if (engine::NavMeshSource* s = source.Get()) s->GetGameObject()->SetActive(on);
}

// --- Gangway ---------------------------------------------------------------------------------

void ShipBodyBehavior::DropBridge() {
    if (engine::Animator* animator = shipAnimator.Get()) animator->SetTrigger(DROP_BRIDGE);
}

void ShipBodyBehavior::DepartPier() {
    SetNavMeshState(false);
    if (engine::Animator* animator = shipAnimator.Get()) animator->SetTrigger(RAISE_BRIDGE);
}

void ShipBodyBehavior::ReturnToPier() {
    // The sources go on before the bridge drops, so the rebuild requested by BridgeDropped
    // includes the deck.
    SetNavMeshState(true);
    DropBridge();
}

void ShipBodyBehavior::BridgeReset() {
    engine::Animator* animator = shipAnimator.Get();
    if (!animator) return;
    // A trigger still pending would move the gangway out of the default state again, so both are
    // cleared before Play.
    animator->ResetTrigger(DROP_BRIDGE);
    animator->ResetTrigger(RAISE_BRIDGE);
    animator->Play(DEFAULT_BRIDGE);
}

void ShipBodyBehavior::BridgeDropped() {
    // The callback may run after the ship is gone, so it holds a checked reference to the ship and
    // nothing of this hull.
    engine::Ref<ShipBehavior> owner(ship.Get());
    LevelController::UpdateNavmesh([owner] {
        if (ShipBehavior* s = owner.Get()) s->OnMooringComplete();
    });
}

void ShipBodyBehavior::PlayBridgeParticle() {
    if (engine::ParticleSystem* p = bridgeParticle.Get()) p->Play();
}

void ShipBodyBehavior::PlayUpgradeParticle() {
    if (engine::ParticleSystem* p = spawnParticle.Get()) p->Play();
}

// --- Parts -----------------------------------------------------------------------------------

const ShipPartUpgradePoint* ShipBodyBehavior::NextPoint() const {
    // With two parts installed this is slot 2, the third; past the last slot, or for an unset one,
    // the result is null.
    const size_t index = parts.size();
    return index < upgradePoints.size() ? upgradePoints[index].Get() : nullptr;
}

void ShipBodyBehavior::PlacePart(ShipPartBehavior* part, bool animate) {
    if (!part) return;
    engine::Transform* t = part->GetTransform();
    // Parenting comes first, so the world pose set from the slot is the final one.
    t->SetParent(GetTransform());
    if (const ShipPartUpgradePoint* point = NextPoint()) {
        const engine::Transform* slot = point->PartPosition();
        t->SetPositionAndRotation(slot->Position(), slot->Rotation());
    } else {
        // Authored hulls have a slot per part they can take; without one the part sits on the hull.
        engine::Log::ErrorF("[Ship]: '{}' has no upgrade slot {}", GetGameObject()->Name(), parts.size());
        t->SetLocalPosition(Vector3::Zero());
        t->SetLocalRotation(engine::Quaternion::Identity());
    }
    if (animate) {
        t->SetLocalScale(Vector3::Zero());
        TweenExtensions::DOScale(t, 1.0f, PART_GROW_TIME)->SetEasing(Ease::Type::SineOut);
    } else {
        t->SetLocalScale(Vector3::One());
    }
}

void ShipBodyBehavior::DiscardTrialPart() {
    if (ShipPartBehavior* trial = tempPart.Get()) Discard(trial->GetGameObject());
    tempPart = nullptr;
}

void ShipBodyBehavior::InstallPart(ShipPartBehavior* part, bool animate) {
    if (!part) return;
    // The trial part is destroyed here, so the part passed in must be a different object.
    DiscardTrialPart();
    PlacePart(part, animate);
    // Appending moves NextPoint on, so it follows placement; the other way round the first part
    // would land in slot 1 instead of 0.
    parts.emplace_back(part);
}

void ShipBodyBehavior::TryPart(const ShipPartData&, ShipPartBehavior* part) {
    // Runs before the null check, so passing a null part simply ends the current trial.
    DiscardTrialPart();
    if (!part) return;
    tempPart = part;
    PlacePart(part, true);
}

Vector3 ShipBodyBehavior::GetCameraTarget() const {
    if (const ShipPartUpgradePoint* point = NextPoint()) return point->CameraTargetPosition()->Position();
    return GetTransform()->Position();
}

// --- Unused by the game's own flow ---------------------------------------------------------------

void ShipBodyBehavior::PlayBounceAnimation(std::function<void()> callback) {
    engine::GameObject* graphics = graphicsObject.Get();
    if (!graphics) {
        // With nothing to animate the callback runs at once, so the caller's next step still
        // happens.
        if (callback) callback();
        return;
    }
    engine::Transform* t = graphics->GetTransform();
    t->SetLocalScale(Vector3::Zero());
    TweenExtensions::DOScale(t, 1.0f, PART_GROW_TIME)->SetEasing(Ease::Type::BackOut)->OnComplete(std::move(callback));
}

engine::Transform* ShipBodyBehavior::GetTreasureSpawnTranform() const {
    if (treasureSpawns.empty()) return GetTransform();
    // The upper bound is exclusive: three spawns give index 0, 1 or 2. An unset entry falls back
    // to the hull.
    engine::Transform* t =
        treasureSpawns[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(treasureSpawns.size())))].Get();
    return t ? t : GetTransform();
}

}  // namespace Brightwell::HarborFalcon
