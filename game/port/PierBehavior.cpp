#include "game/port/PierBehavior.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/LevelData.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierVisualsTier.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon {

namespace {
PierBehavior::Services g_hooks;

}  // namespace

PierBehavior::Services& PierBehavior::Hooks() { return g_hooks; }
void PierBehavior::ResetState() { g_hooks = Services{}; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("PierBehavior", &PierBehavior::ResetState, engine::ProcessState::Services);
}  // namespace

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
    engine::GameObject* s = ship.Get();
    return s ? s->GetComponentInChildren<ShipPileComplex>(true) : nullptr;
}

void PierBehavior::RemoveWorkerFromPileExtractor(WorkerBehavior* worker) {
    if (engine::GameObject* s = ship.Get(); s && g_hooks.releaseWorker) g_hooks.releaseWorker(*this, *s, worker);
}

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
    UpgradePurchaseZoneBehavior* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (UpgradePurchaseZoneBehavior* zone : {static_cast<UpgradePurchaseZoneBehavior*>(shipUpgradePoint.Get()),
                                              workersUpgradePoint.Get()}) {
        if (!zone) continue;
        const float d = SqrDistanceToPlayer(zone->GetTransform()->Position());
        if (d < best) {
            best = d;
            closest = zone;
        }
    }
    return closest;
}

std::int32_t PierBehavior::GetTheMostExpenciveUpgradePrice() {
    auto offered = [](const BaseUpgrade* upgrade) -> std::int32_t {
        const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
        return next && !next->IsPremium() ? next->Price() : 0;
    };
    const std::int32_t price = std::max(offered(workersUpgrade), offered(shipUpgrade));
    return price == 0 ? DEFAULT_UPGRADE_PRICE : price;
}

