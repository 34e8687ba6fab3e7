#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/DuoInt.h"
#include "game/characters/FoodPlaceTable.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/port/ChefStationBehavior.h"
#include "game/port/FoodPlaceUpgrade.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon {

class FoodPlaceCustomerBehavior;

// The food place's chef bar: every `conversionRate` fillets make one dish (sushi or pizza) on
// the output pile. It lists the venue's tables, answers the guests' and waiters' questions
// about them, bounds the guests' orders and takes their payment into the venue's money stack.
class ChefBarBehavior final : public ChefStationBehavior {
public:
    // Where a guest's payment appears: above it and a step toward world +z.
    static constexpr engine::Vector3 PAYMENT_OFFSET{0.0f, 3.0f, 1.0f};

    // Authored.
    DuoInt minMaxOrderSize{2, 5};
    std::vector<engine::Ref<FoodPlaceTable>> tables;
    engine::Ref<engine::Transform> customerNearMoneyStackPosition;
    engine::AssetRef<IntVariable> dishesMadeCounter;
    engine::AssetRef<IntVariable> dishesSoldCounter;

    void Awake() override;

    void Init(EntityStorageExtractorBehavior* intakeZone, ResourceType ingredient, ResourceType dish,
              std::int32_t dishCost, MoneyStackBehaviour* moneyStack, const FoodPlaceUpgradeStage* stage);
    // The dock's fish changed: the bar and its tables take the new dish; dishes made become
    // dishes of the new kind.
    void InitResources(ResourceType ingredient, ResourceType dish);
    void SwapResources(ResourceType newType, ResourceType previousType);
    void OnCustomerServed(FoodPlaceCustomerBehavior* customer);
    // Empties the bar and every table; the guests seated go back to their pool without paying.
    void Clear() override;

    // The tables.
    FoodPlaceTable* GetAvailableTable() const;
    bool HasAvailableTableExtractor() const;
    // The occupied table with the fewest dishes (the first in list order among equals); the
    // table with the fewest dishes when nobody sits.
    FoodPlaceTable* GetTargetTable() const;
    EntityStorageExtractorBehavior* GetTableExtractor() const;
    bool AreAllTablesUnlocked() const;

    ResourceType DishResourceType() const { return productResourceType; }
    std::int32_t DishCost() const { return dishCost; }
    DuoInt MinMaxOrderSize() const { return minMaxOrderSize; }
    const FoodPlaceUpgradeStage* UpgradeStage() const { return upgrade; }
    ResourcePileExtractorBehavior* DishExtractor() const;
    StorageBehavior* DishesStorage() const { return outputStorage.Get(); }
    engine::Vector3 CustomerNearMoneyStackPos() const;

    template <class V>
    void Fields(V& v) {
        StationFields(v, "dishesStorage", "dishExtractor", "dishesFullIndicator");
        v("minMaxOrderSize", minMaxOrderSize);
        v("tables", tables);
        v("customerNearMoneyStackPosition", customerNearMoneyStackPosition);
        v("dishesMadeCounter", dishesMadeCounter);
        v("dishesSoldCounter", dishesSoldCounter);
    }

protected:
    engine::Routine Cut(ResourceBehavior* fillet) override;
    float StageDuration() const override;

private:
    const FoodPlaceUpgradeStage* upgrade = nullptr;  // upgrade assets live for the whole run
    std::int32_t dishCost = 0;
    engine::Ref<MoneyStackBehaviour> moneyStackBehavior;
    // The first fillet of the dish being made stays at the cutting point until the dish is done.
    engine::Ref<ResourceBehavior> firstProcessedResource;
};

}  // namespace Brightwell::HarborFalcon
