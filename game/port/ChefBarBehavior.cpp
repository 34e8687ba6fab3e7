/*
 * Makes dishes out of several ingredients, manages the tables they are served at and collects
 * payment. Init hands the tables their dish type and the sales counter, then sets up the station.
 * Cut runs once per fillet and carries the count in ingredientsProcessed between runs, so a dish
 * appears when that count reaches conversionRate. Table queries are computed afresh from the
 * tables' current state, with null entries skipped.
 */
#include "game/port/ChefBarBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void ChefBarBehavior::Awake() {
    for (IntVariable* counter : {dishesMadeCounter.Get(), dishesSoldCounter.Get()})
        if (counter) counter->BindIfUnbound();
}

void ChefBarBehavior::Init(EntityStorageExtractorBehavior* zone, ResourceType ingredient, ResourceType dish,
                           std::int32_t cost, MoneyStackBehaviour* moneyStack, const FoodPlaceUpgradeStage* stage) {
    upgrade = stage;
    moneyStackBehavior = moneyStack;
    dishCost = cost;
    for (const auto& ref : tables)
        if (FoodPlaceTable* table = ref.Get()) table->Init(dish, dishesSoldCounter);
    InitStation(zone, ingredient, dish);
}

void ChefBarBehavior::InitResources(ResourceType ingredient, ResourceType dish) {
    SetResourceTypes(ingredient, dish);
    for (const auto& ref : tables)
        if (FoodPlaceTable* table = ref.Get()) table->UpdateResource(dish);
    StorageBehavior* out = outputStorage.Get();
    // The count has to be read before Clear empties the pile. Four old dishes are then replaced by
    // a refill of four, after the new types have been set.
    const std::int32_t held = out ? out->Count() : 0;
    if (held <= 0) return;
    out->Clear();
    FillOutStorage(held);
}

void ChefBarBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    ChefStationBehavior::SwapResources(newType, previousType);
    // Locked tables are passed over here, whereas InitResources updates them too.
    for (const auto& ref : tables)
        if (FoodPlaceTable* table = ref.Get(); table && !table->IsLocked()) table->SwapResources(newType, previousType);
}

void ChefBarBehavior::OnCustomerServed(FoodPlaceCustomerBehavior* customer) {
    MoneyStackBehaviour* stack = moneyStackBehavior.Get();
    if (!stack || !customer) return;
    // The price is per dish: at a cost of 15, a guest who requires 3 dishes pays 45.
    stack->AddMoney(dishCost * customer->FoodRequirement(), customer->GetTransform()->Position() + PAYMENT_OFFSET);
}

void ChefBarBehavior::Clear() {
    ChefStationBehavior::Clear();
    // This reference belongs to the bar and not to the base station, so the base Clear cannot
    // release it.
    Release(firstProcessedResource);
    for (const auto& ref : tables)
        if (FoodPlaceTable* table = ref.Get()) table->Clear();
}

float ChefBarBehavior::StageDuration() const {
    // Before Init, or when Init was given no stage, the default duration applies.
    return upgrade ? upgrade->IngredientConvertDuration() : FoodPlaceUpgradeStage::DEFAULT_CONVERT_DURATION;
}

ResourcePileExtractorBehavior* ChefBarBehavior::DishExtractor() const {
    // Gives null when there is no extractor or it is of another kind, so callers must check.
    return dynamic_cast<ResourcePileExtractorBehavior*>(outputExtractor.Get());
}

Vector3 ChefBarBehavior::CustomerNearMoneyStackPos() const {
    // Without an authored spot, the bar's own position is used.
    const engine::Transform* t = customerNearMoneyStackPosition.Get();
    return t ? t->Position() : GetTransform()->Position();
}

// --- Tables ----------------------------------------------------------------------------------

FoodPlaceTable* ChefBarBehavior::GetAvailableTable() const {
    for (const auto& ref : tables)
        if (FoodPlaceTable* table = ref.Get(); table && !table->IsLocked() && !table->IsOcupied()) return table;
    return nullptr;
}

