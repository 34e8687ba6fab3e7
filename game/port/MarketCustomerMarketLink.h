#pragma once

#include "engine/core/Object.h"
#include "game/characters/MarketCustomerMarket.h"

namespace Brightwell::HarborFalcon {

class StallBehavior;

// The game's fish market as its customers see it. Each question reads the market's current
// state (a stall bought since is the slot's new stall); a market that is gone answers with
// nothing.
class MarketCustomerMarketLink final : public MarketCustomerMarket {
public:
    explicit MarketCustomerMarketLink(MarketPlaceBehavior* marketPlace);

    MarketPlaceBehavior* Place() const override { return place.Get(); }

    int GetIndexOfAwailableStall() override;
    ResourceType StallResource(int stall) override;
    engine::Vector3 GetCustomerPosition(int stall) override;
    void OnPositionReleased(int stall, engine::Vector3 position) override;
    int GetAmountOfOcupiedPositions(int stall) override;
    int StallStorageCount(int stall) override;
    int StallStorageCapacity(int stall) override;
    DuoInt StallOrderSize(int stall) override;
    engine::Vector3 StallPosition(int stall) override;
    void BanCustomer(int stall, CustomerBehavior* customer) override;
    void UnbanCustomer(int stall, CustomerBehavior* customer) override;

    engine::Vector3 CounterPosition() override;
    bool IsCounterBusy() override;
    CustomerBehavior* CounterCustomer() override;
    void ProcessCustomer(MarketCustomerBehavior* customer) override;

    MarketCustomersSpawner* Spawner() override;
    bool IsWorkersRushActive() override;
    ResourceType ConvertedResource() override;

private:
    StallBehavior* Stall(int stall) const;

    engine::Ref<MarketPlaceBehavior> place;
};

}  // namespace Brightwell::HarborFalcon
