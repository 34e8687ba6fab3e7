#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ShipPileComplex.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class PierBehavior;
class ShipBodyBehavior;
class ShipPartBehavior;
class ShipPartData;
class ShipUpgrade;
class StorageBehavior;
class WorkerBehavior;

// A dock's ship. It is built from the boat upgrade's recorded choices (a hull and the parts
// mounted on it), moors at the dock with a full hold, and once the hold is empty and nobody is
// aboard it sails to the dock's spawn point, empties there and comes straight back full. It is
// unusable from the start of a departure until the bridge is down and the navigation mesh has
// been rebuilt with the deck. A boat purchase stops it at the dock until the new part is in.
//
// States: moored (available, may depart) -> departing -> returning -> moored; any of them ->
// upgrading (neither) -> moored through ResetResources; disabled -> ArriveFromSpawnPoint -> moored.
class ShipBehavior final : public engine::Component {
public:
    static constexpr float SPEED = 40.0f;  // world units per second, both ways
    static constexpr float EMERGENCY_CHECK_INTERVAL = 20.0f;
    static constexpr float EMERGENCY_CONFIRM_DELAY = 10.0f;
    static constexpr float HULL_GROW_TIME = 0.3f;
    // A purchased hull is still growing; the hold's areas are read once it has.
    static constexpr float HOLD_INIT_DELAY = 0.3f;
    // After the bridge went down on a ship that was put in place rather than sailed in.
    static constexpr float MOORING_REBUILD_DELAY = 0.5f;
    static constexpr const char* EMERGENCY_DEPARTURE_LOG = "Emergency ship departure triggered";

    // Authored.
    engine::Ref<engine::Transform> cameraTarget;           // the next stage's camera point while there is no hull
    engine::AssetRef<IntVariable> departedAmountVariable;  // +1 at every departure

    SimpleCallback OnDeparted;  // starts to leave the dock
    SimpleCallback OnArrived;   // moored and usable again
    SimpleCallback OnEmptied;   // the hold became empty
    SimpleCallback onNewPartInstalled;

    void OnEnable() override;
    void OnDestroy() override;

    void Initialize(PierBehavior* pier, ResourceType resource);
    // Rebuilds hull and parts from the upgrade's recorded choices and registers the ship.
    void SetUpgrade(BaseUpgrade* upgrade);
    void InitShipBody(bool animated);
    void InitShipWithBody(bool delayedInit);
    void UpdateResource(ResourceType type) { resource = type; }
    // Sails in from the spawn point; the first-dock tutorial brings the ship so.
    void ArriveFromSpawnPoint(std::function<void()> onArrived);
    void DepartPier();
    void ReturnToPier();
    // Kills the running move or pending delayed call.
    void Stop();
    void Disable();
    void Clear();
    void ResetBody();
    // Refilled, available, may depart, nobody aboard.
    void ResetResources();

    // A boat stage was paid: the ship is held at the dock; the answer is where the new part goes.
    engine::Vector3 StartUpgrade();
    void TryShipPart(const ShipPartData& data);
    void InstallShipPart(const ShipPartData& data);
    engine::Vector3 GetNextUpgradeCameraTarget() const;

    void RemoveWorker(WorkerBehavior* worker);
    // A disabled worker leaves the hold's pick-up zone and the deck; retried every frame until
    // the ship has a hold.
    void RemoveWorkerFromExtractors(WorkerBehavior* worker);

    ShipPileComplex* GetNonEmptyPileComplex() const;
    ShipPileComplex* GetRandomPileComplex() const { return PileComplex(); }

    // The end of a mooring: the mesh has been rebuilt with the deck.
    void OnMooringComplete();

    PierBehavior* Pier() const;
    ShipPileComplex* PileComplex() const;
    StorageBehavior* Hold() const;
    std::int32_t DockPartAmount() const;
    ResourceType Resource() const { return resource; }
    ShipBodyBehavior* ShipBody() const;
    // The hull shown on trial during a part choice (the installed one is hidden meanwhile).
    ShipBodyBehavior* TrialBody() const;
    ShipUpgrade* Upgrade() const { return upgrade; }
    bool IsEmpty() const;
    bool CanDepart() const { return canDepart; }
    void SetCanDepart(bool value) { canDepart = value; }
    bool IsAvailable() const { return isAvailable; }
    // Also opens or closes the hold's pick-up zone, which the workers and the player check.
    void SetIsAvailable(bool value);
    float FishingTime() const { return fishingTime; }
    const std::shared_ptr<TweenCase>& MovementCase() const { return movementCase; }
    // Seconds from the dock to the spawn point (or back).
    float TravelTime() const;

    template <class V>
    void Fields(V& v) {
        v("cameraTarget", cameraTarget);
        v("departedAmountVariable", departedAmountVariable);
    }

private:
    engine::Routine EmergencyDepartureCheck();
    void KillMovement();
    engine::Vector3 DockPosition() const;
    engine::Vector3 SpawnPosition() const;
    // Builds an option's template below the ship; null (logged) when it has no ship part.
    ShipPartBehavior* BuildPart(const ShipPartData& data);
    // Puts a hull on the ship at its origin, growing it in when animated.
    void AttachHull(ShipBodyBehavior* body, bool animated);
    void ReplaceBody(ShipBodyBehavior* body);
    // Drops the hull on trial and shows the installed one again.
    void DiscardTrialBody();
    void SubscribeHoldEmptied();
    void UnsubscribeHoldEmptied();
    void SetMaxHoldSize();
    void OnArrivedAtDockPosition();

    engine::Ref<PierBehavior> pier;
    ResourceType resource = ResourceType::None;
    ShipUpgrade* upgrade = nullptr;  // upgrade assets live for the whole run
    std::shared_ptr<TweenCase> movementCase;
    engine::Ref<ShipBodyBehavior> shipBody;
    engine::Ref<ShipBodyBehavior> trialBody;
    float fishingTime = 0;
    bool isAvailable = false;
    bool canDepart = true;
    engine::Ref<StorageBehavior> subscribedHold;
    SimpleCallback::Handle holdEmptiedHandle = 0;
    engine::RoutineHandle emergencyRoutine;
};

}  // namespace Brightwell::HarborFalcon