bool ChefBarBehavior::HasAvailableTableExtractor() const {
    for (const auto& ref : tables) {
        const FoodPlaceTable* table = ref.Get();
        const FoodPlaceCustomerBehavior* guest = table ? table->Customer() : nullptr;
        // True when an eating guest still waits for more dishes than the table holds: waiting for
        // 3 with 1 on the table counts, waiting for 1 with 1 does not.
        if (guest && guest->State() == FoodPlaceCustomerBehavior::FoodPlaceState::Eating &&
            guest->WaitingForFoodAmount() > table->DishesCount())
            return true;
    }
    return false;
}

FoodPlaceTable* ChefBarBehavior::GetTargetTable() const {
    // A sorted copy, stable: among tables with as many dishes the first listed stays first, and
    // the list itself keeps its authored order (which tables 0 and 1 are must not change).
    std::vector<FoodPlaceTable*> byDishes;
    for (const auto& ref : tables)
        if (FoodPlaceTable* table = ref.Get()) byDishes.push_back(table);
    std::stable_sort(byDishes.begin(), byDishes.end(), [](const FoodPlaceTable* a, const FoodPlaceTable* b) {
        return a->DishesCount() < b->DishesCount();
    });
    // The list is in ascending order, so the first occupied table is the one with the fewest
    // dishes. With counts 2, 0 and 1 and guests at the first and third, the third is chosen
    // although the second is emptier.
    for (FoodPlaceTable* table : byDishes)
        if (table->IsOcupied()) return table;
    return byDishes.empty() ? nullptr : byDishes.front();
}

EntityStorageExtractorBehavior* ChefBarBehavior::GetTableExtractor() const {
    const FoodPlaceTable* target = GetTargetTable();
    return target ? target->DishesExtractor() : nullptr;
}

bool ChefBarBehavior::AreAllTablesUnlocked() const {
    // Looks at the first two entries only. A missing or null entry counts as locked, so a list
    // with one table never passes.
    auto open = [this](size_t i) {
        const FoodPlaceTable* table = i < tables.size() ? tables[i].Get() : nullptr;
        return table && !table->IsLocked();
    };
    return open(0) && open(1);
}

// --- Work ------------------------------------------------------------------------------------

engine::Routine ChefBarBehavior::Cut(ResourceBehavior* fillet) {
    // The first fillet moves into firstProcessedResource and stays visible; later ones are
    // released as their cut begins. Either way processedResource is cleared, so one fillet is not
    // held through two references.
    if (ingredientsProcessed == 0) firstProcessedResource = fillet;
    else Release(processedResource);
    processedResource = nullptr;

    const float step = 1.0f / static_cast<float>(conversionRate);
    float remaining = ConversionDuration();
    const float total = remaining;
    while (remaining > 0) {
        remaining -= engine::Time::DeltaTime();
        const float done = total > 0 ? 1.0f - std::max(0.0f, remaining) / total : 1.0f;
        // Progress covers the whole dish, not one fillet. At a rate of 4 with 2 fillets done and
        // the third half cut, it is 0.25 * 2 + 0.25 * 0.5 = 0.625.
        SetProgress(step * static_cast<float>(ingredientsProcessed) + step * done);
        co_await engine::Wait::NextFrame();
    }
    // Until enough fillets are cut the routine ends here and the raised count carries over to the
    // next call.
    if (++ingredientsProcessed < conversionRate) co_return;
    ingredientsProcessed = 0;
    Release(firstProcessedResource);
    ResourceBehavior* dish = MakeProductAtCuttingPoint(productResourceType);
    StorageBehavior* out = outputStorage.Get();
    // Store can refuse the dish; it then goes back to its pool so that it is not left at the
    // cutting point.
    if (dish && (!out || !out->Store(dish))) dish->ReturnToPool();
    if (IntVariable* made = dishesMadeCounter.Get()) made->Increment();
}

}  // namespace Brightwell::HarborFalcon
