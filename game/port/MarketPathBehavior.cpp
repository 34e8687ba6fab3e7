/*
 * Keeps a line of pooled customers between a spawn point and a taking point. A routine adds
 * customers at intervals while there is room, and each newcomer is appended to waitingList with a
 * listener for the moment it has taken its fish. When the stall accepts that customer, or
 * GetWaitingCustomer hands out the front one, the entry is removed and the rest move up. The order
 * of waitingList is the order of the line, so an index is also a place. Init or InitSpawn supplies
 * the stall and the zone.
 */
#include "game/port/MarketPathBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Tween.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/port/StallBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void MarketPathBehavior::Awake() {
    const engine::Transform* from = spawnPoint.Get();
    const engine::Transform* to = takeingPoint.Get();
    maxWaitingCustomers =
        from && to ? static_cast<int>(std::floor(Vector3::Distance(from->Position(), to->Position()) / SPACING)) : 0;
    // One more than the limit, because the line holds indices 0 to maxWaitingCustomers: a limit of
    // 4 means five customers.
    waitingList.reserve(static_cast<size_t>(std::max(0, maxWaitingCustomers)) + 1);
    customersPool = PoolManager::GetPoolByName(POOL_NAME);
}

void MarketPathBehavior::OnDestroy() {
    // The customers come from a pool and can outlive this path, so the listeners are taken off
    // them.
    for (Waiting& w : waitingList) Forget(w);
    waitingList.clear();
    for (auto& t : tweens)
        if (t && t->isActive) t->Kill();
    tweens.clear();
}

void MarketPathBehavior::SetRequiredResource(ResourceType type) {
    for (const auto& ref : storages)
        if (StorageBehavior* s = ref.Get()) s->SetRequiredResource(type);
}

void MarketPathBehavior::SetIcon(const std::string& sprite) {
    // Kept as well as applied, so that customers spawned later get the same icon.
    icon = sprite;
    for (const Waiting& w : waitingList)
        if (CustomerBehavior* c = w.customer.Get()) c->SetIcon(sprite);
}

void MarketPathBehavior::Init(StallBehavior* stall, ResourceExtractorBehavior* zone, bool wait) {
    market = stall;
    extractor = zone;
    // With wait set, only the references are stored, and spawning begins once StartCustomers is
    // called.
    if (!wait) spawnRoutine = StartRoutine(SpawnRoutine(true));
}

void MarketPathBehavior::StartCustomers() {
    // Stops the running routine first; two at once would fill the line at double speed.
    StopRoutine(spawnRoutine);
    spawnRoutine = StartRoutine(SpawnRoutine(false));
}

void MarketPathBehavior::InitSpawn(StallBehavior* stall, ResourceExtractorBehavior* zone) {
    market = stall;
    extractor = zone;
    while (static_cast<int>(waitingList.size()) <= maxWaitingCustomers) {
        CustomerBehavior* c = SpawnCustomer(true);
        // An empty pool ends the filling; without this the list would stop growing and the loop
        // would never finish.
        if (!c) break;
        // Replaces the spawn position with the customer's place in line, so the line stands ready
        // without anyone walking.
        c->GetTransform()->SetPositionAndRotation(LinePosition(WaitingCount() - 1),
                                                  engine::Quaternion::Euler(0, LINE_YAW, 0));
    }
    StartCustomers();
}

// Index 0 is exactly the taking point and the highest index lies level with the spawn point; with
// a limit of 4, index 2 is halfway. Places behind the first get a random sideways shift, so two
// calls with the same index give different points.
Vector3 MarketPathBehavior::LinePosition(int index) const {
    const engine::Transform* from = spawnPoint.Get();
    const engine::Transform* to = takeingPoint.Get();
    if (!from || !to) return GetTransform()->Position();
    const float t = maxWaitingCustomers > 0
                        ? std::clamp(static_cast<float>(index) / static_cast<float>(maxWaitingCustomers), 0.0f, 1.0f)
                        : 0.0f;
    Vector3 point = to->Position() + (from->Position() - to->Position()) * t;
    if (index > 0) point += Vector3::Forward() * engine::Random::Range(-LINE_SPREAD, LINE_SPREAD);
    return point;
}

