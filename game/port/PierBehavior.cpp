/*
 * Runs one dock from set-up to teardown. Init looks up its two upgrades and its fish, and
 * SimpleInit then leaves it open or closed. A closed dock opens through SimpleOpen, whose grow
 * tween leads to OnOpeningGrown, where the ship, the booth and the navigation colliders come in;
 * the crew follows once the navigation mesh is updated. The shared state is baseResource: when the
 * fish changes, OnResourceUpdate carries it to the crew, the ship, the player's load and a running
 * rush.
 */
#include "game/port/PierBehavior.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/economy/ResourceManager.h"
#include "game/port/HarborBehavior.h"
#include "game/port/IDockTutorials.h"
#include "game/port/IMoneyRVSpawner.h"
#include "game/port/IWorkersRush.h"
#include "game/port/LevelController.h"
#include "game/port/LevelData.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierVisualsTier.h"
#include "game/port/ShipBehavior.h"
#include "game/port/ShipUpgrade.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon {

namespace {

// The crew's manager on the dock's `workerManager` object, or null.
WorkersManager* CrewOf(const PierBehavior& pier) {
    const engine::GameObject* g = pier.WorkersManager();
    return g ? g->GetComponent<WorkersManager>() : nullptr;
}

ShipBehavior* ShipOf(engine::GameObject& object) { return object.GetComponent<ShipBehavior>(); }

// The fish a boat stage brings: none unless the boat is a ship upgrade with that stage.
ResourceType BoatStageFish(const BaseUpgrade& boat, std::int32_t stageIndex) {
    const auto* ship = dynamic_cast<const ShipUpgrade*>(&boat);
    const ShipStage* stage = ship ? ship->ShipStageAt(stageIndex) : nullptr;
    return stage ? stage->basicResource : ResourceType::None;
}

}  // namespace

// The collaborators and OnAnyShipUpgraded are static and outlast a single dock, so they are
// cleared here and not in OnDestroy.
void PierBehavior::ResetState() {
    Collaborator<IDockTutorials>::Register(nullptr);
    Collaborator<IWorkersRush>::Register(nullptr);
    Collaborator<IMoneyRVSpawner>::Register(nullptr);
    OnAnyShipUpgraded.Clear();
}

namespace {
// The constant exists for its initialiser, which registers ResetState during static
// initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("PierBehavior", &PierBehavior::ResetState, engine::ProcessState::Services);
}  // namespace

// Locks the weak handle so that Remove runs only on an upgrade that still exists. Both members are
// cleared in either case, which makes a repeated call harmless.
void PierBehavior::UnsubscribeShipUpgrade() {
    if (auto boat = shipUpgradeLife.lock(); boat && shipUpgradedHandle) boat->OnUpgraded.Remove(shipUpgradedHandle);
    shipUpgradedHandle = 0;
    shipUpgradeLife.reset();
}

void PierBehavior::OnDestroy() {
    UnsubscribeShipUpgrade();
    StopOpeningTweens();
}

// --- Where the workers go ------------------------------------------------------------------

ShipPileComplex* PierBehavior::ShipBody() const {
    // Looked up on each call and null whenever there is no ship, as after Clear, so callers have
    // to test the result.
    engine::GameObject* s = ship.Get();
    return s ? s->GetComponentInChildren<ShipPileComplex>(true) : nullptr;
}

void PierBehavior::RemoveWorkerFromPileExtractor(WorkerBehavior* worker) {
    if (engine::GameObject* s = ship.Get())
        if (ShipBehavior* boat = ShipOf(*s)) boat->RemoveWorkerFromExtractors(worker);
}

// Without a usable body no position counts as inside, while GetRandomTurningPoint falls back to
// the dock's own position.
bool PierBehavior::IsInsideTurningZone(engine::Vector3 position) {
    const ShipPileComplex* body = ShipBody();
    return body && !body->IsNull() && body->IsInsideTurningZone(position);
}

engine::Vector3 PierBehavior::GetRandomTurningPoint() {
    const ShipPileComplex* body = ShipBody();
    if (!body || body->IsNull()) return GetTransform()->Position();
    return body->GetRandomTurningPoint();
}

EntityStorageExtractorBehavior* PierBehavior::GetBestTargetExtractor(WorkerBehavior*) { return nullptr; }

ResourcePileExtractorBehavior* PierBehavior::GetSourcePileExtractor(WorkerBehavior*) { return PileExtractor(); }

UpgradePurchaseZoneBehavior* PierBehavior::GetClosestUpgradePoint() {
    return NearestToPlayer<UpgradePurchaseZoneBehavior>(
        {static_cast<UpgradePurchaseZoneBehavior*>(shipUpgradePoint.Get()), workersUpgradePoint.Get()});
}

