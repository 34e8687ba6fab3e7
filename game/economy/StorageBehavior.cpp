/*
 * Holds the slot, flight, pop and sway mechanics that concrete storages build on; they supply the
 * layout and AdjustMovementPosition. Items are brought to a slot by StartFlight or StartPop, each
 * of which places the item at once when its service is absent. MoveIntoHole and SwapSlotItem keep
 * slot, item and running animation in step. Each frame LateUpdate turns the target's velocity into
 * a smoothed lean along its forward axis, and plays a one-second spring once the target stops.
 */
#include "game/economy/StorageBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/ResourcePileScaleBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kStill = 1e-10f;  // squared length below which the sway target stands still
}

void StorageBehavior::Awake() {
    engine::GameObject* g = GetGameObject();
    ResourcePileScaleBehavior* pop = g->GetComponent<ResourcePileScaleBehavior>();
    if (!pop) pop = g->AddComponent<ResourcePileScaleBehavior>();
    pop->SetData(data);
    scaleBehavior = pop;
}

void StorageBehavior::Start() {
    flightBehavior = ResourcePileFlightBehavior::Instance();
    // Without this seed the first LateUpdate would read the distance from the origin as one
    // frame's movement.
    if (engine::Transform* target = movingTarget.Get()) prevPosition = target->Position();
}

bool StorageBehavior::IsVisible() const {
    if (!renderer) return true;
    return renderer->IsVisible();
}

bool StorageBehavior::IsFlying() {
    ResourcePileFlightBehavior* f = Flight();
    return f && !f->IsEmpty();
}

void StorageBehavior::SetMovementTarget(engine::Transform* target) {
    movingTarget = target;
    if (target) prevPosition = target->Position();
}

void StorageBehavior::LateUpdate() {
    const ResourcePileData* d = data.Get();
    engine::Transform* target = movingTarget.Get();
    if (!d || !d->IsMovable() || !target) return;

    float dt = engine::Time::DeltaTime();
    // A zero time step would divide by zero below.
    if (dt == 0) dt = 1.0f / 60.0f;
    const float now = static_cast<float>(engine::Time::TimeAsDouble());
    const Vector3 position = target->Position();
    const Quaternion rotation = target->Rotation();

    const Vector3 v = (position - prevPosition) / dt * d->ShiftMultiplier();
    prevPosition = position;
    // Closes part of the gap each frame: about 8% at 60 frames a second, all of it once dt reaches
    // 0.2. The clamp prevents overshoot on long frames.
    movementVector += (v - movementVector) * engine::Mathf::Clamp(5 * dt, 0.0f, 1.0f);

    if (v.SqrMagnitude() >= kStill) {
        isSpring = false;
        // The inverse rotation brings the vector into the target's own space, where only the
        // forward part is kept; sideways movement causes no lean.
        const float s = (rotation.Inverse() * movementVector).z;
        AdjustMovementPosition({0, 0, s});
        return;
    }
    // First still frame: the current lean becomes the spring's amplitude, which the curve then
    // scales.
    if (!isSpring) {
        springStartTime = now;
        springShift = {0, 0, (rotation.Inverse() * movementVector).z};
        isSpring = true;
        movementVector = Vector3::Zero();
    }
    const float e = now - springStartTime;
    // The spring lasts one second; after that the stack is held at zero shift.
    if (e > 1) {
        AdjustMovementPosition(Vector3::Zero());
        movementVector = Vector3::Zero();
        return;
    }
    const float f = d->SpringCurve().Evaluate(e);
    // Keeps the smoothed vector equal to the lean on show, so that a target that moves off
    // mid-spring carries on from there without a jump.
    movementVector = rotation * (springShift * f);
    AdjustMovementPosition({0, 0, f * springShift.z});
}

void StorageBehavior::InvokeOnFilled() {
    if (OnFilled) OnFilled();
}

void StorageBehavior::InvokeOnEmptied() {
    if (OnEmptied) OnEmptied();
}

void StorageBehavior::InvokeOnItemStored(ResourceType type) {
    if (OnItemStored) OnItemStored(type);
}

void StorageBehavior::InvokeOnItemWithdrawn(ResourceType type) {
    if (OnItemWithdrawn) OnItemWithdrawn(type);
}

ResourcePileFlightBehavior* StorageBehavior::Flight() {
    if (!flightBehavior) flightBehavior = ResourcePileFlightBehavior::Instance();
    return flightBehavior.Get();
}

