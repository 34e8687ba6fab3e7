#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/economy/ShipPileComplex.h"
#include "game/port/ShipPartBehavior.h"
#include "game/port/ShipPartUpgradePoint.h"

namespace Brightwell::HarborFalcon {

class ShipAnimationHandler;
class ShipBehavior;
class ShipPartData;
class WorkerBehavior;

// A ship's hull: the hold, the deck that is walkable while moored, the gangway animations, the
// slots the parts go into and the list of who is aboard. The hull's own trigger counts who is
// aboard while the ship can be unloaded; the last one off an empty hold sends the ship away.
class ShipBodyBehavior : public ShipPartBehavior {
public:
    // Animator trigger and state names of the gangway.
    static constexpr const char* DROP_BRIDGE = "Drop Bridge";
    static constexpr const char* RAISE_BRIDGE = "Raise Bridge";
    static constexpr const char* DEFAULT_BRIDGE = "Hidden Bridge";
    static constexpr float PART_GROW_TIME = 0.3f;

    // Authored.
    engine::Ref<engine::GameObject> graphicsObject;
    engine::Ref<engine::Animator> shipAnimator;
    engine::Ref<engine::GameObject> bridge;
    engine::Ref<engine::ParticleSystem> bridgeParticle;
    // The deck's walkable geometry; on only while moored. Each sits on an object of its own.
    std::vector<engine::Ref<engine::NavMeshSource>> navMeshColliders;
    engine::Ref<engine::BoxCollider> waitingZone;
    std::vector<engine::Ref<ShipPartUpgradePoint>> upgradePoints;  // slot k takes the k-th part
    engine::Ref<ShipPileComplex> pileComplex;
    engine::Ref<engine::ParticleSystem> spawnParticle;
    std::vector<engine::Ref<engine::Transform>> treasureSpawns;
    engine::Vector3 previewOffset;
    std::int32_t dockPartAmount = 0;
    bool isDummy = false;  // a placeholder: the ship switches itself off once it is set up

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    std::int32_t GetFishCount() const;
    // The hull's time less what every part takes off.
    float GetFishingTime() const;
    void SetNavMeshState(bool on);

    void DropBridge();
    void DepartPier();
    void ReturnToPier();
    void BridgeReset();

    void PlacePart(ShipPartBehavior* part, bool animate);
    // Drops the part on trial, then mounts this one in the next slot for good.
    void InstallPart(ShipPartBehavior* part, bool animate);
    // Shows the part in the next slot without keeping it; a previous trial part goes.
    void TryPart(const ShipPartData& data, ShipPartBehavior* part);
    void DiscardTrialPart();
    // Where the next part goes (the camera looks there while it is chosen).
    engine::Vector3 GetCameraTarget() const;

    // Animation events, through the relay.
    void BridgeDropped();
    void BridgeRaised() {}
    void PlayBridgeParticle();
    void PlayUpgradeParticle();

    void PlayBounceAnimation(std::function<void()> callback);
    engine::Transform* GetTreasureSpawnTranform() const;

    bool IsWarkerInside(const WorkerBehavior* worker) const;
    // Takes the worker's object off the list; true when nobody is left aboard.
    bool RemoveWorker(const WorkerBehavior* worker);
    void ResetWorkers() { insideList.clear(); }
    // Aboard now, in order of boarding (an object may be listed twice).
    const std::vector<engine::Ref<engine::GameObject>>& InsideList() const { return insideList; }

    engine::GameObject* GraphicsObject() const { return graphicsObject.Get(); }
    engine::GameObject* Bridge() const { return bridge.Get(); }
    ShipPileComplex* PileComplex() const { return pileComplex.Get(); }
    std::int32_t DockPartAmount() const { return dockPartAmount; }
    bool IsDummy() const { return isDummy; }
    ShipBehavior* Ship() const;
    void SetShip(ShipBehavior* owner);
    const std::vector<engine::Ref<ShipPartBehavior>>& Parts() const { return parts; }
    ShipPartBehavior* TempPart() const { return tempPart.Get(); }
    ShipAnimationHandler* AnimationHandler() const { return shipAnimationHandler.Get(); }

    // Takes an object out of the ship's tree at once (so nothing finds it in the children any
    // more) and destroys it at the end of the frame.
    static void Discard(engine::GameObject* object);

    template <class V>
    void Fields(V& v) {
        ShipPartBehavior::Fields(v);
        v("graphicsObject", graphicsObject);
        v("shipAnimator", shipAnimator);
        v("bridge", bridge);
        v("bridgeParticle", bridgeParticle);
        v("navMeshColliders", navMeshColliders);
        v("waitingZone", waitingZone);
        v("upgradePoints", upgradePoints);
        v("pileComplex", pileComplex);
        v("spawnParticle", spawnParticle);
        v("treasureSpawns", treasureSpawns);
        v("previewOffset", previewOffset);
        v("dockPartAmount", dockPartAmount);
        v("isDummy", isDummy);
    }

private:
    const ShipPartUpgradePoint* NextPoint() const;
    static bool Aboard(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* object);

    engine::Ref<ShipBehavior> ship;
    std::vector<engine::Ref<ShipPartBehavior>> parts;
    engine::Ref<ShipPartBehavior> tempPart;
    engine::Ref<ShipAnimationHandler> shipAnimationHandler;
    std::vector<engine::Ref<engine::GameObject>> insideList;
};

}  // namespace Brightwell::HarborFalcon
