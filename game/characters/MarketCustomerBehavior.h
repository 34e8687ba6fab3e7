#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reflect/EnumNames.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/MarketCustomerMarket.h"

namespace Brightwell::HarborFalcon {

class MarketPlaceBehavior;

// A shopper of the fish market. It picks a stall slot, walks to a standing spot there, orders a
// share of the stall's stock, waits until the stall's pick-up zone has filled its basket,
// queues at the checkout counter, pays and waits while its goods are boxed, then walks back to
// the spawn area with the box.
class MarketCustomerBehavior final : public CustomerBehavior {
public:
    enum class MarketState : std::int32_t {
        None = 0,
        MovingToTheStall = 1,
        WaitingForTheStorageFill = 2,
        MovingToTheCounter = 3,
        Packaging = 4,
        Leaving = 5,
    };

    static constexpr float RUSH_SPEED = 8.5f;
    // Arrival tests, on squared distances.
    static constexpr float STALL_REACHED_SQR = 1.2f;
    static constexpr float COUNTER_REACHED_SQR = 2.0f;
    // While the counter serves someone else, the next customer waits this far behind it.
    static constexpr float QUEUE_DISTANCE = 2.5f;
    static constexpr float MIN_ORDER_SHARE = 0.6f;
    static constexpr float MAX_ORDER_SHARE = 0.8f;

    // Authored (and run-time), in declaration order.
    engine::Vector3 marketPosition;
    MarketState marketState = MarketState::None;
    std::int32_t stallID = 0;

    // The spawner's start, right after Spawn: the state machine begins. The game's market is
    // wrapped in a MarketCustomerMarketLink; that overload lives with the link, in the port.
    void StartBehaviour(MarketPlaceBehavior* marketPlace);
    void StartBehaviour(std::shared_ptr<MarketCustomerMarket> market);
    int CalculateOrderSize();
    // The counter closed the box: box layout, no more zones, basket locked, leaving.
    void SetBoxData();
    // A customer still shopping takes a fresh spot at its (possibly new) stall.
    void OnMarketUpdated() override;
    void UpdateCustomerIcons() override;

    MarketState State() const { return marketState; }
    int StallID() const { return stallID; }
    engine::Vector3 MarketPosition() const { return marketPosition; }
    MarketCustomerMarket* Market() const { return market.get(); }
    MarketPlaceBehavior* Marketplace() const { return market ? market->Place() : nullptr; }
    bool IsStallRoutineRunning() const { return stallRoutine.IsRunning(); }

    template <class V>
    void Fields(V& v) {
        CustomerBehavior::Fields(v);
        v("marketPosition", marketPosition);
        v("marketState", marketState);
        v("stallID", stallID);
    }

private:
    // The whole visit from the walk to the stall to the walk home, one routine so that a market
    // change stops every stage of it together.
    engine::Routine WaitingForStallReaching();
    void ShowStallIcon(bool iconOnly);
    // Badge icon and colour of an item type.
    void ApplyResourceIcon(ResourceType type);

    std::shared_ptr<MarketCustomerMarket> market;
    engine::RoutineHandle stallRoutine;
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState,
                  {Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState::None, "None"},
                  {Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState::MovingToTheStall, "MovingToTheStall"},
                  {Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState::WaitingForTheStorageFill,
                   "WaitingForTheStorageFill"},
                  {Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState::MovingToTheCounter,
                   "MovingToTheCounter"},
                  {Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState::Packaging, "Packaging"},
                  {Brightwell::HarborFalcon::MarketCustomerBehavior::MarketState::Leaving, "Leaving"})
