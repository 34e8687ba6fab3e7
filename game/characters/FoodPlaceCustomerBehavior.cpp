/*
 * Runs one guest's visit as a chain of routines, with `state` deciding after each stage whether
 * the next may start. StartBehaviour resets the counters and starts Visit, which waits for a
 * table, walks to a seat, then eats until `foodReceived` reaches `foodRequirement`. The table
 * hands over dishes one at a time, and the venue supplies stock, rush and payment. The guest holds
 * the table from the moment it finds one until it has eaten, and ResetCustomer can cut the visit
 * short at any stage.
 */
#include "game/characters/FoodPlaceCustomerBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/FoodPlaceCustomersSpawner.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

// Guests come from a pool, so state and counters left by an earlier visit are overwritten before
// anything else. Without a venue no routine is started, and the state stays at
// WaitingForEmptyTable.
void FoodPlaceCustomerBehavior::StartBehaviour(std::shared_ptr<FoodPlaceCustomerVenue> newVenue) {
    venue = std::move(newVenue);
    currentBehavior = BehaviorType::FoodPlace;
    state = FoodPlaceState::WaitingForEmptyTable;
    foodReceived = 0;
    foodRequirement = 0;
    if (!venue) {
        engine::Log::ErrorF("[Food Place Customer]: '{}' was started without a food place; it stays idle.",
                            GetGameObject()->Name());
        return;
    }
    ApplyDishIcon();
    if (ResourceIndicator* badge = indicator.Get()) {
        badge->SetIconOnlyMode();
        badge->Show(false);
    }
    if (SimpleEntityStorageBehavior* stack = storage.Get()) {
        stack->SetRequiredResource(venue->Dish());
        stack->LockStorage();
    }
    EmptyStack();
    if (visitRoutine.IsRunning()) StopRoutine(visitRoutine);
    visitRoutine = StartRoutine(Visit());
}

// Without a badge, a venue or data for its dish, the icon stays as it was.
void FoodPlaceCustomerBehavior::ApplyDishIcon() {
    ResourceIndicator* badge = indicator.Get();
    const ResourceData* data = venue ? ResourceManager::GetResourceData(venue->Dish()) : nullptr;
    if (!badge || !data) return;
    badge->SetIcon(data->MinimalisticIcon());
    badge->SetIconColor(data->MinimalisticIconColor());
}

void FoodPlaceCustomerBehavior::UpdateCustomerIcons() { ApplyDishIcon(); }

void FoodPlaceCustomerBehavior::EmptyStack() {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->Clear();
}

// Looks the seat up anew on each call and gives null when the table is gone, no seat was drawn
// (-1) or the index is past the list, such as index 1 in a table with one seat. The sign is tested
// before the cast, since -1 as a size_t would be a huge number.
const TablePositionData* FoodPlaceCustomerBehavior::Seat() const {
    const FoodPlaceTable* table = foodPlaceTable.Get();
    if (!table || seatIndex < 0 || static_cast<size_t>(seatIndex) >= table->customerPositions.size()) return nullptr;
    return &table->customerPositions[static_cast<size_t>(seatIndex)];
}

void FoodPlaceCustomerBehavior::ScaleChair(float scale) {
    const TablePositionData* seat = Seat();
    if (engine::Transform* chair = seat ? seat->Chair() : nullptr)
        Track(TweenExtensions::DOScale(chair, scale, CHAIR_SCALE_TIME));
}

// While seated the guest is an obstacle, while walking an agent. Each branch switches one off
// before the other on, so the two do not overlap here.
void FoodPlaceCustomerBehavior::SetNavigationObstacle(bool obstacle) {
    if (obstacle) {
        if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
        if (engine::GameObject* o = navmeshObstacle.Get()) o->SetActive(true);
        return;
    }
    if (engine::GameObject* o = navmeshObstacle.Get()) o->SetActive(false);
    engine::NavMeshAgent* a = agent.Get();
    // An agent that is already on is left alone, so a reset in the middle of a walk does not warp
    // it. One switched back on is placed where the guest now stands.
    if (!a || a->Enabled()) return;
    a->SetEnabled(true);
    a->Warp(GetTransform()->Position());
}

// The reference is cleared before the dish goes back, so a second call finds nothing and cannot
// return the same dish twice.
void FoodPlaceCustomerBehavior::ReleaseDish() {
    ResourceBehavior* dish = resourceBeingEaten.Get();
    resourceBeingEaten = nullptr;
    if (dish) dish->ReturnToPool();
}

