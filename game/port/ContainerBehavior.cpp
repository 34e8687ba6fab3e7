/*
 * Runs a dock container through its cycle: fish come in through the extractor zone and pay money
 * one by one, a filled pile sends the container off by crane, and when the delivery time is over
 * the pile is emptied and the crane sets it down again. Initialize connects it to its pier, pile
 * and zone, and Awake must have stored the body's resting pose before the crane carries it. The
 * isAvailable flag guards the moves: it is false while the container is away or being moved, and
 * HasReturned sets it again. A Depart asked for in between is kept in shouldDepart.
 */
#include "game/port/ContainerBehavior.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// Accepts an empty pointer or a finished tween, and leaves the pointer empty in each case.
void ContainerBehavior::Kill(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}

void ContainerBehavior::Awake() {
    // The crane later takes the body as its child, which changes its local pose. PutBodyBack
    // restores the one stored here.
    if (engine::Transform* body = containerTransform.Get()) {
        bodyLocalPosition = body->LocalPosition();
        bodyLocalRotation = body->LocalRotation();
    }
}

// The flag pairs each Add with one Remove, so the indicator is listed at most once however often
// the object is switched on and off.
void ContainerBehavior::OnEnable() {
    if (registered) return;
    DistanceToggleRegistration::Add(&containerUIIndicator);
    registered = true;
}

void ContainerBehavior::OnDisable() {
    if (!registered) return;
    DistanceToggleRegistration::Remove(&containerUIIndicator);
    registered = false;
}

void ContainerBehavior::OnDestroy() {
    Unsubscribe();
    Kill(pendingArrival);
    Kill(deliveryStart);
    bounce.Clear();
    containerUIIndicator.Clear();
    // The list holds the address of a member of this object, so the entry must be gone before the
    // object is.
    if (registered) DistanceToggleRegistration::Remove(&containerUIIndicator);
    registered = false;
}

// --- Set-up ----------------------------------------------------------------------------------

void ContainerBehavior::Initialize(ContainersPierBehavior* dock, ContainerUpgrade* upgrade, bool storeCopy) {
    // Set before UpdateResource below, which gets the fish type from the pier.
    pier = dock;
    isStoreCopy = storeCopy;
    const ContainerStage* stage = upgrade ? upgrade->GetCurrentStage() : nullptr;
    deliveringTime = stage ? stage->DeliveringTime() : ContainerStage::DEFAULT_DELIVERING_TIME;
    StorageBehavior* storage = pile.Get();
    if (!storage) engine::Log::ErrorF("[Container]: {} has no pile; it takes no fish", GetGameObject()->Name());
    // The capacity is read at once: the grid cannot wait for its usual two frames.
    if (auto* grid = dynamic_cast<ResourcePileBehavior*>(storage)) grid->BuildGrid();
    // None says there was no earlier fish, so the pile gets its type and nothing on it is swapped.
    UpdateResource(ResourceType::None);

    Unsubscribe();
    // A store copy subscribes to nothing: it pays no money, does not bounce and does not leave
    // when its pile is full.
    if (!storeCopy) {
        engine::Ref<ContainerBehavior> self(this);
        if (storage) {
            filledHandle = storage->OnFilled.Add([self] {
                if (ContainerBehavior* c = self.Get()) c->OnStorageFilled();
            });
            // A handle is valid only at the object that gave it out. The pile and the zone are
            // therefore remembered apart from the pile and extractor fields, which may point
            // elsewhere by the time Unsubscribe runs.
            subscribedPile = storage;
        }
        if (EntityStorageExtractorBehavior* zone = extractor.Get()) {
            extractedHandle = zone->OnResourceExtracted.Add([self](ResourceBehavior*) {
                if (ContainerBehavior* c = self.Get()) c->OnResourceExtracted();
            });
            subscribedZone = zone;
        }
    }
    isAvailable = true;
    SetCraneShown(false);

    const ResourceData* fish = dock ? dock->BaseResource() : nullptr;
    containerUIIndicator.Init(storage ? storage->Capacity() : 0, fish ? fish->MinimalisticIcon() : std::string(),
                              fish ? fish->MinimalisticIconColor() : engine::Color::White());
}

