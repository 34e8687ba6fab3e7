#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/Callbacks.h"
#include "framework/core/DuoVector3.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/AbstractStorage.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

class BoxResourceBehavior;
class CustomerBehavior;
class MarketCounterBehavior;

// The checkout's box packer. A storage only so that the counter's transfer zone can deliver
// into it: every item it is given flies on a curve into the open box on the counter, and once
// nothing is in flight (and the box has stood for a moment) the box closes. It holds nothing
// itself: full while no box is open, and never counted.
class CounterPackerBehavior final : public AbstractStorage {
public:
    static constexpr float FLIGHT_SPEED = 10.0f;           // world units per second
    static constexpr float CHECK_FOR_FLYING_DELAY = 0.2f;  // the first item must get going first
    static constexpr const char* CLOSE_TRIGGER = "Close";

    struct FlightCase {
        engine::Ref<ResourceBehavior> resource;
        engine::Vector3 startPosition;
        engine::Vector3 endPosition;
        engine::Vector3 key1;
        engine::Vector3 key2;
        engine::Quaternion startRotation;
        engine::Quaternion endRotation;
        float time = 0;
        float duration = 0;
    };

    // Authored.
    ResourceType boxResourceType = ResourceType::Box;
    engine::Ref<engine::Transform> packPoint;
    DuoVector3 key1;  // offset range of the first control point from the item's start
    DuoVector3 key2;  // offset range of the second control point from the pack point
    engine::Ref<EntityStorageExtractorBehavior> extractor;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Puts an open box on the counter and lets the transfer zone take the customer's goods.
    void SpawnBox(CustomerBehavior* customer);
    // The box's closing animation ended.
    void OnBoxClosed();
    void RemoveCustomerFromExtractor(CustomerBehavior* customer);
    // Drops the box, every flight and every received item.
    void Clear();

    MarketCounterBehavior* Counter() const { return counter.Get(); }
    void SetCounter(MarketCounterBehavior* owner) { counter = owner; }

    BoxResourceBehavior* Box() const { return box.Get(); }
    bool BoxAvailable() const { return boxAvailable; }
    bool CheckForFlying() const { return checkForFlying; }
    const std::vector<FlightCase>& FlightCases() const { return flightCases; }
    const std::vector<engine::Ref<ResourceBehavior>>& Fishes() const { return fishes; }

    // The storage side.
    bool IsFull() const override { return !boxAvailable; }
    bool IsEmpty() override { return boxAvailable; }
    int Capacity() const override { return std::numeric_limits<int>::max(); }
    int Count() const override { return 0; }
    bool IsVisible() const override { return true; }
    bool Store(ResourceBehavior* item) override;
    bool StoreInstant(ResourceBehavior*) override { return false; }
    bool StoreInstant(const std::vector<ResourceBehavior*>&) override { return false; }
    ResourceBehavior* Withdraw(ResourceType) override { return nullptr; }
    ResourceBehavior* WithdrawFromTop() override { return nullptr; }

    template <class V>
    void Fields(V& v) {
        AbstractStorage::Fields(v);
        v("boxResourceType", boxResourceType);
        v("packPoint", packPoint);
        v("key1", key1);
        v("key2", key2);
        v("extractor", extractor);
    }

private:
    void Unsubscribe();
    void KillCheckDelay();
    void CloseBox();

    std::vector<FlightCase> flightCases;
    engine::Ref<BoxResourceBehavior> box;
    bool checkForFlying = false;
    bool boxAvailable = false;
    std::vector<engine::Ref<ResourceBehavior>> fishes;
    engine::Ref<MarketCounterBehavior> counter;

    SimpleCallback::Handle closedHandle = 0;
    std::shared_ptr<TweenCase> checkDelay;
};

}  // namespace Brightwell::HarborFalcon