std::int32_t PierBehavior::GetTheMostExpenciveUpgradePrice() {
    // Offers of 300 and 450 give 450. The default replaces the result only when the larger offer
    // is 0.
    const std::int32_t price = std::max(OfferedPrice(workersUpgrade), OfferedPrice(shipUpgrade));
    return price == 0 ? DEFAULT_UPGRADE_PRICE : price;
}

GameplayLayerBehavior* PierBehavior::GetWorkersGamplayLayer(std::int32_t workerType) {
    return IsDockWorker(workerType) ? this : nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------

void PierBehavior::Init(const PierData& data, bool opened) {
    // Only the address is kept, so the record has to stay alive for as long as the dock reads it.
    pierData = &data;
    InitMoneyData();

    const std::int32_t level = LevelNumber();
    workersUpgradeType = HarborBehavior::GetUpgradeByName("PierWorkers", level, DockNumber(), 1);
    shipUpgradeType = HarborBehavior::GetUpgradeByName("Boat", level, DockNumber(), 1);
    workersUpgrade = UpgradesController::GetUpgradeByType(workersUpgradeType);
    // Has to run before shipUpgradeLife is reassigned, because it finds the old upgrade through
    // that handle. Without it, a second Init on the same upgrade would make OnShipUpgraded run
    // twice per stage.
    UnsubscribeShipUpgrade();
    shipUpgrade = UpgradesController::GetUpgradeByType(shipUpgradeType);
    shipUpgradeLife = UpgradesController::LifeOf(shipUpgrade);
    if (auto* crew = CrewOf(*this)) crew->SetUpgrade(workersUpgradeType);
    engine::Ref<PierBehavior> self(this);
    if (shipUpgrade) {
        shipUpgradedHandle = shipUpgrade->OnUpgraded.Add([self] {
            if (PierBehavior* pier = self.Get()) pier->OnShipUpgraded();
        });
    }

    // The fish of the last boat stage whose part went in.
    ResourceType fish = ResourceType::None;
    // A boat upgrade decides the fish even when its stage yields None; the first relation is used
    // only when there is no boat upgrade.
    if (shipUpgrade) fish = BoatStageFish(*shipUpgrade, BoatFishStageIndex(shipUpgrade->UpgradeLevel()));
    else if (!resourceRelations.empty()) fish = resourceRelations.front().fishResource;
    // A null baseResource is a valid state meaning no fish yet, so every later use tests it before
    // reading the type.
    baseResource = fish == ResourceType::None ? nullptr : ResourceManager::GetResourceData(fish);

    if (UpgradePurchaseZoneBehavior* zone = workersUpgradePoint.Get()) {
        // Both handlers are added before Initialise, so a zone that changes state while
        // initialising already reaches the crew.
        zone->OnActivated.Add([self] {
            if (PierBehavior* pier = self.Get())
                if (auto* crew = CrewOf(*pier)) crew->OnWorkerUpgradeActivated();
        });
        zone->OnDisabled.Add([self] {
            if (PierBehavior* pier = self.Get())
                if (auto* crew = CrewOf(*pier)) crew->OnWorkerUpgradeDisabled();
        });
        zone->Initialise(workersUpgradeType);
    }
    if (auto* crew = CrewOf(*this); crew && baseResource) crew->UpdateResource(baseResource->Type());
    if (MultiUpgradePurchaseZoneBehavior* zone = shipUpgradePoint.Get()) zone->Initialise(shipUpgradeType);

    // Comes last because an open dock spawns its ship here, and SpawnShip hands over the
    // shipUpgrade and baseResource set above.
    SimpleInit(opened);
}

void PierBehavior::SetNavigationCollidersEnabled(bool enabled) {
    for (const auto& source : navigationColliders)
        if (engine::NavMeshSource* s = source.Get()) s->SetEnabled(enabled);
}

void PierBehavior::SetSceneryShown(bool land, bool environment, bool visuals) {
    if (engine::GameObject* g = landObject.Get()) g->SetActive(land);
    if (engine::GameObject* g = environmentObject.Get()) g->SetActive(environment);
    if (PierVisualsTier* tier = pierVisuals.Get()) {
        tier->GetGameObject()->SetActive(visuals);
        // A dock open at load walks on its tier's parts at once.
        if (visuals)
            for (const auto& ref : tier->dockParts)
                if (DockPartBehavior* part = ref.Get()) part->MakeWalkable();
    }
}

void PierBehavior::InitMoneyRVSpawnPoints() {
    IMoneyRVSpawner* spawner = Collaborator<IMoneyRVSpawner>::Get();
    if (!spawner) return;
    for (const auto& point : moneyRVSpawnPoints)
        if (engine::GameObject* g = point.Get()) spawner->InitSpawnPoint(*this, *g);
}

// Puts the dock straight into its open or closed state, with no tweens. An open dock gets its ship
// here; a closed one gets it later, in OnOpeningGrown.
void PierBehavior::SimpleInit(bool available) {
    isActive = available;
    if (available) {
        SetSceneryShown(true, true, true);
        if (LockedByXpIndicatorSign* sign = lockedByLevelIndicator.Get()) sign->GetGameObject()->SetActive(false);
        if (engine::GameObject* g = closedSign.Get()) g->SetActive(false);
        SpawnShip();
        SetNavigationCollidersEnabled(true);
        InitMoneyRVSpawnPoints();
        return;
    }
    if (UpgradeBoothBehavior* booth = upgradeBooth.Get()) booth->Hide();
    SetSceneryShown(false, false, false);
    InitClosed(false);
}

// With tutorial true the navigation colliders are switched on although the dock is closed;
// SimpleInit passes false, which switches them off.
void PierBehavior::InitClosed(bool tutorial) {
    if (engine::GameObject* g = workerManager.Get()) g->SetActive(false);
    SetNavigationCollidersEnabled(tutorial);
}

// --- Opening ---------------------------------------------------------------------------------

void PierBehavior::StopOpeningTweens() {
    // Finished tweens stay in the list until this runs, hence the isActive test before Kill.
    for (auto& tween : openingTweens)
        if (tween && tween->isActive) tween->Kill();
    openingTweens.clear();
}

// Opens in steps: the sign's unlock animation if there is a sign, then grow, then OnOpeningGrown.
// Since grow may run only when the sign has finished, it looks the dock up again and stops if it
// is gone.
void PierBehavior::SimpleOpen() {
    engine::Ref<PierBehavior> self(this);
    auto grow = [self] {
        PierBehavior* pier = self.Get();
        if (!pier) return;
        // The barrier across the closed dock goes as the dock grows, as it is absent from a
        // dock that is open at load.
        if (engine::GameObject* g = pier->closedSign.Get()) g->SetActive(false);
        if (engine::GameObject* g = pier->landObject.Get()) g->SetActive(true);
        if (PierVisualsTier* tier = pier->pierVisuals.Get()) {
            tier->GetGameObject()->SetActive(true);
            // The tier's walkable parts pop in with the dock and join its walkable area.
            for (const auto& ref : tier->dockParts)
                if (DockPartBehavior* part = ref.Get()) {
                    part->Spawn();
                    part->MakeWalkable();
                }
        }
        engine::Transform* t = pier->GetTransform();
        // Set to zero before the tween is created, so the dock grows from nothing to full size.
        // The tween goes into openingTweens so that Clear and OnDestroy can stop it.
        t->SetLocalScale(engine::Vector3::Zero());
        pier->openingTweens.push_back(
            TweenExtensions::DOScale(t, 1.0f, OPEN_GROW_TIME)->SetEasing(Ease::Type::SineIn)->OnComplete([self] {
                if (PierBehavior* p = self.Get()) p->OnOpeningGrown();
            }));
    };
    if (LockedByXpIndicatorSign* sign = lockedByLevelIndicator.Get()) sign->PlayUnlockAnimation(grow);
    else grow();
}

// Runs once the dock is at full size and brings in what a dock open at load gets from SimpleInit.
// The environment keeps growing on its own tweens meanwhile; nothing below waits for them.
void PierBehavior::OnOpeningGrown() {
    if (engine::GameObject* env = environmentObject.Get()) {
        env->SetActive(true);
        engine::Transform* t = env->GetTransform();
        engine::Vector3 scale = t->LocalScale();
        // Only the height is flattened: a scale of (1, 0.8, 1) becomes (1, 0, 1), then y rises to
        // ENVIRONMENT_OVERSHOOT and settles at 1.
        scale.y = 0;
        t->SetLocalScale(scale);
        // The environment is a separate object that may go before the dock does, so the completion
        // checks both references.
        engine::Ref<engine::Transform> envRef(t);
        engine::Ref<PierBehavior> self(this);
        openingTweens.push_back(TweenExtensions::DOScaleY(t, ENVIRONMENT_OVERSHOOT, ENVIRONMENT_GROW_TIME)
                                    ->SetEasing(Ease::Type::SineIn)
                                    ->OnComplete([self, envRef] {
                                        PierBehavior* pier = self.Get();
                                        engine::Transform* e = envRef.Get();
                                        if (!pier || !e) return;
                                        pier->openingTweens.push_back(TweenExtensions::DOScaleY(e, 1.0f,
                                                                                                ENVIRONMENT_SETTLE_TIME)
                                                                          ->SetEasing(Ease::Type::SineOut));
                                    }));
    }
    SpawnShip();
    if (UpgradeBoothBehavior* booth = upgradeBooth.Get()) booth->Spawn();
    if (engine::GameObject* g = workerManager.Get()) g->SetActive(true);
    // Enabled ahead of the UpdateNavmesh call below, so that the update can take this dock's
    // colliders into account.
    SetNavigationCollidersEnabled(true);
    // Set before OnPierSpawnedAndActivated and the tutorial, so whatever they trigger finds the
    // dock active.
    isActive = true;
    if (MoneyStackBehaviour* stack = moneyStack.Get()) stack->GetGameObject()->SetActive(true);
    OnPierSpawnedAndActivated();
    InitMoneyRVSpawnPoints();
    ActivateTutorial();
    engine::Ref<PierBehavior> self(this);
    // The crew is spawned from the callback and not directly, because workers need a mesh that
    // already covers the dock.
    LevelController::UpdateNavmesh([self] {
        if (PierBehavior* pier = self.Get()) pier->EnableNavMeshComponents();
    });
}

void PierBehavior::EnableNavMeshComponents() {
    if (IWorkersRush* rush = Collaborator<IWorkersRush>::Get()) rush->Init(*this);
    SpawnWorkers();
}

void PierBehavior::SpawnWorkers() {
    auto* crew = CrewOf(*this);
    if (!crew) return;
    // The fish is handed over before Init, so the crew starts out with the dock's present one.
    if (baseResource) crew->UpdateResource(baseResource->Type());
    crew->Init(this);
    UpgradePurchaseZoneBehavior* zone = workersUpgradePoint.Get();
    // A missing zone counts as one that is not activated. This comes after Init, so the crew hears
    // of it once it is set up.
    if (!zone || !zone->IsBuyingPointActivated()) crew->OnWorkerUpgradeDisabled();
}

// --- Ship ------------------------------------------------------------------------------------

void PierBehavior::SpawnShip() {
    // Looked up at each spawn: the pool belongs to the loaded level and is rebuilt with it.
    Pool* pool = PoolManager::GetPoolByName(SHIP_POOL_NAME);
    if (!pool) {
        engine::Log::WarningF("[Pier]: There is no \"{}\" pool: {} has no ship", SHIP_POOL_NAME,
                              GetGameObject()->Name());
        return;
    }
    engine::GameObject* spawned = pool->GetPooledObject(true);
    if (!spawned) return;
    spawned->GetTransform()->SetParent(GetTransform());
    // ShipBody reads this member, so it has to be set before the body is looked up below.
    ship = spawned;
    if (ShipBehavior* boat = ShipOf(*spawned)) {
        // Pooled objects are reused, so the body is reset before this dock's upgrade and fish are
        // applied.
        boat->ResetBody();
        boat->SetUpgrade(shipUpgrade);
        boat->Initialize(this, baseResource ? baseResource->Type() : ResourceType::None);
    } else {
        engine::Log::ErrorF("[Ship Upgrade]: The ship of {} has no ShipBehavior", GetGameObject()->Name());
    }
    // Without a body, pileExtractor keeps its value and no change is announced; InitShipBody
    // called directly would announce null.
    if (ShipBody()) InitShipBody();
}

void PierBehavior::InitShipBody() {
    ShipPileComplex* body = ShipBody();
    pileExtractor = body ? body->Extractor() : nullptr;
    InvokeOnPileExtractorChanged(pileExtractor.Get());
}

// Acts on the ship it is handed, not on the ship member, and ignores null or an object without a
// ShipBehavior.
void PierBehavior::OnShipDeparted(engine::GameObject* departedShip) {
    if (ShipBehavior* boat = departedShip ? ShipOf(*departedShip) : nullptr) boat->ReturnToPier();
}

// The boat is stopped before the event is raised, so listeners on any dock's upgrade find this one
// already halted.
void PierBehavior::OnShipUpgraded() {
    if (engine::GameObject* s = ship.Get())
        if (ShipBehavior* boat = ShipOf(*s)) boat->Stop();
    OnAnyShipUpgraded.Raise(shipUpgrade);
}

engine::Vector3 PierBehavior::ShipDockPosition() const {
    const engine::Transform* t = shipDockPositon.Get();
    return t ? t->Position() : GetTransform()->Position();
}

engine::Quaternion PierBehavior::ShipDockRotation() const {
    const engine::Transform* t = shipDockPositon.Get();
    return t ? t->Rotation() : GetTransform()->Rotation();
}

// --- Fish ------------------------------------------------------------------------------------

const ResourceRelation* PierBehavior::FindRelation(ResourceType fish) const {
    // The first match wins, so a second relation for the same fish is never reached. The result
    // points into resourceRelations and must not be kept across a change to it.
    for (const ResourceRelation& relation : resourceRelations)
        if (relation.fishResource == fish) return &relation;
    return nullptr;
}

void PierBehavior::OnBasicResourceChanged(ResourceType type) {
    // Repeating the present fish stops here; otherwise prevResourceType would be overwritten with
    // the current fish.
    if (baseResource && baseResource->Type() == type) return;
    const ResourceData* data = ResourceManager::GetResourceData(type);
    // Nothing has changed yet at this point, so a fish without a record leaves the dock on its old
    // one.
    if (!data) {
        engine::Log::ErrorF("[Pier]: {} has no resource data for its new fish {}", GetGameObject()->Name(),
                            engine::EnumToString(type));
        return;
    }
    OnResourceUpdate(data);
}

void PierBehavior::OnResourceUpdate(const ResourceData* newResource) {
    if (!newResource) return;
    // Read before baseResource is replaced, since the swaps below need both the old and the new
    // type.
    const ResourceType oldFish = baseResource ? baseResource->Type() : ResourceType::None;
    const ResourceType newFish = newResource->Type();
    prevResourceType = oldFish;
    baseResource = newResource;
    if (auto* crew = CrewOf(*this)) crew->UpdateResource(newFish);
    if (engine::GameObject* s = ship.Get())
        if (ShipBehavior* boat = ShipOf(*s)) boat->UpdateResource(newFish);

    // What the player carries follows the fish: the fish itself and, index by index, its products.
    if (StorageBehavior* carried = PlayerBehavior::Storage()) {
        carried->SwapResources(newFish, oldFish);
        const ResourceRelation* from = FindRelation(oldFish);
        const ResourceRelation* to = FindRelation(newFish);
        if (from) {
            // If the old fish has products A and B and the new one C and D, A becomes C and B
            // becomes D. If the new one has only C, A is swapped, B stays as it is, and the error
            // is logged once.
            for (size_t i = 0; i < from->connectedRespources.size(); ++i) {
                if (!to || i >= to->connectedRespources.size()) {
                    engine::Log::ErrorF("[Pier]: {} has no product {} for the fish {}", GetGameObject()->Name(), i,
                                        engine::EnumToString(newFish));
                    break;
                }
                carried->SwapResources(to->connectedRespources[i], from->connectedRespources[i]);
            }
        }
    }

    // The rush is told last, when the crew, the ship and the player's load already have the new
    // fish.
    if (IsWorkersRushActive())
        if (IWorkersRush* rush = Collaborator<IWorkersRush>::Get()) rush->OnResourceUpdate(*this, newResource);
}

// --- Rush, boosts, teardown --------------------------------------------------------------------

void PierBehavior::OnWorkersRushActivated() {
    // Fills the ship's hold with the current fish at the start of a rush; without a body, a fish
    // or a hold it does nothing.
    ShipPileComplex* body = ShipBody();
    if (!body || !baseResource) return;
    if (StorageBehavior* hold = body->Storage()) hold->Fill(baseResource->Type());
}

bool PierBehavior::IsWorkersRushActive() const {
    const IWorkersRush* rush = Collaborator<IWorkersRush>::Get();
    return rush && rush->IsActive(*this);
}

std::int32_t PierBehavior::WorkersAmount() const {
    const auto* crew = CrewOf(*this);
    return crew ? crew->GetWorkersAmount() : 0;
}

void PierBehavior::ApplySpeedBoost(float factor) {
    if (auto* crew = CrewOf(*this)) crew->ApplySpeedBoost(factor);
}

void PierBehavior::Clear() {
    // Stopped first, because a grow tween still running would reach OnOpeningGrown and spawn
    // another ship after the teardown.
    StopOpeningTweens();
    if (auto* crew = CrewOf(*this)) crew->Clear();
    if (engine::GameObject* s = ship.Get()) {
        // The boat clears itself while its object still exists; only then is the object destroyed.
        if (ShipBehavior* boat = ShipOf(*s)) boat->Clear();
        if (engine::World* world = s->GetWorld()) world->Destroy(s);
    }
    // Both references are dropped so that later questions from workers find no ship and no
    // extractor.
    ship = nullptr;
    pileExtractor = nullptr;
}

}  // namespace Brightwell::HarborFalcon