int FoodPlaceCustomerBehavior::FoodRequirementFor(bool rush, int barDishes, int tableDishes, DuoInt bounds) {
    // A rush clears the whole bar, however much that is.
    if (rush) return barDishes;
    // The cast drops the fraction: 7 dishes on the bar give 3.5, so 3. With 2 on the table the
    // larger is 3, and bounds of 4 to 6 raise the order to 4.
    const int shareOfBar = static_cast<int>(static_cast<float>(barDishes) * ORDER_SHARE_OF_BAR);
    return bounds.Clamp(std::max(tableDishes, shareOfBar));
}

int FoodPlaceCustomerBehavior::CalculateFoodRequirement() {
    if (!venue) return 0;
    const FoodPlaceTable* table = foodPlaceTable.Get();
    return FoodRequirementFor(venue->IsWorkersRushActive(), venue->ChefBarDishes(), table ? table->DishesCount() : 0,
                              venue->OrderSize());
}

// Each stage reports success only through `state`. A stage that ends with any other value ends the
// visit there, and the later stages never run.
engine::Routine FoodPlaceCustomerBehavior::Visit() {
    engine::RoutineHandle step = StartRoutine(WaitingForAvailableTable());
    co_await engine::Wait::For(step);
    if (state != FoodPlaceState::MovingToTheTable) co_return;
    step = StartRoutine(WaitingForTableReaching());
    co_await engine::Wait::For(step);
    if (state != FoodPlaceState::Eating) co_return;
    step = StartRoutine(WaitingForEatingCompleted());
    co_await engine::Wait::For(step);
}

engine::Routine FoodPlaceCustomerBehavior::WaitingForAvailableTable() {
    foodPlaceTable = nullptr;
    co_await engine::Wait::NextFrame();
    // It stays where it was spawned until a table is free.
    FoodPlaceTable* table = nullptr;
    // The state is tested first, so no table is asked for once the guest has stopped waiting. The
    // loop can therefore end without a table.
    while (state == FoodPlaceState::WaitingForEmptyTable && !(table = venue ? venue->GetAvailableTable() : nullptr))
        co_await engine::Wait::NextFrame();
    if (!table) co_return;
    foodPlaceTable = table;
    // There is no wait between finding the table and taking it, so another guest's search cannot
    // come in between and find it still free.
    table->OcupyTable(this);
    state = FoodPlaceState::MovingToTheTable;
    EmptyStack();
}

// The pace is chosen once at the start of the walk; a rush that begins or ends on the way does not
// change it here.
engine::Routine FoodPlaceCustomerBehavior::WaitingForTableReaching() {
    SetAgentSpeed(venue && venue->IsWorkersRushActive() ? RUSH_SPEED : defaultMoveSpeed);
    FoodPlaceTable* table = foodPlaceTable.Get();
    const TablePositionData* drawn = table ? table->GetAvailablePosition() : nullptr;
    // `drawn` points into the table's own seat list, so the subtraction gives its index. Without a
    // seat the index is -1 and the target is the guest's own position, which counts as reached on
    // the first pass.
    seatIndex = drawn ? static_cast<int>(drawn - table->customerPositions.data()) : -1;
    const Vector3 seat = drawn ? drawn->CustomerPosition() : GetTransform()->Position();
    SetDestination(Vector3{seat.x, GetTransform()->Position().y, seat.z});
    EmptyStack();
    while (state == FoodPlaceState::MovingToTheTable) {
        // The first destination keeps the guest's own height. Whenever the agent stands still it
        // is sent again, now to the seat's exact point, until it is close enough.
        if (AgentVelocitySqr() == 0.0f) SetDestination(seat);
        // The limit is a squared distance: 1.2 means about 1.1 units from the seat, so the guest
        // need not stand exactly on it.
        if ((GetTransform()->Position() - seat).SqrMagnitude() < SEAT_REACHED_SQR) state = FoodPlaceState::Eating;
        co_await engine::Wait::NextFrame();
    }

    // The order is fixed on arrival rather than when the table is taken, so it follows the stock
    // and the rush of this moment and does not change during the meal.
    foodRequirement = CalculateFoodRequirement();
    if (ResourceIndicator* badge = indicator.Get()) {
        const ResourceData* data = venue ? ResourceManager::GetResourceData(venue->Dish()) : nullptr;
        badge->Init(foodRequirement, data ? data->MinimalisticIcon() : badge->CurrentIcon(),
                    data ? data->MinimalisticIconColor() : engine::Color::White());
    }
    StopAgent();
    state = FoodPlaceState::Eating;
    co_await engine::Wait::NextFrame();

    if (FoodPlaceTable* t = foodPlaceTable.Get()) LookAtFlat(t->GetTransform()->Position());
    ScaleChair(1.0f);
    if (engine::Animator* a = animator.Get()) a->SetBool(SIT_BOOL, true);
}

