/*
 * Packs one customer's goods at a time. SpawnBox takes a box from the item pool, opens the packer
 * as a storage and hands the customer to the transfer zone, whose deliveries arrive in Store as
 * curved flights. Update moves the flights and, once none are left and the start delay has passed,
 * closes the box. OnBoxClosed then pools the goods and gives the box to the counter. Two flags
 * steer this: boxAvailable lets the zone deliver, and checkForFlying lets an empty flight list
 * count as finished.
 */
#include "game/port/CounterPackerBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Bezier.h"
#include "framework/tween/Tween.h"
#include "game/characters/CustomerBehavior.h"
#include "game/economy/BoxResourceBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/port/MarketCounterBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Quaternion;
using engine::Vector3;

void CounterPackerBehavior::Awake() {
    if (!packPoint)
        engine::Log::ErrorF("[Counter Packer]: '{}' has no pack point; boxes stand at the packer",
                            GetGameObject()->Name());
    if (!extractor)
        engine::Log::ErrorF("[Counter Packer]: '{}' has no transfer zone; no goods reach the box",
                            GetGameObject()->Name());
    // The zone delivers into this packer alone.
    if (EntityStorageExtractorBehavior* zone = extractor.Get()) zone->SetDestinationStorage(this);
}

void CounterPackerBehavior::OnDestroy() {
    Unsubscribe();
    KillCheckDelay();
}

// --- Packing ----------------------------------------------------------------------------------

void CounterPackerBehavior::SpawnBox(CustomerBehavior* customer) {
    if (box) Clear();  // a box left open by an interrupted checkout
    ResourceBehavior* item = ResourceManager::GetResource(boxResourceType);
    auto* newBox = dynamic_cast<BoxResourceBehavior*>(item);
    // The cast gives null both for an empty pool result and for an item of another kind; the
    // latter was already taken from the pool and has to go back.
    if (!newBox) {
        engine::Log::ErrorF("[Counter Packer]: the item pool of {} gives no box; the customer leaves unpacked",
                            engine::EnumToString(boxResourceType));
        if (item) item->ReturnToPool();
        // Free the counter rather than let the whole market wait for a box that never comes.
        if (MarketCounterBehavior* owner = counter.Get()) owner->BoxClosed(nullptr);
        return;
    }
    engine::Transform* t = newBox->GetTransform();
    const engine::Transform* point = packPoint ? packPoint.Get() : GetTransform();
    t->SetPosition(point->Position());
    t->SetRotation(point->Rotation());
    t->SetLocalScale(Vector3::One());
    box = newBox;
    // Must be set before the customer is added below: IsFull reports a full storage until then,
    // and the zone would have nowhere to deliver.
    boxAvailable = true;
    checkForFlying = false;
    engine::Ref<CounterPackerBehavior> self(this);
    closedHandle = newBox->OnBoxClosed.Add([self] {
        if (CounterPackerBehavior* p = self.Get()) p->OnBoxClosed();
    });
    if (EntityStorageExtractorBehavior* zone = extractor.Get()) zone->AddCustomer(customer);
    KillCheckDelay();
    // Without this delay the next Update would find no flights yet and close an empty box. Each
    // new box restarts it, so an earlier box's timer cannot end this one early.
    checkDelay = Tween::DelayedCall(CHECK_FOR_FLYING_DELAY, [self] {
        if (CounterPackerBehavior* p = self.Get()) p->checkForFlying = true;
    });
}

bool CounterPackerBehavior::Store(ResourceBehavior* item) {
    if (!item) return false;
    // The item is remembered apart from its flight, because the flight is dropped on landing while
    // the item stays in the box until OnBoxClosed or Clear pools it.
    fishes.emplace_back(item);
    const engine::Transform* it = item->GetTransform();
    const engine::Transform* point = packPoint ? packPoint.Get() : GetTransform();
    FlightCase flight;
    flight.resource = item;
    flight.startPosition = it->Position();
    flight.startRotation = it->Rotation();
    flight.key1 = flight.startPosition + key1.RandomBetween();
    flight.endPosition = point->Position();
    flight.endRotation = point->Rotation();
    flight.key2 = flight.endPosition + key2.RandomBetween();
    // Flight time follows the straight distance, not the curve's length: an item 5 units away
    // takes 0.5 s at speed 10.
    flight.duration = Vector3::Distance(flight.startPosition, flight.endPosition) / FLIGHT_SPEED;
    flightCases.push_back(flight);
    return true;
}