void ContainerBehavior::Unsubscribe() {
    if (StorageBehavior* storage = subscribedPile.Get(); storage && filledHandle)
        storage->OnFilled.Remove(filledHandle);
    if (EntityStorageExtractorBehavior* zone = subscribedZone.Get(); zone && extractedHandle)
        zone->OnResourceExtracted.Remove(extractedHandle);
    filledHandle = 0;
    extractedHandle = 0;
    subscribedPile = nullptr;
    subscribedZone = nullptr;
}

void ContainerBehavior::SetExtractor(EntityStorageExtractorBehavior* zone) {
    extractor = zone;
    if (zone) zone->SetDestinationStorage(pile.Get());
}

// Without a pier or a fish it changes nothing. Otherwise the pile accepts the new type first, and
// the stored fish are swapped only when there was an earlier type and it differs.
void ContainerBehavior::UpdateResource(ResourceType previousType) {
    const ContainersPierBehavior* dock = pier.Get();
    const ResourceData* fish = dock ? dock->BaseResource() : nullptr;
    if (!fish) return;
    const ResourceType current = fish->Type();
    if (StorageBehavior* storage = pile.Get()) {
        storage->SetRequiredResource(current);
        if (previousType != ResourceType::None && previousType != current)
            storage->SwapResources(current, previousType);
    }
    containerUIIndicator.SetIcon(fish->MinimalisticIcon());
    containerUIIndicator.SetIconColor(fish->MinimalisticIconColor());
}

// Caps the request at the free room: with a capacity of 20, 18 stored and 5 asked for, 2 are taken
// from the pools. The amount is shown from here because the other updates come only from the
// zone's event and the end of a delivery.
void ContainerBehavior::FillStorage(ResourceType type, std::int32_t count) {
    StorageBehavior* storage = pile.Get();
    if (!storage || count <= 0) return;
    // Only what fits is taken out of the pools, so nothing is left lying around.
    const std::int32_t room = std::max(0, storage->Capacity() - storage->Count());
    const std::vector<ResourceBehavior*> items = ResourceManager::GetResources(type, std::min(count, room));
    storage->StoreInstant(items);
    containerUIIndicator.UpdateAmount(storage->Count());
}

// --- Deliveries ------------------------------------------------------------------------------

void ContainerBehavior::OnResourceExtracted() {
    const ContainersPierBehavior* dock = pier.Get();
    const ResourceData* fish = dock ? dock->BaseResource() : nullptr;
    // Money comes with each fish as it goes in, not when the container is delivered. The price is
    // that of the pier's current fish; the item handed over by the event is not looked at.
    if (MoneyStackBehaviour* stack = moneyStack.Get(); stack && fish) stack->AddMoney(fish->Price());
    if (StorageBehavior* storage = pile.Get()) containerUIIndicator.UpdateAmount(storage->Count());
    Bounce();
}

void ContainerBehavior::Bounce() {
    // The transform is handed over on first use and kept from then on.
    if (!bounce.transform) bounce.transform = containerTransform;
    if (!bounce.IsActive()) bounce.Activate();
    bounce.Bounce();
}

void ContainerBehavior::OnStorageFilled() {
    // Cleared before the crane moves, so that a Depart during the delivery is put off and does not
    // start a second move.
    isAvailable = false;
    OnDeparted();
    SetCraneShown(true);
    SetBodyShown(true);
    PlayCrane(TAKE_STATE);
    // Marks a delivery under way until OnDelivered resets it; HasReturned reads it to decide about
    // the panel.
    departed = true;

    // One delivery timer at a time: a start still waiting for its frame is dropped before the new
    // one is queued.
    Kill(deliveryStart);
    engine::Ref<ContainerBehavior> self(this);
    deliveryStart = Tween::NextFrame([self] {
        ContainerBehavior* c = self.Get();
        if (!c) return;
        // The container is looked up again both here and when the time is up, as it may be gone at
        // either moment.
        c->containerUIIndicator.EnableDeliveringPanel(c->deliveringTime, [self] {
            if (ContainerBehavior* container = self.Get()) container->OnDelivered();
        });
    });
}

// Runs when the panel's time is up. The pile is emptied before the crane brings the body back, so
// the container returns with no fish and shows an amount of 0. It is not available yet; that waits
// for HasReturned.
void ContainerBehavior::OnDelivered() {
    if (StorageBehavior* storage = pile.Get()) storage->Clear();
    OnGone();
    departed = false;
    SetCraneShown(true);
    SetBodyShown(true);
    PlayCrane(PLACE_STATE);
    containerUIIndicator.UpdateAmount(0);
}