void StorageBehavior::StartFlight(const SlotPtr& slot) {
    if (!slot) return;
    if (ResourcePileFlightBehavior* f = Flight()) f->Fly(this, slot);
    else ResourcePileFlightBehavior::Land(this, *slot);
}

bool StorageBehavior::HasFlight(const Slot* slot) {
    ResourcePileFlightBehavior* f = Flight();
    return f && f->Has(slot);
}

void StorageBehavior::DropFlight(const Slot* slot) {
    if (ResourcePileFlightBehavior* f = Flight()) f->Remove(slot);
}

void StorageBehavior::ClearFlights() {
    if (ResourcePileFlightBehavior* f = Flight()) f->Clear(this);
}

void StorageBehavior::StartPop(const SlotPtr& slot) {
    if (!slot) return;
    if (ResourcePileScaleBehavior* pop = scaleBehavior.Get()) pop->Scale(slot);
    else ResourcePileScaleBehavior::Place(*slot);
}

void StorageBehavior::DropPop(const Slot* slot) {
    if (ResourcePileScaleBehavior* pop = scaleBehavior.Get()) pop->Remove(slot);
}

void StorageBehavior::ClearPops() {
    if (ResourcePileScaleBehavior* pop = scaleBehavior.Get()) pop->Clear();
}

void StorageBehavior::Slot::ReleaseItem() {
    if (ResourceBehavior* held = Item()) held->ReturnToPool();
    item = nullptr;
    isStill = true;
}

void StorageBehavior::ReleaseSlots(const std::vector<SlotPtr>& slots) {
    // Flights and pops stop first, or they would go on moving items that are already back in their
    // pools.
    ClearFlights();
    ClearPops();
    for (const SlotPtr& slot : slots) slot->ReleaseItem();
}

void StorageBehavior::MoveIntoHole(const SlotPtr& from, const SlotPtr& to) {
    if (!from || !to || from == to) return;
    ResourceBehavior* moved = from->Item();
    // Must be read before DropFlight, which removes the answer.
    const bool flying = HasFlight(from.get());
    DropFlight(from.get());
    DropPop(from.get());
    from->item = nullptr;
    from->isStill = true;
    to->item = moved;
    to->isStill = true;
    if (!moved) return;
    if (flying) {
        // Still on its way: aim it at the hole instead of the slot it no longer owns.
        StartFlight(to);
        return;
    }
    // The pop poses the item in this storage's space, whatever held it before.
    moved->GetTransform()->SetParent(GetTransform(), true);
    StartPop(to);
}

bool StorageBehavior::SwapSlotItem(const SlotPtr& slot, ResourceType type) {
    ResourceBehavior* old = slot ? slot->Item() : nullptr;
    if (!old) return false;
    // Fetched before the old item is touched, so a failure leaves the slot as it was.
    ResourceBehavior* fresh = ResourceManager::GetResource(type);
    if (!fresh) return false;
    engine::Transform* from = old->GetTransform();
    engine::Transform* to = fresh->GetTransform();
    to->SetParent(GetTransform(), true);
    // The pose is copied while the old item still has it; returning it to the pool comes after.
    to->SetPosition(from->Position());
    to->SetRotation(from->Rotation());
    to->SetLocalScale(from->LocalScale());
    slot->item = fresh;
    old->ReturnToPool();
    // The flight is found by its slot, so the slot must already hold the new item.
    if (ResourcePileFlightBehavior* f = Flight()) f->ChangeItem(slot.get());
    return true;
}

void StorageBehavior::ApplyAdjustedPose(Slot& slot) {
    if (slot.isStill) return;
    if (ResourceBehavior* item = slot.Item()) item->GetTransform()->SetLocalPosition(slot.adjustedLocalPos);
}

Quaternion StorageBehavior::RandomSlotRotation() const {
    const ResourcePileData* d = data.Get();
    if (!d) return Quaternion::Identity();
    return Quaternion::Euler(0, d->RandomSlotRotationY().RandomBetween(), 0);
}

int StorageBehavior::CellCount(float length, float cell) {
    if (!(cell > 0)) return 0;
    // The small bias lifts 2.99995 to 3 but leaves 2.9 at 2. A negative length gives 0.
    return std::max(0, engine::Mathf::FloorToInt(length / cell + 1e-4f));
}

bool StorageBehavior::IsMissing(const ResourceBehavior* item) {
    if (item) return false;
    engine::Log::Error("Trying to store null ref resource");
    return true;
}

}  // namespace Brightwell::HarborFalcon