void CounterPackerBehavior::Update() {
    if (!flightCases.empty()) {
        const float dt = engine::Time::DeltaTime();
        for (size_t i = 0; i < flightCases.size();) {
            FlightCase& flight = flightCases[i];
            ResourceBehavior* item = flight.resource.Get();
            // The item went away in mid-flight. Erasing moves the next flight into slot i, so i is
            // not advanced here or on landing.
            if (!item) {
                flightCases.erase(flightCases.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            flight.time += dt;
            engine::Transform* t = item->GetTransform();
            // Landing is tested before the division below, so an item that starts on the pack
            // point, with duration 0, lands at once and never divides by zero.
            if (flight.time >= flight.duration) {
                t->SetPosition(flight.endPosition);
                t->SetRotation(flight.endRotation);
                flightCases.erase(flightCases.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const float progress = flight.time / flight.duration;
            t->SetPosition(Bezier::EvaluateCubic(flight.startPosition, flight.key1, flight.key2, flight.endPosition,
                                                 progress));
            t->SetRotation(Quaternion::Slerp(flight.startRotation, flight.endRotation, progress));
            ++i;
        }
        // Closing is left to a later Update even when the last flight landed in this one.
        return;
    }
    if (checkForFlying) {
        checkForFlying = false;
        // The packer turns full before the close starts, so the zone sees no room while the lid is
        // closing.
        boxAvailable = false;
        CloseBox();
    }
}

void CounterPackerBehavior::CloseBox() {
    // The box's own close plays its "Close" trigger; one without an animator closes at once.
    if (BoxResourceBehavior* b = box.Get()) b->CloseBox();
    else OnBoxClosed();
}

void CounterPackerBehavior::OnBoxClosed() {
    // Has to come before box is cleared, since it finds the callback list through box.
    Unsubscribe();
    for (const engine::Ref<ResourceBehavior>& r : fishes)
        if (ResourceBehavior* item = r.Get()) item->ReturnToPool();
    fishes.clear();
    // The box is kept in a local and the packer's state is reset before the counter is told, so
    // the counter may start the next box from inside BoxClosed. Without a counter the packer
    // clears the box itself.
    BoxResourceBehavior* closed = box.Get();
    box = nullptr;
    boxAvailable = false;
    checkForFlying = false;
    if (MarketCounterBehavior* owner = counter.Get()) owner->BoxClosed(closed);
    else if (closed) closed->Clear();
}

void CounterPackerBehavior::RemoveCustomerFromExtractor(CustomerBehavior* customer) {
    if (EntityStorageExtractorBehavior* zone = extractor.Get()) zone->OnCustomerDisabled(customer);
}

void CounterPackerBehavior::Clear() {
    KillCheckDelay();
    if (BoxResourceBehavior* b = box.Get()) {
        // Unsubscribing first keeps an aborted box from reaching OnBoxClosed and reporting a
        // finished checkout to the counter.
        Unsubscribe();
        b->Clear();
    }
    box = nullptr;
    boxAvailable = false;
    checkForFlying = false;
    if (EntityStorageExtractorBehavior* zone = extractor.Get()) zone->Clear();
    for (const engine::Ref<ResourceBehavior>& r : fishes)
        if (ResourceBehavior* item = r.Get()) item->ReturnToPool();
    fishes.clear();
    flightCases.clear();
}

void CounterPackerBehavior::Unsubscribe() {
    // Handle 0 means no subscription, so repeated calls do nothing. If the box is already gone,
    // only the handle is dropped.
    if (BoxResourceBehavior* b = box.Get(); b && closedHandle) b->OnBoxClosed.Remove(closedHandle);
    closedHandle = 0;
}

void CounterPackerBehavior::KillCheckDelay() {
    if (checkDelay && checkDelay->isActive) checkDelay->Kill();
    checkDelay = nullptr;
}

}  // namespace Brightwell::HarborFalcon