// --- Crane -----------------------------------------------------------------------------------

bool ContainerBehavior::IsCraneShown() const {
    const engine::Transform* crane = craneTransform.Get();
    return crane && crane->GetGameObject()->ActiveSelf();
}

void ContainerBehavior::SetCraneShown(bool shown) {
    engine::Transform* crane = craneTransform.Get();
    if (!crane) return;
    // The crane appears at full size whatever scale it was left with.
    if (shown) crane->SetLocalScale(engine::Vector3::One());
    crane->GetGameObject()->SetActive(shown);
}

void ContainerBehavior::SetBodyShown(bool shown) {
    if (engine::Transform* body = containerTransform.Get()) body->GetGameObject()->SetActive(shown);
}

void ContainerBehavior::PlayCrane(const char* state) {
    if (engine::Animator* animator = craneAnimator.Get()) animator->Play(state);
}

// Makes the body a child of the crane, HOOK_OFFSET below it, so it follows the crane's movement
// without being moved by code on each frame.
void ContainerBehavior::HangBodyOnCrane() {
    engine::Transform* body = containerTransform.Get();
    engine::Transform* crane = craneTransform.Get();
    if (!body || !crane) return;
    body->SetParent(crane, true);
    body->SetLocalPosition({0.0f, -HOOK_OFFSET, 0.0f});
}

void ContainerBehavior::PutBodyBack() {
    engine::Transform* body = containerTransform.Get();
    if (!body) return;
    // The parent changes first, because the stored pose is relative to the container and would be
    // wrong under the crane.
    body->SetParent(GetTransform(), true);
    body->SetLocalPosition(bodyLocalPosition);
    body->SetLocalRotation(bodyLocalRotation);
}

void ContainerBehavior::OnPickContainer() { HangBodyOnCrane(); }

void ContainerBehavior::OnContainerPlaced() {
    engine::Transform* body = containerTransform.Get();
    engine::Transform* crane = craneTransform.Get();
    if (body && crane) {
        // Placed in world space straight below the crane while still its child, then handed back
        // to the container with that position kept. The exact resting pose follows in HasReturned
        // through PutBodyBack.
        body->SetPosition(crane->Position() - engine::Vector3{0.0f, HOOK_OFFSET, 0.0f});
        body->SetParent(GetTransform(), true);
    }
    if (isPremium)
        if (engine::ClipPlayer* clips = containerAppearAnimation.Get()) clips->Play(PREMIUM_CLIP);
}

void ContainerBehavior::OnCraneMoveFinished() {
    if (engine::GameObject* marks = graveObject.Get()) marks->SetActive(true);
    containerUIIndicator.Show();
    HasReturned();
    SetCraneShown(false);
}

void ContainerBehavior::OnCraneDerived() { SetCraneShown(false); }

void ContainerBehavior::HasReturned() {
    // Has to come before the check for a waiting departure: Depart would otherwise see a busy
    // container and put itself off again.
    isAvailable = true;
    PutBodyBack();
    if (!departed) containerUIIndicator.Show();
    if (shouldDepart) {
        shouldDepart = false;
        Depart();
        return;
    }
    // Reached only when no departure is waiting, so the zone does not open for a container that is
    // about to leave.
    if (EntityStorageExtractorBehavior* zone = extractor.Get()) zone->SetAvailable(true);
    OnArrived();
}

// --- Moves -----------------------------------------------------------------------------------

void ContainerBehavior::Arrive() {
    // Undoes a shift still in force from an earlier call. Otherwise the shifted place would be
    // stored as the real one, and the container would end up one ARRIVAL_SHIFT further along x.
    CancelPendingArrival();
    engine::Transform* t = GetTransform();
    arrivalPosition = t->Position();
    // The shift lasts ARRIVAL_SHIFT_FRAMES frames: a container at x = 4 stands at 4 +
    // ARRIVAL_SHIFT until the tween below calls CancelPendingArrival, which puts it back at 4.
    t->SetPosition(arrivalPosition + engine::Vector3{ARRIVAL_SHIFT, 0.0f, 0.0f});
    isShiftedForArrival = true;
    engine::Ref<ContainerBehavior> self(this);
    pendingArrival = Tween::NextFrame(
        [self] {
            if (ContainerBehavior* c = self.Get()) c->CancelPendingArrival();
        },
        ARRIVAL_SHIFT_FRAMES);
    containerUIIndicator.Hide(true);
    HangBodyOnCrane();
    isAvailable = false;
    SetBodyShown(true);
    SetCraneShown(true);
    PlayCrane(PLACE_STATE);
}

