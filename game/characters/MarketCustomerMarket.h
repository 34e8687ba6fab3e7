#pragma once

#include "engine/core/Math.h"
#include "framework/core/DuoInt.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

class CustomerBehavior;
class MarketCustomerBehavior;
class MarketCustomersSpawner;
class MarketPlaceBehavior;

// What a market customer asks of the market it shops at: its stall slots (by index: a stall
// bought meanwhile is the slot's new stall), its checkout counter, its spawner and its dock's
// worker rush. The game's market answers through MarketCustomerMarketLink; a slot without a
// stall answers with nothing (no goods, no spots, no stock).
class MarketCustomerMarket {
public:
    virtual ~MarketCustomerMarket() = default;

    // The market place behind it; null for a market that is not one (tests).
    virtual MarketPlaceBehavior* Place() const { return nullptr; }

    virtual int GetIndexOfAwailableStall() = 0;
    virtual ResourceType StallResource(int stall) = 0;
    // Takes a free standing spot of the stall and returns where it is.
    virtual engine::Vector3 GetCustomerPosition(int stall) = 0;
    virtual void OnPositionReleased(int stall, engine::Vector3 position) = 0;
    virtual int GetAmountOfOcupiedPositions(int stall) = 0;
    virtual int StallStorageCount(int stall) = 0;
    virtual int StallStorageCapacity(int stall) = 0;
    virtual DuoInt StallOrderSize(int stall) = 0;
    virtual engine::Vector3 StallPosition(int stall) = 0;
    virtual void BanCustomer(int stall, CustomerBehavior* customer) = 0;
    virtual void UnbanCustomer(int stall, CustomerBehavior* customer) = 0;

    virtual engine::Vector3 CounterPosition() = 0;
    virtual bool IsCounterBusy() = 0;
    // The customer the counter serves now, or null.
    virtual CustomerBehavior* CounterCustomer() = 0;
    virtual void ProcessCustomer(MarketCustomerBehavior* customer) = 0;

    virtual MarketCustomersSpawner* Spawner() = 0;
    virtual bool IsWorkersRushActive() = 0;
    // The can type the market's converter makes.
    virtual ResourceType ConvertedResource() = 0;
};

}  // namespace Brightwell::HarborFalcon
