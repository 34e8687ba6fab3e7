#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/economy/StorageBehavior.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/IntVariable.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXPItem.h"

namespace Brightwell::HarborFalcon {

class FoodPlaceCustomerBehavior;

// One seat of a table: where the customer sits, where the dish it eats is put, and its chair
// (scaled away while nobody sits on it).
struct TablePositionData {
    engine::Ref<engine::Transform> customerPosition;
    engine::Ref<engine::Transform> dishPosition;
    engine::Ref<engine::Transform> chair;

    engine::Vector3 CustomerPosition() const;
    engine::Vector3 DishPosition() const;
    engine::Transform* Chair() const { return chair.Get(); }

    template <class V>
    void Fields(V& v) {
        v("customerPosition", customerPosition);
        v("dishPosition", dishPosition);
        v("chair", chair);
    }
};

// A table of the food place: a pile of dishes with a drop-off zone that the player and the
// waiters fill, a few seats, and one customer at a time who eats what is put on it. A table
// behind a level lock is hidden and shows the lock sign until the level is reached. The chef
// bar lists its tables; they sit with the characters because the customers take them.
class FoodPlaceTable final : public engine::Component, public IXPLockable {
public:
    // Authored, in declaration order.
    LockedByXPItem lockedByXpItem = LockedByXPItem::None;
    engine::Ref<EntityStorageExtractorBehavior> dishesExtractor;
    engine::Ref<StorageBehavior> dishesStorage;
    std::vector<TablePositionData> customerPositions;
    engine::Ref<LockedByXPIndicatorCanvas> lockedByXPIndicator;
    engine::Ref<engine::GameObject> visuals;

    void Awake() override;

    // The chef bar's set-up: the pile takes the bar's dish, the chairs go away, and the table
    // opens or stays behind its lock. Dishes taken by customers count into `dishesSold`.
    void Init(ResourceType dishType, engine::AssetRef<IntVariable> dishesSold);
    void OnObjectUnlocked(LockedByXPItem item) override;
    void UpdateResource(ResourceType dishType);
    void SwapResources(ResourceType newType, ResourceType previousType);

    void OcupyTable(FoodPlaceCustomerBehavior* customer);
    // The top dish, counted as sold; null when the table holds none.
    ResourceBehavior* WithdrawResourceToCustomer();
    // A seat drawn among all of them; null for a table without seats.
    const TablePositionData* GetAvailablePosition() const;
    void OnTableReleased();
    // The customer at the table goes back to its pool without paying; the dishes go too.
    void Clear();

    StorageBehavior* DishesStorage() const { return dishesStorage.Get(); }
    EntityStorageExtractorBehavior* DishesExtractor() const { return dishesExtractor.Get(); }
    LockedByXPIndicatorCanvas* LockedByXPIndicator() const { return lockedByXPIndicator.Get(); }
    std::int32_t DishesCount() const;
    bool IsOcupied() const { return isOcupied; }
    bool IsLocked() const { return isLocked; }
    FoodPlaceCustomerBehavior* Customer() const;

    template <class V>
    void Fields(V& v) {
        v("lockedByXpItem", lockedByXpItem);
        v("dishesExtractor", dishesExtractor);
        v("dishesStorage", dishesStorage);
        v("customerPositions", customerPositions);
        v("lockedByXPIndicator", lockedByXPIndicator);
        v("visuals", visuals);
    }

private:
    void SetOpen(bool open);

    bool isOcupied = false;
    bool isLocked = false;
    engine::Ref<FoodPlaceCustomerBehavior> customer;
    engine::AssetRef<IntVariable> dishesSoldCounter;
};

}  // namespace Brightwell::HarborFalcon