engine::Routine FoodPlaceCustomerBehavior::WaitingForEatingCompleted() {
    SetNavigationObstacle(true);
    // The meal keeps the pace it started with, whatever the rush does meanwhile.
    const bool rush = venue && venue->IsWorkersRushActive();
    engine::Animator* eater = animator.Get();
    // An order of 0 skips the loop and goes straight to leaving.
    while (foodReceived < foodRequirement && state == FoodPlaceState::Eating) {
        FoodPlaceTable* table = foodPlaceTable.Get();
        ResourceBehavior* dish = table ? table->WithdrawResourceToCustomer() : nullptr;
        // An empty table does not end the meal: the guest stays seated and asks again every frame
        // until a dish arrives or its state changes.
        if (!dish) {
            co_await engine::Wait::NextFrame();
            continue;
        }
        // The dish has already left the table's pile, so this reference is what lets ResetCustomer
        // return it if the visit is stopped during the bite.
        resourceBeingEaten = dish;
        if (const TablePositionData* seat = Seat()) {
            auto serve = TweenExtensions::DOMove(dish->GetTransform(), seat->DishPosition(),
                                                 rush ? RUSH_DISH_MOVE_TIME : DISH_MOVE_TIME);
            serve->SetEasing(Ease::Type::SineIn);
            Track(serve);
        }
        // Counted when the dish is served, not when it is finished. With an order of 3,
        // WaitingForFoodAmount is already 2 during the first bite, while the badge is refreshed
        // only after it.
        ++foodReceived;
        if (eater) eater->SetBool(EAT_BOOL, true);
        // Three dishes take at least 4.5 s at the default 1.5 s each, but 0.75 s in a rush. Both
        // times outlast the dish's own move to the seat (0.3 s and 0.1 s), so it arrives before it
        // is released.
        co_await engine::Wait::Seconds(rush ? RUSH_CONSUMPTION_TIME : dishConsumptionTime);
        // In a rush the eating flag stays on from one dish to the next and is cleared after the
        // loop.
        if (!rush && eater) eater->SetBool(EAT_BOOL, false);
        ReleaseDish();
        EmptyStack();
        RefreshIndicator(foodReceived);
        co_await engine::Wait::NextFrame();
    }
    // A meal broken off by another state leaves here, before the table is released or anything is
    // paid.
    if (state != FoodPlaceState::Eating) co_return;

    if (eater) eater->SetBool(EAT_BOOL, false);
    // The agent has to be back on before the walk to the exit is ordered below.
    SetNavigationObstacle(false);
    ScaleChair(0.0f);
    if (eater) eater->SetBool(SIT_BOOL, false);
    // Once released, the table no longer knows this guest, so clearing the table later does not
    // reset someone who is already leaving.
    if (FoodPlaceTable* table = foodPlaceTable.Get()) table->OnTableReleased();
    EmptyStack();
    RefreshIndicator(foodReceived);
    FoodPlaceCustomersSpawner* spawner = venue ? venue->Spawner() : nullptr;
    if (spawner) SetDestination(spawner->GetRandomSpawnPoint());
    PlayHeartsAnimation();
    if (venue) venue->OnCustomerServed(this);
    // This takes the guest off the spawner's list after payment but before the walk out, so its
    // place under the limit is free while it is still on its way.
    if (spawner) spawner->OnCustomerReset(this);
    if (IntVariable* served = customersServedCounter.Get()) served->Increment();
    engine::RoutineHandle exit = StartRoutine(WaitingForExit());
    co_await engine::Wait::For(exit);
}

// Stopping the routines also skips the steps they had left, so the obstacle is switched off and
// the dish in hand returned here. The base reset comes last, when the guest holds nothing from the
// visit.
void FoodPlaceCustomerBehavior::ResetCustomer() {
    SetNavigationObstacle(false);
    StopAllRoutines();
    if (FoodPlaceCustomersSpawner* spawner = venue ? venue->Spawner() : nullptr) spawner->OnCustomerReset(this);
    state = FoodPlaceState::None;
    ReleaseDish();
    CustomerBehavior::ResetCustomer();
}

}  // namespace Brightwell::HarborFalcon
