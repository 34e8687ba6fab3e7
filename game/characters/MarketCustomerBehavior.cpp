#include "game/characters/MarketCustomerBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/tween/Tween.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void MarketCustomerBehavior::StartBehaviour(std::shared_ptr<MarketCustomerMarket> newMarket) {
    market = std::move(newMarket);
    currentBehavior = BehaviorType::Market;
    if (!market) {
        engine::Log::ErrorF("[Market Customer]: '{}' was started without a market; it stays idle.",
                            GetGameObject()->Name());
        return;
    }
    stallID = market->GetIndexOfAwailableStall();
    const ResourceType type = market->StallResource(stallID);
    ApplyResourceIcon(type);
    if (ResourceIndicator* badge = indicator.Get()) {
        badge->SetIconOnlyMode();
        badge->Show(false);
    }
    // A basket that left with a box last time carries loose items again.
    SetDefaultData();
    if (SimpleEntityStorageBehavior* stack = storage.Get()) {
        stack->SetRequiredResource(type);
        // No zone fills the basket on the way to the stall.
        stack->LockStorage();
    }
    marketPosition = market->GetCustomerPosition(stallID);
    SetDestination(marketPosition);
    // A rush that starts later does not hurry a customer already on its way.
    SetAgentSpeed(market->IsWorkersRushActive() ? RUSH_SPEED : defaultMoveSpeed);
    marketState = MarketState::MovingToTheStall;
    if (stallRoutine.IsRunning()) StopRoutine(stallRoutine);
    stallRoutine = StartRoutine(WaitingForStallReaching());
}

void MarketCustomerBehavior::ApplyResourceIcon(ResourceType type) {
    ResourceIndicator* badge = indicator.Get();
    if (!badge) return;
    if (const ResourceData* data = ResourceManager::GetResourceData(type)) {
        badge->SetIcon(data->MinimalisticIcon());
        badge->SetIconColor(data->MinimalisticIconColor());
    }
}

int MarketCustomerBehavior::CalculateOrderSize() {
    if (!market) return 0;
    int order = 0;
    if (market->GetAmountOfOcupiedPositions(stallID) == 1) {
        // Alone at the stall: it buys everything there is.
        order = market->StallStorageCount(stallID);
    } else {
        const float share = engine::Random::Range(MIN_ORDER_SHARE, MAX_ORDER_SHARE);
        order = static_cast<int>(share * static_cast<float>(market->StallStorageCapacity(stallID)));
    }
    return market->StallOrderSize(stallID).Clamp(order);
}

engine::Routine MarketCustomerBehavior::WaitingForStallReaching() {
    // Walking to the stall.
    while (marketState == MarketState::MovingToTheStall && !(storage && storage->IsFull())) {
        // An agent that stands still lost its way (or was never on it): send it again.
        if (AgentVelocitySqr() == 0.0f) SetDestination(marketPosition);
        if ((GetTransform()->Position() - marketPosition).SqrMagnitude() < STALL_REACHED_SQR)
            marketState = MarketState::WaitingForTheStorageFill;
        co_await engine::Wait::NextFrame();
    }

    // At the stall: the order is set and the basket opens to the stall's pick-up zone.
    const int order = CalculateOrderSize();
    const ResourceType type = market ? market->StallResource(stallID) : ResourceType::None;
    if (SimpleEntityStorageBehavior* stack = storage.Get()) {
        stack->SetStorageCapacity(order);
        stack->UnlockStorage();
    }
    if (ResourceIndicator* badge = indicator.Get()) {
        const ResourceData* data = ResourceManager::GetResourceData(type);
        badge->Init(order, data ? data->MinimalisticIcon() : badge->CurrentIcon(),
                    data ? data->MinimalisticIconColor() : engine::Color::White());
    }
    if (market) LookAtFlat(market->StallPosition(stallID));
    StopAgent();
    marketState = MarketState::WaitingForTheStorageFill;

    // Waiting for the basket.
    while (marketState == MarketState::WaitingForTheStorageFill && !(storage && storage->IsFull()))
        co_await engine::Wait::NextFrame();
    if (ResourceIndicator* badge = indicator.Get()) badge->Hide(false);
    if (market) {
        market->OnPositionReleased(stallID, marketPosition);
        marketState = MarketState::MovingToTheCounter;
        // On its way out it walks through the zone again: it must not be served twice.
        market->BanCustomer(stallID, this);
        SetDestination(market->CounterPosition());
    } else {
        marketState = MarketState::MovingToTheCounter;
    }
    co_await engine::Wait::NextFrame();
    if (MarketCustomersSpawner* spawner = market ? market->Spawner() : nullptr) spawner->OnCustomerReset(this);

    // Queueing at the counter.
    while (market && marketState == MarketState::MovingToTheCounter) {
        const Vector3 counter = market->CounterPosition();
        if (market->IsCounterBusy()) {
            const CustomerBehavior* served = market->CounterCustomer();
            if (served && served != this) {
                const engine::Transform* t = served->GetTransform();
                SetDestination(t->Position() - t->Forward() * QUEUE_DISTANCE);
            }
        } else {
            SetDestination(counter);
        }
        co_await engine::Wait::NextFrame();
        if ((GetTransform()->Position() - counter).SqrMagnitude() < COUNTER_REACHED_SQR && !market->IsCounterBusy()) {
            // The state first: a counter that has nothing to pack hands the box over at once.
            marketState = MarketState::Packaging;
            SetDestination(counter);
            market->ProcessCustomer(this);
        }
    }
    if (market) LookAtFlat(market->CounterPosition() - Vector3::Forward());

    // Being packed; the counter ends it with SetBoxData.
    while (marketState == MarketState::Packaging) co_await engine::Wait::NextFrame();

    PlayHeartsAnimation();
    if (MarketCustomersSpawner* spawner = market ? market->Spawner() : nullptr)
        SetDestination(spawner->GetRandomSpawnPoint());
    if (IntVariable* served = customersServedCounter.Get()) served->Increment();
    engine::RoutineHandle exit = StartRoutine(WaitingForExit());
    co_await engine::Wait::For(exit);
    if (market) market->UnbanCustomer(stallID, this);
}

void MarketCustomerBehavior::SetBoxData() {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) {
        if (boxData) stack->ChangeData(boxData);
        stack->LockStorage();
    }
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(false);
    marketState = MarketState::Leaving;
}

void MarketCustomerBehavior::OnMarketUpdated() {
    if (marketState != MarketState::MovingToTheStall && marketState != MarketState::WaitingForTheStorageFill) return;
    if (!market) return;
    if (stallRoutine.IsRunning()) StopRoutine(stallRoutine);
    const ResourceType type = market->StallResource(stallID);
    ApplyResourceIcon(type);
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->SetRequiredResource(type);
    // The spot taken before stays taken: the stall may be a new one that never gave it out.
    marketPosition = market->GetCustomerPosition(stallID);
    SetDestination(marketPosition);
    marketState = MarketState::MovingToTheStall;
    engine::Ref<MarketCustomerBehavior> self(this);
    Track(Tween::NextFrame([self] {
        MarketCustomerBehavior* c = self.Get();
        if (!c) return;
        c->SetDestination(c->marketPosition);
        c->marketState = MarketState::MovingToTheStall;
    }));
    stallRoutine = StartRoutine(WaitingForStallReaching());
}

void MarketCustomerBehavior::UpdateCustomerIcons() {
    if (market) ApplyResourceIcon(market->ConvertedResource());
}

}  // namespace Brightwell::HarborFalcon
