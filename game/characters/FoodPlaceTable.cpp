/*
 * Holds the state of one table: locked or open, free or taken, and the pile its guest eats from.
 * Init sets the pile's dish and checks the level lock, and OnObjectUnlocked opens the table later.
 * A guest then takes it with OcupyTable, draws a seat, withdraws dishes and ends with
 * OnTableReleased, while Clear ends the stay from the table's side.
 */
#include "game/characters/FoodPlaceTable.h"

#include "engine/core/Random.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

engine::Vector3 TablePositionData::CustomerPosition() const {
    const engine::Transform* t = customerPosition.Get();
    return t ? t->Position() : engine::Vector3::Zero();
}

// A seat without a dish point serves at the customer's point, and without that one too at the
// world origin.
engine::Vector3 TablePositionData::DishPosition() const {
    const engine::Transform* t = dishPosition.Get();
    return t ? t->Position() : CustomerPosition();
}

// Hides the sign until Init has checked the lock, so that it does not show on a table that turns
// out to be open.
void FoodPlaceTable::Awake() {
    if (LockedByXPIndicatorCanvas* sign = lockedByXPIndicator.Get()) sign->GetGameObject()->SetActive(false);
}

// The lock flag, the drop-off zone and the model change together here, so a locked table is
// neither seen nor filled through its zone.
void FoodPlaceTable::SetOpen(bool open) {
    isLocked = !open;
    if (EntityStorageExtractorBehavior* zone = dishesExtractor.Get()) zone->GetGameObject()->SetActive(open);
    if (engine::GameObject* model = visuals.Get()) model->SetActive(open);
}

void FoodPlaceTable::Init(ResourceType dishType, engine::AssetRef<IntVariable> dishesSold) {
    if (StorageBehavior* pile = dishesStorage.Get()) pile->SetRequiredResource(dishType);
    if (EntityStorageExtractorBehavior* zone = dishesExtractor.Get()) zone->SetDestinationStorage(dishesStorage.Get());
    for (const TablePositionData& seat : customerPositions)
        if (engine::Transform* chair = seat.Chair()) chair->SetLocalScale(engine::Vector3::Zero());
    isOcupied = false;
    const bool open = ExperienceController::IsItemUnlocked(lockedByXpItem);
    SetOpen(open);
    if (LockedByXPIndicatorCanvas* sign = lockedByXPIndicator.Get()) {
        sign->GetGameObject()->SetActive(!open);
        // The sign gets the table itself along with the item it waits for; an open table's sign is
        // only hidden.
        if (!open) sign->Init(this, lockedByXpItem);
    }
    dishesSoldCounter = std::move(dishesSold);
}

// The item is not compared with the table's own: any call opens the table and marks it free.
void FoodPlaceTable::OnObjectUnlocked(LockedByXPItem) {
    isOcupied = false;
    if (LockedByXPIndicatorCanvas* sign = lockedByXPIndicator.Get()) sign->GetGameObject()->SetActive(false);
    SetOpen(true);
}

void FoodPlaceTable::UpdateResource(ResourceType dishType) {
    if (StorageBehavior* pile = dishesStorage.Get()) pile->SetRequiredResource(dishType);
}

void FoodPlaceTable::SwapResources(ResourceType newType, ResourceType previousType) {
    if (StorageBehavior* pile = dishesStorage.Get()) pile->SwapResources(newType, previousType);
}

void FoodPlaceTable::OcupyTable(FoodPlaceCustomerBehavior* guest) {
    customer = guest;
    isOcupied = true;
}

// The sale is counted when the dish leaves the pile, so a dish whose guest is reset before
// finishing it still counts. An empty pile gives null and leaves the counter alone.
ResourceBehavior* FoodPlaceTable::WithdrawResourceToCustomer() {
    StorageBehavior* pile = dishesStorage.Get();
    if (!pile || pile->IsEmpty()) return nullptr;
    ResourceBehavior* dish = pile->WithdrawFromTop();
    if (dish)
        if (IntVariable* sold = dishesSoldCounter.Get()) sold->Increment();
    return dish;
}

const TablePositionData* FoodPlaceTable::GetAvailablePosition() const {
    if (customerPositions.empty()) return nullptr;
    // The result must point into the list itself and not to a copy, because the customer subtracts
    // the list's start from it to get the seat's index.
    return &customerPositions[static_cast<size_t>(engine::Random::Range(0,
                                                                        static_cast<int>(customerPositions.size())))];
}

void FoodPlaceTable::OnTableReleased() {
    customer = nullptr;
    isOcupied = false;
}

FoodPlaceCustomerBehavior* FoodPlaceTable::Customer() const { return customer.Get(); }

std::int32_t FoodPlaceTable::DishesCount() const {
    const StorageBehavior* pile = dishesStorage.Get();
    return pile ? pile->Count() : 0;
}

void FoodPlaceTable::Clear() {
    // The guest is reset first and returns the dish it is eating by itself; that dish is no longer
    // in the pile cleared below.
    if (FoodPlaceCustomerBehavior* guest = customer.Get()) guest->ResetCustomer();
    // The guest's reset leaves its table alone: without this a cleared table would stay taken
    // by someone who is back in the pool, and nobody would sit at it again.
    OnTableReleased();
    // The chairs vanish at once here, without the short scaling used when a guest gets up.
    for (const TablePositionData& seat : customerPositions)
        if (engine::Transform* chair = seat.Chair()) chair->SetLocalScale(engine::Vector3::Zero());
    if (StorageBehavior* pile = dishesStorage.Get()) pile->Clear();
}

}  // namespace Brightwell::HarborFalcon