void ContainerBehavior::Depart() {
    if (!isAvailable) {
        // The request is remembered, not refused; HasReturned carries it out and clears the flag.
        shouldDepart = true;
        return;
    }
    shouldReturn = false;
    isAvailable = false;
    OnDeparted();
    // Closed so that no fish are taken in while the container leaves. No delivery time starts on
    // this path; only a filled pile does that.
    if (EntityStorageExtractorBehavior* zone = extractor.Get()) zone->SetAvailable(false);
    SetCraneShown(true);
    PlayCrane(TAKE_STATE);
}

void ContainerBehavior::Spawn() {
    if (engine::ParticleSystem* particle = upgradeParticle.Get()) particle->Play();
    if (containerAppearAnimation.Get()) {
        // A second Spawn during the clip would otherwise leave two routines deciding what the same
        // player does next.
        StopRoutine(appearRoutine);
        appearRoutine = StartRoutine(AppearRoutine());
    }
    containerUIIndicator.Hide(true);
    containerUIIndicator.Show();
}

// Plays the appear clip and then settles the player: a premium container goes on to its premium
// clip, and for others the player is switched off. If the appear clip cannot be played, the player
// is left as it is.
engine::Routine ContainerBehavior::AppearRoutine() {
    engine::Ref<engine::ClipPlayer> clips(containerAppearAnimation.Get());
    if (!clips || !clips->Play(APPEAR_CLIP)) co_return;
    // Also true when the player is gone, so the wait cannot go on for ever; the lookup after it
    // then ends the routine.
    auto ended = [clips] { return !clips || !clips->IsPlaying(APPEAR_CLIP); };
    co_await engine::Wait::Until(ended);
    engine::ClipPlayer* player = clips.Get();
    if (!player) co_return;
    if (isPremium) player->Play(PREMIUM_CLIP);
    else player->SetEnabled(false);
}

void ContainerBehavior::Disable() {
    SetBodyShown(false);
    containerUIIndicator.Disable();
    if (engine::GameObject* marks = graveObject.Get()) marks->SetActive(false);
}

void ContainerBehavior::Enable() {
    SetBodyShown(true);
    containerUIIndicator.Enable();
}

void ContainerBehavior::Clear() {
    if (StorageBehavior* storage = pile.Get()) storage->Clear();
    bounce.Clear();
    // A delivery queued for the next frame must not start its timer on a container that has just
    // been emptied.
    Kill(deliveryStart);
    containerUIIndicator.Clear();
    CancelPendingArrival();
}

// Ends a shifted arrival, both when its frames are over and when Arrive or Clear cuts it short.
// The flag lets the position be restored once per shift; without it, a later call would move the
// container to an old arrivalPosition.
void ContainerBehavior::CancelPendingArrival() {
    Kill(pendingArrival);
    if (!isShiftedForArrival) return;
    isShiftedForArrival = false;
    GetTransform()->SetPosition(arrivalPosition);
}

// --- Queries ---------------------------------------------------------------------------------

std::int32_t ContainerBehavior::Count() const {
    const StorageBehavior* storage = pile.Get();
    return storage ? storage->Count() : 0;
}

// Without a zone the container's own position is the answer, so callers get a usable point in each
// case.
engine::Vector3 ContainerBehavior::GetExtractorPosition() const {
    const EntityStorageExtractorBehavior* zone = extractor.Get();
    return zone ? zone->GetTransform()->Position() : GetTransform()->Position();
}

engine::Vector3 ContainerBehavior::GetRandomExtractorPosition() const {
    const EntityStorageExtractorBehavior* zone = extractor.Get();
    return zone ? zone->GetRandomPosition() : GetTransform()->Position();
}

}  // namespace Brightwell::HarborFalcon
