#pragma once

#include "game/economy/JuicyBounce.h"

#include <cstdint>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourceType.h"
#include "game/economy/StorageBehavior.h"
#include "game/port/ContainerUIIndicator.h"

namespace Brightwell::HarborFalcon {

class ContainersPierBehavior;
class ContainerUpgrade;

// One container of the container dock with its crane. Fish dropped into it pay their price
// into its money stack; once it is full the crane takes it away, the panel shows the delivery
// for the stage's time, and the crane brings it back empty. The crane's animation events
// (relayed by CarAnimationHelper) move the body between the crane's hook and the ground.
class ContainerBehavior final : public engine::Component {
public:
    static constexpr const char* PLACE_STATE = "Place";
    static constexpr const char* TAKE_STATE = "Take";
    static constexpr const char* APPEAR_CLIP = "Container Appear 01";
    static constexpr const char* PREMIUM_CLIP = "Premium Floating";
    // How far below the crane's hook point the hanging body is.
    static constexpr float HOOK_OFFSET = 6.45f;
    // Arrive moves the container far off for two frames, so that nothing near it keeps the
    // stale contact, then puts it back.
    static constexpr float ARRIVAL_SHIFT = 100.0f;
    static constexpr int ARRIVAL_SHIFT_FRAMES = 2;

    // Authored.
    engine::Ref<engine::Transform> craneTransform;
    engine::Ref<engine::Animator> craneAnimator;
    engine::Ref<engine::GameObject> graveObject;        // the marks on the ground under a placed container
    engine::Ref<engine::Transform> containerTransform;  // the body
    engine::Ref<StorageBehavior> pile;
    engine::Ref<engine::ParticleSystem> upgradeParticle;
    ContainerUIIndicator containerUIIndicator;
    engine::Ref<engine::ClipPlayer> containerAppearAnimation;
    JuicyBounce bounce;  // what squashes as a fish lands; the body when it names nothing
    bool isPremium = false;

    SimpleCallback OnDeparted;
    SimpleCallback OnArrived;
    SimpleCallback OnGone;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Binds the container to its dock and the upgrade's current stage. A store copy (a preview)
    // listens to nothing.
    void Initialize(ContainersPierBehavior* dock, ContainerUpgrade* upgrade, bool isStoreCopy = false);
    // The dock's fish changed from `previousType`: the pile takes the new fish and turns the
    // old ones into it.
    void UpdateResource(ResourceType previousType);
    // The drop-off zone now fills this container's pile.
    void SetExtractor(EntityStorageExtractorBehavior* zone);
    void SetMoneyStack(MoneyStackBehaviour* stack) { moneyStack = stack; }
    // Puts that many fresh items of the type into the pile at once (an upgrade keeps the fish).
    void FillStorage(ResourceType type, std::int32_t count);
    // After an upgrade: particles, the appear clip, and the panel back.
    void Spawn();
    // The crane brings the container in.
    void Arrive();
    // The crane takes the container away; asked while busy, it goes once it is back.
    void Depart();
    void Disable();
    void Enable();
    void Clear();
    // Stops listening to the pile and the drop-off zone; the dock calls it before it destroys
    // a container that it replaces.
    void Unsubscribe();

    std::int32_t Count() const;
    bool IsAvailable() const { return isAvailable; }
    engine::Vector3 GetExtractorPosition() const;
    engine::Vector3 GetRandomExtractorPosition() const;
    ContainerUIIndicator& UIIndicator() { return containerUIIndicator; }
    const ContainerUIIndicator& UIIndicator() const { return containerUIIndicator; }

    // The crane's animation events.
    void OnPickContainer();
    void OnContainerPlaced();
    void OnCraneMoveFinished();
    void OnCraneDerived();
    void HasReturned();
    void ResetStorage() {}

    bool IsDeparted() const { return departed; }
    bool ShouldReturn() const { return shouldReturn; }
    bool ShouldDepart() const { return shouldDepart; }
    float DeliveringTime() const { return deliveringTime; }
    ContainersPierBehavior* Pier() const { return pier.Get(); }
    EntityStorageExtractorBehavior* Extractor() const { return extractor.Get(); }
    MoneyStackBehaviour* MoneyStack() const { return moneyStack.Get(); }
    StorageBehavior* Pile() const { return pile.Get(); }
    bool IsCraneShown() const;

    template <class V>
    void Fields(V& v) {
        v("craneTransform", craneTransform);
        v("craneAnimator", craneAnimator);
        v("graveObject", graveObject);
        v("containerTransform", containerTransform);
        v("pile", pile);
        v("upgradeParticle", upgradeParticle);
        v("containerUIIndicator", containerUIIndicator);
        v("containerAppearAnimation", containerAppearAnimation);
        v("bounce", bounce);
        v("isPremium", isPremium);
    }

private:
    void OnResourceExtracted();
    void OnStorageFilled();
    void OnDelivered();
    void SetCraneShown(bool shown);
    void SetBodyShown(bool shown);
    void PlayCrane(const char* state);
    // The body hangs below the crane's hook and moves with it.
    void HangBodyOnCrane();
    // The body stands on the container's ground again.
    void PutBodyBack();
    void Bounce();
    // Puts a container that Arrive moved away back on its spot now.
    void CancelPendingArrival();
    engine::Routine AppearRoutine();
    static void Kill(std::shared_ptr<TweenCase>& tween);

    engine::Ref<ContainersPierBehavior> pier;
    engine::Ref<EntityStorageExtractorBehavior> extractor;
    engine::Ref<MoneyStackBehaviour> moneyStack;
    float deliveringTime = 4.0f;
    bool departed = false;
    bool shouldReturn = true;
    bool shouldDepart = false;
    bool isAvailable = false;
    bool isStoreCopy = false;
    engine::Vector3 bodyLocalPosition;
    engine::Quaternion bodyLocalRotation;

    SimpleCallback::Handle filledHandle = 0;
    SimpleResourceCallback::Handle extractedHandle = 0;
    engine::Ref<StorageBehavior> subscribedPile;
    engine::Ref<EntityStorageExtractorBehavior> subscribedZone;
    std::shared_ptr<TweenCase> pendingArrival;
    engine::Vector3 arrivalPosition;
    bool isShiftedForArrival = false;
    std::shared_ptr<TweenCase> deliveryStart;
    engine::RoutineHandle appearRoutine;
    bool registered = false;
};

}  // namespace Brightwell::HarborFalcon
