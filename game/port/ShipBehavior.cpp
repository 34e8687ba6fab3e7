/*
 * Takes a ship through its cycle at a pier: it leaves once emptied, clears its hold at sea, is
 * filled again and sails back, with isAvailable telling whether it can be unloaded. Voyages are
 * tweens held in movementCase, and starting a voyage kills the one before. The hull is a
 * replaceable child: SetUpgrade rebuilds it from the recorded choices, TryShipPart shows an option
 * and InstallShipPart puts it in for good. The hold is reached through the hull, so a ship without
 * a hull has no hold and counts as empty.
 */
#include "game/port/ShipBehavior.h"

#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/EnumNames.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/economy/ChaoticPileAbstract.h"
#include "game/economy/StorageBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/port/ShipBodyBehavior.h"
#include "game/port/ShipPartData.h"
#include "game/port/ShipUpgrade.h"
#include "game/port/ShipUpgradeManager.h"

namespace Brightwell::HarborFalcon {

using engine::Log;
using engine::Vector3;

// --- Life ------------------------------------------------------------------------------------

void ShipBehavior::OnEnable() { emergencyRoutine = StartRoutine(EmergencyDepartureCheck()); }

// The callbacks hold weak references and would survive the ship, but a dead listener would stay on
// the hold and the tween would run on without a purpose.
void ShipBehavior::OnDestroy() {
    UnsubscribeHoldEmptied();
    KillMovement();
}

engine::Routine ShipBehavior::EmergencyDepartureCheck() {
    // The only way out when the hold is emptied from the quay and nobody steps off the deck.
    for (;;) {
        co_await engine::Wait::Seconds(EMERGENCY_CHECK_INTERVAL);
        // The hull is tested as well because IsEmpty is also true for a ship that has none.
        if (!shipBody || !IsEmpty() || !isAvailable) continue;
        co_await engine::Wait::Seconds(EMERGENCY_CONFIRM_DELAY);
        // The second look keeps a ship at the pier that was refilled, or has already left, during
        // the confirming delay.
        if (!IsEmpty() || !isAvailable) continue;
        Log::Info(EMERGENCY_DEPARTURE_LOG);
        DepartPier();
    }
}

void ShipBehavior::KillMovement() {
    // A case whose completion is running right now (it started the next move) is left alone.
    if (movementCase && movementCase->isActive && !movementCase->isCompleted) movementCase->Kill();
    // Released even when it was not killed, so that movementCase is free for the move that comes
    // next.
    movementCase.reset();
}

// Without a pier the ship's own position stands in, and SpawnPosition falls back to this one in
// turn. Both ends of the voyage are then the same point and TravelTime is 0.
Vector3 ShipBehavior::DockPosition() const {
    const PierBehavior* dock = pier.Get();
    return dock ? dock->ShipDockPosition() : GetTransform()->Position();
}

Vector3 ShipBehavior::SpawnPosition() const {
    const PierBehavior* dock = pier.Get();
    const engine::Transform* spawn = dock ? dock->ShipSpawnPosition() : nullptr;
    return spawn ? spawn->Position() : DockPosition();
}

// Measured between the two ends of the route, not from where the ship is: were SPEED 5, a route of
// 30 units would take 6 seconds, and a move begun halfway would still take 6 at a slower pace.
float ShipBehavior::TravelTime() const { return Vector3::Distance(SpawnPosition(), DockPosition()) / SPEED; }

// --- Set-up ----------------------------------------------------------------------------------

void ShipBehavior::Initialize(PierBehavior* owner, ResourceType fish) {
    pier = owner;
    resource = fish;
    if (owner) GetTransform()->SetPositionAndRotation(owner->ShipDockPosition(), owner->ShipDockRotation());
    // The counter is saved; bind it here when no counters database did.
    if (IntVariable* departed = departedAmountVariable.Get()) departed->BindIfUnbound();
    if (shipBody) InitShipWithBody(false);
}

// Returns a checked part parented to the ship, or null after discarding what was built. The caller
// then has to place the part or discard it. A hull option is proved here to be a ShipBodyBehavior,
// which is what the static casts in the callers rely on.
ShipPartBehavior* ShipBehavior::BuildPart(const ShipPartData& data) {
    if (!data.prefub) {
        Log::ErrorF("[Ship]: A {} option has no template", data.isShip ? "hull" : "part");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(data.prefub, GetTransform());
    if (!object) return nullptr;
    ShipPartBehavior* part = object->GetComponent<ShipPartBehavior>();
    if (!part || (data.isShip && !dynamic_cast<ShipBodyBehavior*>(part))) {
        Log::ErrorF("[Ship]: Template {} is no ship {}", data.prefub.Path(), data.isShip ? "hull" : "part");
        ShipBodyBehavior::Discard(object);
        return nullptr;
    }
    return part;
}

// Unsubscribes before the old hull is discarded, while its hold still exists. The new hold is not
// subscribed here; InitShipWithBody does that. Passing null leaves the ship without a hull.
void ShipBehavior::ReplaceBody(ShipBodyBehavior* body) {
    UnsubscribeHoldEmptied();
    if (ShipBodyBehavior* old = shipBody.Get()) ShipBodyBehavior::Discard(old->GetGameObject());
    shipBody = body;
    if (body) body->SetShip(this);
}

// Replays the recorded choices in order: at level 3 it builds those of levels 0, 1 and 2, and a
// later hull replaces an earlier one. It does not prepare the hold; Initialize does so if a hull
// is in place by then.
void ShipBehavior::SetUpgrade(BaseUpgrade* base) {
    upgrade = dynamic_cast<ShipUpgrade*>(base);
    if (!upgrade) {
        if (base) Log::ErrorF("[Ship]: {} is not a boat upgrade", engine::EnumToString(base->UpgradeType()));
        return;
    }
    const std::int32_t level = upgrade->UpgradeLevel();
    for (std::int32_t i = 0; i < level; ++i) {
        const std::int32_t choice = upgrade->GetChoice(i);
        const ShipPartData* data = upgrade->GetShipPartData(i, choice);
        if (!data) {
            Log::ErrorF("[Ship]: {} has no option {} at level {}", engine::EnumToString(upgrade->UpgradeType()), choice,
                        i);
            // One bad record costs one part; the levels after it are still rebuilt.
            continue;
        }
        ShipPartBehavior* part = BuildPart(*data);
        if (!part) continue;
        part->Init(*data);
        if (data->isShip) {
            ReplaceBody(static_cast<ShipBodyBehavior*>(part));
            InitShipBody(false);
        } else if (ShipBodyBehavior* body = shipBody.Get()) {
            body->InstallPart(part, false);
        } else {
            Log::ErrorF("[Ship]: {} records a part at level {} before any hull",
                        engine::EnumToString(upgrade->UpgradeType()), i);
            ShipBodyBehavior::Discard(part->GetGameObject());
        }
    }
    ShipUpgradeManager::RegisterShip(this, upgrade->UpgradeType());
}

// Seats the hull at the ship's origin. An animated hull starts at scale 0 and grows to 1;
// otherwise the scale is set outright, whatever the template had.
void ShipBehavior::AttachHull(ShipBodyBehavior* body, bool animated) {
    if (!body) return;
    engine::Transform* t = body->GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    if (animated) {
        t->SetLocalScale(Vector3::Zero());
        TweenExtensions::DOScale(t, 1.0f, HULL_GROW_TIME)->SetEasing(Ease::Type::SineOut);
    } else {
        t->SetLocalScale(Vector3::One());
    }
}

void ShipBehavior::InitShipBody(bool animated) { AttachHull(shipBody.Get(), animated); }

// Makes a ship with a hull ready for unloading: subscribes to the hold, sets its capacity, fills
// it, drops the bridge and opens the pick-up zone. With delayedInit the pile complex gets its own
// Init later, after HOLD_INIT_DELAY.
void ShipBehavior::InitShipWithBody(bool delayedInit) {
    ShipBodyBehavior* body = shipBody.Get();
    if (!body) return;
    SubscribeHoldEmptied();
    if (engine::GameObject* b = body->Bridge()) b->SetActive(false);
    if (ShipPileComplex* complex = body->PileComplex()) {
        const Vector3 dock = DockPosition();
        if (delayedInit) {
            // Hull and pier may be gone when the delay ends, hence the weak references; the dock
            // position is copied now and needs neither.
            engine::Ref<ShipPileComplex> later(complex);
            engine::Ref<PierBehavior> atDock(pier.Get());
            Tween::DelayedCall(HOLD_INIT_DELAY, [later, atDock, dock] {
                ShipPileComplex* c = later.Get();
                if (!c) return;
                c->Init(dock);
                // Workers that set off while the new hold had no places yet walk to the real ones.
                if (PierBehavior* p = atDock.Get()) p->InitShipBody();
            });
        } else {
            complex->Init(dock);
        }
    }
    // Capacity comes before Fill, so that the hold is filled under this hull's limit and not the
    // one it had before.
    SetMaxHoldSize();
    if (StorageBehavior* hold = Hold(); hold && resource != ResourceType::None) hold->Fill(resource);
    if (engine::GameObject* graphics = body->GraphicsObject()) graphics->GetTransform()->SetLocalScale(Vector3::One());
    fishingTime = body->GetFishingTime();
    body->SetNavMeshState(true);
    body->DropBridge();
    SetIsAvailable(true);
    // Has to come last: Disable takes back the navigation surface, the bridge and the availability
    // set just above.
    if (body->IsDummy()) Disable();
}

void ShipBehavior::SetMaxHoldSize() {
    ShipBodyBehavior* body = shipBody.Get();
    if (!body) return;
    auto* pile = dynamic_cast<ChaoticPileAbstract*>(Hold());
    if (!pile) {
        Log::WarningF("[Ship]: '{}' has no chaotic hold; its capacity is not set", body->GetGameObject()->Name());
        return;
    }
    const std::int32_t capacity = body->GetFishCount();
    pile->SetMaxSize(capacity);
    // The pile may keep a lower limit than the one asked for, so it is read back: 40 asked and 30
    // kept gives the warning, and the ship goes on with 30.
    if (pile->MaxSize() != capacity)
        Log::WarningF("[Ship]: '{}' holds {} fish at most, not {}", body->GetGameObject()->Name(), pile->MaxSize(),
                      capacity);
}

void ShipBehavior::SubscribeHoldEmptied() {
    // Dropping the old subscription first means that repeated calls leave one listener, not
    // several.
    UnsubscribeHoldEmptied();
    StorageBehavior* hold = Hold();
    if (!hold) return;
    engine::Ref<ShipBehavior> self(this);
    holdEmptiedHandle = hold->OnEmptied.Add([self] {
        if (ShipBehavior* ship = self.Get(); ship && ship->IsEmpty()) ship->OnEmptied();
    });
    subscribedHold = hold;
}

void ShipBehavior::UnsubscribeHoldEmptied() {
    // Uses the remembered hold, not Hold(), which may already lead to another hull's storage or to
    // none.
    if (StorageBehavior* hold = subscribedHold.Get()) hold->OnEmptied.Remove(holdEmptiedHandle);
    holdEmptiedHandle = 0;
    subscribedHold = nullptr;
}

// --- The cycle -------------------------------------------------------------------------------

void ShipBehavior::DepartPier() {
    // Also refused while under way: a second departure would restart the voyage from the sea.
    if (!canDepart || !isAvailable) return;
    if (IntVariable* departed = departedAmountVariable.Get()) departed->Increment();
    if (ShipBodyBehavior* body = shipBody.Get()) body->DepartPier();
    LevelController::UpdateNavmesh();
    // Comes after the guard above and before the voyage, so a second call during the trip is
    // refused there.
    SetIsAvailable(false);
    OnDeparted();
    if (PierBehavior* dock = pier.Get()) dock->OnShipDepartStarted(GetGameObject());

    KillMovement();
    engine::Ref<ShipBehavior> self(this);
    movementCase = TweenExtensions::DOMove(GetTransform(), SpawnPosition(), TravelTime())
                       ->SetEasing(Ease::Type::SineIn)
                       ->OnComplete([self] {
                           ShipBehavior* ship = self.Get();
                           if (!ship) return;
                           // The hold is emptied at the far end, out at sea. The return is not
                           // started here; the pier is just told that the ship has gone.
                           if (StorageBehavior* hold = ship->Hold()) hold->Clear();
                           if (PierBehavior* dock = ship->pier.Get()) dock->OnShipDeparted(ship->GetGameObject());
                       });
}

// Fills the hold before sailing, so the ship arrives loaded. Availability is not touched: it stays
// false from DepartPier until the mooring is complete.
void ShipBehavior::ReturnToPier() {
    KillMovement();
    if (StorageBehavior* hold = Hold(); hold && resource != ResourceType::None) hold->Fill(resource);
    engine::Ref<ShipBehavior> self(this);
    movementCase = TweenExtensions::DOMove(GetTransform(), DockPosition(), TravelTime())
                       ->SetEasing(Ease::Type::SineOut)
                       ->OnComplete([self] {
                           if (ShipBehavior* ship = self.Get()) ship->OnArrivedAtDockPosition();
                       });
}

void ShipBehavior::OnArrivedAtDockPosition() {
    // The bridge's "dropped" event finishes the mooring (ShipBodyBehavior::BridgeDropped).
    if (ShipBodyBehavior* body = shipBody.Get()) body->ReturnToPier();
}

// Opens the ship but leaves canDepart alone, so a ship held by StartUpgrade can be unloaded again
// yet cannot leave until ResetResources.
void ShipBehavior::OnMooringComplete() {
    SetIsAvailable(true);
    OnArrived();
}

// Brings the ship in from the spawn point without filling its hold. On arrival the bridge drops,
// and after a delay and a navigation rebuild the ship becomes available.
void ShipBehavior::ArriveFromSpawnPoint(std::function<void()> onArrived) {
    SetIsAvailable(false);
    GetGameObject()->SetActive(true);
    GetTransform()->SetPosition(SpawnPosition());
    // The deck must not count as walkable ground while it moves; the arrival below turns it on
    // again.
    if (ShipBodyBehavior* body = shipBody.Get()) body->SetNavMeshState(false);
    KillMovement();
    engine::Ref<ShipBehavior> self(this);
    movementCase = TweenExtensions::DOMove(GetTransform(), DockPosition(), TravelTime())
                       ->SetEasing(Ease::Type::SineOut)
                       ->OnComplete([self, onArrived = std::move(onArrived)] {
                           // Called before the ship is looked up, so the caller hears of the
                           // arrival even if the ship has been destroyed.
                           if (onArrived) onArrived();
                           ShipBehavior* ship = self.Get();
                           if (!ship) return;
                           if (ShipBodyBehavior* body = ship->shipBody.Get()) {
                               body->SetNavMeshState(true);
                               body->DropBridge();
                           }
                           // Kept in movementCase so that Stop, Clear or Disable during the wait
                           // also cancels the mooring.
                           ship->movementCase = Tween::DelayedCall(MOORING_REBUILD_DELAY, [self] {
                               LevelController::UpdateNavmesh([self] {
                                   if (ShipBehavior* s = self.Get()) s->OnMooringComplete();
                               });
                           });
                       });
}

void ShipBehavior::Stop() { KillMovement(); }

void ShipBehavior::Disable() {
    KillMovement();
    if (ShipBodyBehavior* body = shipBody.Get()) {
        body->SetNavMeshState(false);
        body->BridgeReset();
    }
    GetGameObject()->SetActive(false);
    SetIsAvailable(false);
}

void ShipBehavior::Clear() {
    KillMovement();
    if (StorageBehavior* hold = Hold()) hold->Clear();
}

void ShipBehavior::ResetBody() {
    // The trial goes first because discarding it also restores the scale of the installed hull,
    // which the next call removes.
    DiscardTrialBody();
    ReplaceBody(nullptr);
}

// Ends what StartUpgrade began: the hold is emptied and refilled, the pick-up zone opened and
// departure allowed again.
void ShipBehavior::ResetResources() {
    if (StorageBehavior* hold = Hold()) {
        hold->Clear();
        if (resource != ResourceType::None) hold->Fill(resource);
    }
    // Through the property: the pick-up zone must be open again whatever the choice closed.
    SetIsAvailable(true);
    canDepart = true;
    if (ShipBodyBehavior* body = shipBody.Get()) body->ResetWorkers();
}

// --- Boat purchases --------------------------------------------------------------------------

Vector3 ShipBehavior::GetNextUpgradeCameraTarget() const {
    // The hull's own target wins, then the authored one, then the ship's position.
    if (const ShipBodyBehavior* body = shipBody.Get()) return body->GetCameraTarget();
    if (const engine::Transform* t = cameraTarget.Get()) return t->Position();
    return GetTransform()->Position();
}

// Holds the ship for a purchase and returns the point for the camera. An available ship stays as
// it is; one under way is put at the dock and grows into view there.
Vector3 ShipBehavior::StartUpgrade() {
    if (isAvailable) {
        // Fields only: the hold's pick-up zone stays open, so unloading goes on meanwhile.
        const Vector3 point = GetNextUpgradeCameraTarget();
        isAvailable = false;
        canDepart = false;
        return point;
    }
    // Under way: the ship shows up at the dock at once.
    KillMovement();
    GetGameObject()->SetActive(true);
    engine::Transform* t = GetTransform();
    t->SetPosition(DockPosition());
    // Read before the scale drops to 0, since at that scale a child's position would collapse onto
    // the ship's origin.
    const Vector3 point = GetNextUpgradeCameraTarget();
    t->SetLocalScale(Vector3::Zero());
    TweenExtensions::DOScale(t, 1.0f, HULL_GROW_TIME)->SetEasing(Ease::Type::SineOut);
    if (ShipBodyBehavior* body = shipBody.Get()) {
        body->SetNavMeshState(true);
        body->DropBridge();
        engine::Ref<ShipBehavior> self(this);
        movementCase = Tween::DelayedCall(MOORING_REBUILD_DELAY, [self] {
            LevelController::UpdateNavmesh([self] {
                if (ShipBehavior* s = self.Get()) s->OnMooringComplete();
            });
        });
    }
    isAvailable = false;
    // Outlasts the delayed mooring above, which sets isAvailable to true again but not this flag.
    canDepart = false;
    return point;
}

// Also brings back the installed hull, which TryShipPart hides by scaling it to 0; without a trial
// the scale is simply set to 1 again.
void ShipBehavior::DiscardTrialBody() {
    if (ShipBodyBehavior* trial = trialBody.Get()) ShipBodyBehavior::Discard(trial->GetGameObject());
    trialBody = nullptr;
    if (ShipBodyBehavior* body = shipBody.Get()) body->GetTransform()->SetLocalScale(Vector3::One());
}

void ShipBehavior::TryShipPart(const ShipPartData& data) {
    // Built before the previous trial is discarded, so an option whose template fails leaves the
    // current view unchanged.
    ShipPartBehavior* part = BuildPart(data);
    if (!part) return;
    DiscardTrialBody();
    if (data.isShip) {
        // The installed hull is only hidden: a part tried next, or the choice of a part, goes
        // onto it, as the recorded choices will rebuild it.
        auto* trial = static_cast<ShipBodyBehavior*>(part);
        trialBody = trial;
        trial->SetShip(this);
        AttachHull(trial, true);
        if (ShipBodyBehavior* body = shipBody.Get()) body->GetTransform()->SetLocalScale(Vector3::Zero());
        trial->PlayUpgradeParticle();
        return;
    }
    ShipBodyBehavior* body = shipBody.Get();
    if (!body) {
        Log::Error("[Ship]: A part was tried on a ship without a hull");
        ShipBodyBehavior::Discard(part->GetGameObject());
        return;
    }
    body->TryPart(data, part);
    body->PlayUpgradeParticle();
}

// Puts the bought option in for good; the choice itself is not recorded here. A failed build or a
// missing hull returns early, before onNewPartInstalled is raised.
void ShipBehavior::InstallShipPart(const ShipPartData& data) {
    ShipPartBehavior* part = BuildPart(data);
    if (!part) return;
    DiscardTrialBody();
    if (data.isShip) {
        auto* body = static_cast<ShipBodyBehavior*>(part);
        ReplaceBody(body);
        body->Init(data);
        InitShipBody(true);
        // The pier learns of the new hull at once, and again from the delayed step in
        // InitShipWithBody when the hold has been set up.
        if (PierBehavior* dock = pier.Get()) dock->InitShipBody();
        InitShipWithBody(true);
    } else {
        ShipBodyBehavior* body = shipBody.Get();
        if (!body) {
            Log::Error("[Ship]: A part was installed on a ship without a hull");
            ShipBodyBehavior::Discard(part->GetGameObject());
            return;
        }
        body->InstallPart(part, true);
        part->Init(data);
        // A part can change the hull's figures, so capacity and fishing time are read again. The
        // hold is not refilled.
        SetMaxHoldSize();
        fishingTime = body->GetFishingTime();
    }
    onNewPartInstalled();
    if (ShipBodyBehavior* body = shipBody.Get()) body->PlayUpgradeParticle();
}

// --- Workers ---------------------------------------------------------------------------------

void ShipBehavior::RemoveWorker(WorkerBehavior* worker) {
    ShipBodyBehavior* body = shipBody.Get();
    if (!body || !body->IsWarkerInside(worker)) return;
    // Departure needs both a true result from the hull and an empty hold; a worker who was not
    // inside never triggers it.
    if (body->RemoveWorker(worker) && IsEmpty()) DepartPier();
}

void ShipBehavior::RemoveWorkerFromExtractors(WorkerBehavior* worker) {
    if (!worker) return;
    ShipPileComplex* complex = PileComplex();
    ResourcePileExtractorBehavior* zone = complex ? complex->Extractor() : nullptr;
    // The zone may not exist yet, so the call repeats itself every frame until it does. The weak
    // references end the repetition once the ship or the worker is gone.
    if (!zone) {
        engine::Ref<ShipBehavior> self(this);
        engine::Ref<WorkerBehavior> later(worker);
        Tween::NextFrame([self, later] {
            ShipBehavior* ship = self.Get();
            WorkerBehavior* w = later.Get();
            if (ship && w) ship->RemoveWorkerFromExtractors(w);
        });
        return;
    }
    zone->OnWorkerDisabled(worker);
    RemoveWorker(worker);
}

// --- Queries ---------------------------------------------------------------------------------

PierBehavior* ShipBehavior::Pier() const { return pier.Get(); }
ShipBodyBehavior* ShipBehavior::ShipBody() const { return shipBody.Get(); }
ShipBodyBehavior* ShipBehavior::TrialBody() const { return trialBody.Get(); }

// First link of the chain from hull to pile complex to storage. Each can be missing, so the
// queries below pass null on instead of assuming a hull.
ShipPileComplex* ShipBehavior::PileComplex() const {
    const ShipBodyBehavior* body = shipBody.Get();
    return body ? body->PileComplex() : nullptr;
}

StorageBehavior* ShipBehavior::Hold() const {
    const ShipPileComplex* complex = PileComplex();
    return complex ? complex->Storage() : nullptr;
}

// Returns null for an empty complex as well as a missing one, so one test tells a caller whether
// there is anything to unload.
ShipPileComplex* ShipBehavior::GetNonEmptyPileComplex() const {
    ShipPileComplex* complex = PileComplex();
    return complex && !complex->IsEmpty() ? complex : nullptr;
}

std::int32_t ShipBehavior::DockPartAmount() const {
    const ShipBodyBehavior* body = shipBody.Get();
    return body ? body->DockPartAmount() : 0;
}

bool ShipBehavior::IsEmpty() const {
    const ShipPileComplex* complex = PileComplex();
    return !complex || complex->IsEmpty();
}

// Keeps the flag and the pick-up zone in step. Writing isAvailable directly, as StartUpgrade does,
// leaves the zone in its previous state.
void ShipBehavior::SetIsAvailable(bool value) {
    isAvailable = value;
    if (ShipPileComplex* complex = PileComplex())
        if (ResourcePileExtractorBehavior* zone = complex->Extractor()) zone->SetAvailable(value);
}

}  // namespace Brightwell::HarborFalcon