CustomerBehavior* MarketPathBehavior::SpawnCustomer(bool scale) {
    // Looks the pool up again in case Awake did not find it.
    if (!customersPool) customersPool = PoolManager::GetPoolByName(POOL_NAME);
    engine::GameObject* g = customersPool ? customersPool->GetPooledObject(true) : nullptr;
    auto* customer = g ? g->GetComponent<CustomerBehavior>() : nullptr;
    if (!customer) return nullptr;
    customer->Spawn(spawnPoint ? spawnPoint->Position() : GetTransform()->Position(), scale);
    if (!icon.empty()) customer->SetIcon(icon);
    // The listener holds a Ref instead of this, so an event arriving after the path is gone does
    // nothing.
    engine::Ref<MarketPathBehavior> self(this);
    Waiting w;
    w.customer = customer;
    w.fishTaken = customer->OnFishTaken.Add([self](CustomerBehavior* c) {
        if (MarketPathBehavior* path = self.Get()) path->OnFishTaken(c);
    });
    waitingList.push_back(std::move(w));
    return customer;
}

engine::Routine MarketPathBehavior::SpawnRoutine(bool nextFrame) {
    if (nextFrame) co_await engine::Wait::NextFrame();
    while (true) {
        co_await engine::Wait::Seconds(SPAWN_INTERVAL);
        // Equal to the limit still leaves room: with a limit of 4, a fifth customer is added but
        // not a sixth. A full line waits another whole interval before it is checked again.
        if (static_cast<int>(waitingList.size()) > maxWaitingCustomers) continue;
        if (CustomerBehavior* c = SpawnCustomer(false)) c->Move(LinePosition(WaitingCount() - 1));
    }
}

void MarketPathBehavior::Forget(Waiting& w) {
    if (CustomerBehavior* c = w.customer.Get(); c && w.fishTaken) c->OnFishTaken.Remove(w.fishTaken);
    // Zeroing the handle makes a second call harmless. The entry itself stays in the list;
    // removing it is up to the caller.
    w.fishTaken = 0;
}

void MarketPathBehavior::OnFishTaken(CustomerBehavior* customer) {
    auto it = std::find_if(waitingList.begin(), waitingList.end(),
                           [customer](const Waiting& w) { return w.customer.Get() == customer; });
    if (it == waitingList.end()) return;
    // The listener goes before the stall is asked, so each entry reports only once. If the stall
    // refuses, the customer keeps its place and isWaiting is set until GetWaitingCustomer fetches
    // the front one.
    Forget(*it);
    StallBehavior* stall = market.Get();
    auto* shopper = dynamic_cast<MarketCustomerBehavior*>(customer);
    if (stall && shopper && stall->OnCustomerTookFish(shopper)) {
        isWaiting = false;
        waitingList.erase(it);
        MoveLineUp();
    } else {
        isWaiting = true;
    }
}

void MarketPathBehavior::MoveLineUp() {
    for (int i = 0; i < WaitingCount(); ++i) {
        engine::Ref<CustomerBehavior> customer = waitingList[static_cast<size_t>(i)].customer;
        const Vector3 place = LinePosition(i);
        // The place is fixed now, but the walk starts after a random delay, so the line does not
        // move in step. The tween is kept so Clear and OnDestroy can cancel it.
        tweens.push_back(Tween::DelayedCall(engine::Random::Range(0.0f, MAX_MOVE_UP_DELAY), [customer, place] {
            if (CustomerBehavior* c = customer.Get()) c->Move(place);
        }));
    }
}

CustomerBehavior* MarketPathBehavior::GetWaitingCustomer() {
    if (waitingList.empty()) return nullptr;
    // A copy, because erasing destroys the front entry while its customer is still needed for the
    // return value. The result is null for an empty line or a customer that is gone.
    Waiting first = waitingList.front();
    Forget(first);
    waitingList.erase(waitingList.begin());
    MoveLineUp();
    isWaiting = false;
    return first.customer.Get();
}

void MarketPathBehavior::Clear() {
    for (Waiting& w : waitingList) {
        CustomerBehavior* c = w.customer.Get();
        // Done before ResetCustomer, so nothing raised by the reset can reach OnFishTaken and
        // change the list during this loop.
        Forget(w);
        if (!c) continue;
        if (ResourceExtractorBehavior* zone = extractor.Get()) zone->OnCustomerDisabled(c);
        c->ResetCustomer();
    }
    waitingList.clear();
    // A pending move left alive would send a customer walking after it was reset.
    for (auto& t : tweens)
        if (t && t->isActive) t->Kill();
    tweens.clear();
    for (const auto& ref : storages)
        if (StorageBehavior* s = ref.Get()) s->Clear();
    StopRoutine(spawnRoutine);
}

}  // namespace Brightwell::HarborFalcon
