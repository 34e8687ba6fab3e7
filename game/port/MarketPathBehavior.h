#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/CustomerBehavior.h"
#include "game/economy/ResourceExtractorBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell {
class Pool;
}

namespace Brightwell::HarborFalcon {

class StallBehavior;

// An older way of bringing customers to a stall: a line of customers from the pool "Customer"
// between a spawn point and a taking point, one more every 10 s while there is room, each
// handed to the stall's counter line once its basket is full. The markets use their spawners;
// no scene sets one of these up.
class MarketPathBehavior final : public engine::Component {
public:
    static constexpr const char* POOL_NAME = "Customer";
    static constexpr float SPACING = 3.0f;
    static constexpr float SPAWN_INTERVAL = 10.0f;
    static constexpr float LINE_SPREAD = 3.0f;
    static constexpr float MAX_MOVE_UP_DELAY = 0.5f;
    static constexpr float LINE_YAW = -90.0f;

    // Authored.
    std::vector<engine::Ref<StorageBehavior>> storages;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> takeingPoint;

    void Awake() override;
    void OnDestroy() override;

    void SetRequiredResource(ResourceType type);
    void SetIcon(const std::string& sprite);
    // Remembers the stall and its zone; unless told to wait, customers start coming next frame.
    void Init(StallBehavior* stall, ResourceExtractorBehavior* zone, bool wait);
    void StartCustomers();
    // Fills the whole line at once, then keeps it topped up.
    void InitSpawn(StallBehavior* stall, ResourceExtractorBehavior* zone);
    // Takes the first customer out of the line; null for an empty line.
    CustomerBehavior* GetWaitingCustomer();
    void Clear();

    // Where the customer at index i of the line stands.
    engine::Vector3 LinePosition(int index) const;
    int MaxWaitingCustomers() const { return maxWaitingCustomers; }
    int WaitingCount() const { return static_cast<int>(waitingList.size()); }
    bool IsWaiting() const { return isWaiting; }

    template <class V>
    void Fields(V& v) {
        v("storages", storages);
        v("spawnPoint", spawnPoint);
        v("takeingPoint", takeingPoint);
    }

private:
    struct Waiting {
        engine::Ref<CustomerBehavior> customer;
        CustomerDelegate::Handle fishTaken = 0;
    };

    engine::Routine SpawnRoutine(bool nextFrame);
    CustomerBehavior* SpawnCustomer(bool scale);
    void OnFishTaken(CustomerBehavior* customer);
    void MoveLineUp();
    void Forget(Waiting& w);

    int maxWaitingCustomers = 0;
    std::vector<Waiting> waitingList;
    Pool* customersPool = nullptr;  // owned by the pool registry
    engine::Ref<StallBehavior> market;
    engine::Ref<ResourceExtractorBehavior> extractor;
    bool isWaiting = false;
    engine::RoutineHandle spawnRoutine;
    std::string icon;
    std::vector<std::shared_ptr<TweenCase>> tweens;
};

}  // namespace Brightwell::HarborFalcon