GameplayLayerBehavior* PierBehavior::GetWorkersGamplayLayer(std::int32_t workerType) {
    return IsDockWorker(workerType) ? this : nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------

void PierBehavior::Init(const PierData& data, bool opened) {
    pierData = &data;
    InitMoneyData();

    const std::int32_t level = LevelNumber();
    workersUpgradeType = HarborBehavior::GetUpgradeByName("PierWorkers", level, DockNumber(), 1);
    shipUpgradeType = HarborBehavior::GetUpgradeByName("Boat", level, DockNumber(), 1);
    workersUpgrade = UpgradesController::GetUpgradeByType(workersUpgradeType);
    UnsubscribeShipUpgrade();
    shipUpgrade = UpgradesController::GetUpgradeByType(shipUpgradeType);
    shipUpgradeLife = UpgradesController::LifeOf(shipUpgrade);
    if (g_hooks.setWorkersUpgradeType) g_hooks.setWorkersUpgradeType(*this, workersUpgradeType);
    engine::Ref<PierBehavior> self(this);
    if (shipUpgrade) {
        shipUpgradedHandle = shipUpgrade->OnUpgraded.Add([self] {
            if (PierBehavior* pier = self.Get()) pier->OnShipUpgraded();
        });
    }

    // The fish of the last boat stage whose part went in.
    ResourceType fish = ResourceType::None;
    if (shipUpgrade && g_hooks.boatStageFish)
        fish = g_hooks.boatStageFish(*shipUpgrade, BoatFishStageIndex(shipUpgrade->UpgradeLevel()));
    else if (!resourceRelations.empty())
        fish = resourceRelations.front().fishResource;
    baseResource = fish == ResourceType::None ? nullptr : ResourceManager::GetResourceData(fish);

    if (UpgradePurchaseZoneBehavior* zone = workersUpgradePoint.Get()) {
        zone->OnActivated.Add([self] {
            if (PierBehavior* pier = self.Get(); pier && g_hooks.onWorkerUpgradeActivated)
                g_hooks.onWorkerUpgradeActivated(*pier);
        });
        zone->OnDisabled.Add([self] {
            if (PierBehavior* pier = self.Get(); pier && g_hooks.onWorkerUpgradeDisabled)
                g_hooks.onWorkerUpgradeDisabled(*pier);
        });
        zone->Initialise(workersUpgradeType);
    }
    if (g_hooks.updateWorkersResource && baseResource) g_hooks.updateWorkersResource(*this, baseResource->Type());
    if (MultiUpgradePurchaseZoneBehavior* zone = shipUpgradePoint.Get()) zone->Initialise(shipUpgradeType);

    SimpleInit(opened);
}

void PierBehavior::SetNavigationCollidersEnabled(bool enabled) {
    for (const auto& source : navigationColliders)
        if (engine::NavMeshSource* s = source.Get()) s->SetEnabled(enabled);
}

void PierBehavior::SetSceneryShown(bool land, bool environment, bool visuals) {
    if (engine::GameObject* g = landObject.Get()) g->SetActive(land);
    if (engine::GameObject* g = environmentObject.Get()) g->SetActive(environment);
    if (PierVisualsTier* tier = pierVisuals.Get()) tier->GetGameObject()->SetActive(visuals);
}

void PierBehavior::InitMoneyRVSpawnPoints() {
    if (!g_hooks.initMoneyRVSpawnPoint) return;
    for (const auto& point : moneyRVSpawnPoints)
        if (engine::GameObject* g = point.Get()) g_hooks.initMoneyRVSpawnPoint(*this, *g);
}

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

void PierBehavior::InitClosed(bool tutorial) {
    if (engine::GameObject* g = workerManager.Get()) g->SetActive(false);
    SetNavigationCollidersEnabled(tutorial);
}

// --- Opening ---------------------------------------------------------------------------------

void PierBehavior::StopOpeningTweens() {
    for (auto& tween : openingTweens)
        if (tween && tween->isActive) tween->Kill();
    openingTweens.clear();
}

void PierBehavior::SimpleOpen() {
    engine::Ref<PierBehavior> self(this);
    auto grow = [self] {
        PierBehavior* pier = self.Get();
        if (!pier) return;
        if (engine::GameObject* g = pier->landObject.Get()) g->SetActive(true);
        if (PierVisualsTier* tier = pier->pierVisuals.Get()) tier->GetGameObject()->SetActive(true);
        engine::Transform* t = pier->GetTransform();
        t->SetLocalScale(engine::Vector3::Zero());
        pier->openingTweens.push_back(TweenExtensions::DOScale(t, 1.0f, OPEN_GROW_TIME)
                                          ->SetEasing(Ease::Type::SineIn)
                                          ->OnComplete([self] {
                                              if (PierBehavior* p = self.Get()) p->OnOpeningGrown();
                                          }));
    };
    if (LockedByXpIndicatorSign* sign = lockedByLevelIndicator.Get())
        sign->PlayUnlockAnimation(grow);
    else
        grow();
}

void PierBehavior::OnOpeningGrown() {
    if (engine::GameObject* env = environmentObject.Get()) {
        env->SetActive(true);
        engine::Transform* t = env->GetTransform();
        engine::Vector3 scale = t->LocalScale();
        scale.y = 0;
        t->SetLocalScale(scale);
        engine::Ref<engine::Transform> envRef(t);
        engine::Ref<PierBehavior> self(this);
        openingTweens.push_back(TweenExtensions::DOScaleY(t, ENVIRONMENT_OVERSHOOT, ENVIRONMENT_GROW_TIME)
                                    ->SetEasing(Ease::Type::SineIn)
                                    ->OnComplete([self, envRef] {
                                        PierBehavior* pier = self.Get();
                                        engine::Transform* e = envRef.Get();
                                        if (!pier || !e) return;
                                        pier->openingTweens.push_back(
                                            TweenExtensions::DOScaleY(e, 1.0f, ENVIRONMENT_SETTLE_TIME)
                                                ->SetEasing(Ease::Type::SineOut));
                                    }));
    }
    SpawnShip();
    if (UpgradeBoothBehavior* booth = upgradeBooth.Get()) booth->Spawn();
    if (engine::GameObject* g = workerManager.Get()) g->SetActive(true);
    SetNavigationCollidersEnabled(true);
    isActive = true;
    if (MoneyStackBehaviour* stack = moneyStack.Get()) stack->GetGameObject()->SetActive(true);
    OnPierSpawnedAndActivated();
    InitMoneyRVSpawnPoints();
    ActivateTutorial();
    engine::Ref<PierBehavior> self(this);
    LevelController::UpdateNavmesh([self] {
        if (PierBehavior* pier = self.Get()) pier->EnableNavMeshComponents();
    });
}

void PierBehavior::EnableNavMeshComponents() {
    if (g_hooks.initWorkersRush) g_hooks.initWorkersRush(*this);
    SpawnWorkers();
}

void PierBehavior::SpawnWorkers() {
    if (g_hooks.updateWorkersResource && baseResource) g_hooks.updateWorkersResource(*this, baseResource->Type());
    if (g_hooks.initWorkers) g_hooks.initWorkers(*this);
    UpgradePurchaseZoneBehavior* zone = workersUpgradePoint.Get();
    if ((!zone || !zone->IsBuyingPointActivated()) && g_hooks.onWorkerUpgradeDisabled)
        g_hooks.onWorkerUpgradeDisabled(*this);
}

// --- Ship ------------------------------------------------------------------------------------

void PierBehavior::SpawnShip() {
    // Looked up at each spawn: the pool belongs to the loaded level and is rebuilt with it.
    Pool* pool = PoolManager::GetPoolByName(SHIP_POOL_NAME);
    if (!pool) {
        engine::Log::WarningF("[Pier]: There is no \"{}\" pool: {} has no ship", SHIP_POOL_NAME, GetGameObject()->Name());
        return;
    }
    engine::GameObject* spawned = pool->GetPooledObject(true);
    if (!spawned) return;
    spawned->GetTransform()->SetParent(GetTransform());
    ship = spawned;
    if (g_hooks.initShip) g_hooks.initShip(*this, *spawned);
    if (ShipBody()) InitShipBody();
}

void PierBehavior::InitShipBody() {
    ShipPileComplex* body = ShipBody();
    pileExtractor = body ? body->Extractor() : nullptr;
    InvokeOnPileExtractorChanged(pileExtractor.Get());
}

void PierBehavior::OnShipDeparted(engine::GameObject* departedShip) {
    if (departedShip && g_hooks.returnShipToPier) g_hooks.returnShipToPier(*this, *departedShip);
}

void PierBehavior::OnShipUpgraded() {
    if (engine::GameObject* s = ship.Get(); s && g_hooks.stopShip) g_hooks.stopShip(*this, *s);
    if (g_hooks.onShipUpgraded) g_hooks.onShipUpgraded(shipUpgrade);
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
    for (const ResourceRelation& relation : resourceRelations)
        if (relation.fishResource == fish) return &relation;
    return nullptr;
}

void PierBehavior::OnBasicResourceChanged(ResourceType type) {
    if (baseResource && baseResource->Type() == type) return;
    const ResourceData* data = ResourceManager::GetResourceData(type);
    if (!data) {
        engine::Log::ErrorF("[Pier]: {} has no resource data for its new fish {}", GetGameObject()->Name(),
                            engine::EnumToString(type));
        return;
    }
    OnResourceUpdate(data);
}

void PierBehavior::OnResourceUpdate(const ResourceData* newResource) {
    if (!newResource) return;
    const ResourceType oldFish = baseResource ? baseResource->Type() : ResourceType::None;
    const ResourceType newFish = newResource->Type();
    prevResourceType = oldFish;
    baseResource = newResource;
    if (g_hooks.updateWorkersResource) g_hooks.updateWorkersResource(*this, newFish);
    if (engine::GameObject* s = ship.Get(); s && g_hooks.setShipResource) g_hooks.setShipResource(*this, *s, newFish);

    // What the player carries follows the fish: the fish itself and, index by index, its products.
    if (StorageBehavior* carried = PlayerBehavior::Storage()) {
        carried->SwapResources(newFish, oldFish);
        const ResourceRelation* from = FindRelation(oldFish);
        const ResourceRelation* to = FindRelation(newFish);
        if (from) {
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

    if (IsWorkersRushActive() && g_hooks.rushResourceUpdate) g_hooks.rushResourceUpdate(*this, newResource);
}

// --- Rush, boosts, teardown --------------------------------------------------------------------

void PierBehavior::OnWorkersRushActivated() {
    ShipPileComplex* body = ShipBody();
    if (!body || !baseResource) return;
    if (StorageBehavior* hold = body->Storage()) hold->Fill(baseResource->Type());
}

bool PierBehavior::IsWorkersRushActive() const { return g_hooks.isWorkersRushActive && g_hooks.isWorkersRushActive(*this); }

std::int32_t PierBehavior::WorkersAmount() const { return g_hooks.workersAmount ? g_hooks.workersAmount(*this) : 0; }

void PierBehavior::ApplySpeedBoost(float factor) {
    if (g_hooks.applyWorkersSpeedBoost) g_hooks.applyWorkersSpeedBoost(*this, factor);
}

void PierBehavior::Clear() {
    StopOpeningTweens();
    if (g_hooks.clearWorkers) g_hooks.clearWorkers(*this);
    if (engine::GameObject* s = ship.Get()) {
        if (g_hooks.clearShip) g_hooks.clearShip(*this, *s);
        if (engine::World* world = s->GetWorld()) world->Destroy(s);
    }
    ship = nullptr;
    pileExtractor = nullptr;
}

}  // namespace Brightwell::HarborFalcon
