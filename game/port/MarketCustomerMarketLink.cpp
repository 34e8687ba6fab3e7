/*
 * Adapts the market, its stalls and its counter to the interface through which customers and their
 * spawner ask about them. Stall questions pass through the Stall helper, which turns an index into
 * a stall pointer on each call; the others start from place and follow it to the counter, the
 * spawner or the pier. A missing link in that chain gives a neutral value such as zero, None or
 * null instead of an error. The Start functions at the end wrap a market in such a link and pass
 * it on.
 */
#include "game/port/MarketCustomerMarketLink.h"

#include <memory>

#include "game/characters/MarketCustomerBehavior.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/economy/ResourceData.h"
#include "game/port/MarketCounterBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/StallBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

MarketCustomerMarketLink::MarketCustomerMarketLink(MarketPlaceBehavior* marketPlace) : place(marketPlace) {}

// Negative indices are turned away before the cast, because -1 as size_t would become a huge
// index. The pointer is meant for the current call only, since the slot may hold another stall
// later.
StallBehavior* MarketCustomerMarketLink::Stall(int stall) const {
    const MarketPlaceBehavior* market = place.Get();
    return market && stall >= 0 ? market->StallAt(static_cast<std::size_t>(stall)) : nullptr;
}

int MarketCustomerMarketLink::GetIndexOfAwailableStall() {
    MarketPlaceBehavior* market = place.Get();
    // The 0 for a missing market looks like a real index, but asking for that stall's resource
    // then gives None, because Stall finds no market either.
    return market ? market->GetIndexOfAwailableStall() : 0;
}

ResourceType MarketCustomerMarketLink::StallResource(int stall) {
    const StallBehavior* s = Stall(stall);
    return s ? s->RequiredResource() : ResourceType::None;
}

Vector3 MarketCustomerMarketLink::GetCustomerPosition(int stall) {
    StallBehavior* s = Stall(stall);
    // A zero vector stands for no stall and cannot be told apart from a real place at the origin.
    return s ? s->GetCustomerPosition() : Vector3::Zero();
}

void MarketCustomerMarketLink::OnPositionReleased(int stall, Vector3 position) {
    if (StallBehavior* s = Stall(stall)) s->OnPositionReleased(position);
}

int MarketCustomerMarketLink::GetAmountOfOcupiedPositions(int stall) {
    const StallBehavior* s = Stall(stall);
    return s ? s->GetAmountOfOcupiedPositions() : 0;
}

int MarketCustomerMarketLink::StallStorageCount(int stall) {
    const StallBehavior* s = Stall(stall);
    return s ? s->StorageCount() : 0;
}

int MarketCustomerMarketLink::StallStorageCapacity(int stall) {
    const StallBehavior* s = Stall(stall);
    return s ? s->StorageCapacity() : 0;
}

DuoInt MarketCustomerMarketLink::StallOrderSize(int stall) {
    const StallBehavior* s = Stall(stall);
    // Without a stall both ends of the order range are 0.
    return s ? s->MinMaxOrderSize() : DuoInt(0, 0);
}

Vector3 MarketCustomerMarketLink::StallPosition(int stall) {
    const StallBehavior* s = Stall(stall);
    return s ? s->StallPosition() : Vector3::Zero();
}

void MarketCustomerMarketLink::BanCustomer(int stall, CustomerBehavior* customer) {
    if (StallBehavior* s = Stall(stall)) s->BanCustomerFromMarketExtractor(customer);
}

void MarketCustomerMarketLink::UnbanCustomer(int stall, CustomerBehavior* customer) {
    if (StallBehavior* s = Stall(stall)) s->UnbanCustomerFromMarketExtractor(customer);
}

Vector3 MarketCustomerMarketLink::CounterPosition() {
    const MarketPlaceBehavior* market = place.Get();
    return market ? market->CounterPosition() : Vector3::Zero();
}

bool MarketCustomerMarketLink::IsCounterBusy() {
    const MarketPlaceBehavior* market = place.Get();
    const MarketCounterBehavior* counter = market ? market->Counter() : nullptr;
    // A missing counter counts as free, so a customer can still go on to ProcessCustomer, which
    // handles that case itself.
    return counter && counter->IsBusy();
}

CustomerBehavior* MarketCustomerMarketLink::CounterCustomer() {
    const MarketPlaceBehavior* market = place.Get();
    const MarketCounterBehavior* counter = market ? market->Counter() : nullptr;
    // The counter's customer is returned as its base type, which needs the full
    // MarketCustomerBehavior definition included above.
    return counter ? counter->Customer() : nullptr;
}

void MarketCustomerMarketLink::ProcessCustomer(MarketCustomerBehavior* customer) {
    const MarketPlaceBehavior* market = place.Get();
    // Both a missing market and a missing counter lead to the else branch. The counter itself may
    // also refuse while busy, and nothing reports that back, so callers check IsCounterBusy first.
    if (MarketCounterBehavior* counter = market ? market->Counter() : nullptr) counter->ProcessCustomer(customer);
    // Without a counter nobody would ever close the box: the customer leaves unpacked.
    else if (customer) customer->SetBoxData();
}

MarketCustomersSpawner* MarketCustomerMarketLink::Spawner() {
    const MarketPlaceBehavior* market = place.Get();
    return market ? market->Spawner() : nullptr;
}

bool MarketCustomerMarketLink::IsWorkersRushActive() {
    const MarketPlaceBehavior* market = place.Get();
    // The rush belongs to the dock the market stands on, so a market without one reports no rush.
    const PierBehavior* pier = market ? market->Pier() : nullptr;
    return pier && pier->IsWorkersRushActive();
}

ResourceType MarketCustomerMarketLink::ConvertedResource() {
    const MarketPlaceBehavior* market = place.Get();
    const ResourceData* data = market ? market->ConvertedResource() : nullptr;
    return data ? data->Type() : ResourceType::None;
}

// --- The game's market behind the customers and their spawner --------------------------------
// Defined with the link so that the customers never need the port's market types.

void MarketCustomerBehavior::StartBehaviour(MarketPlaceBehavior* marketPlace) {
    // The conditional yields a shared_ptr even for a null market, so this picks the overload
    // taking a link and does not call itself again. Each call makes a new link, shared by whoever
    // keeps the pointer.
    StartBehaviour(marketPlace ? std::make_shared<MarketCustomerMarketLink>(marketPlace) : nullptr);
}

void MarketCustomersSpawner::StartSpawning(MarketPlaceBehavior* marketPlace) {
    // Same hand-over as for a customer: a null market arrives as an empty pointer, not as a link
    // to nothing.
    StartSpawning(marketPlace ? std::make_shared<MarketCustomerMarketLink>(marketPlace) : nullptr);
}

}  // namespace Brightwell::HarborFalcon
