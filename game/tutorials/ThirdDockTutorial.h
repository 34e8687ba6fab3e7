#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/economy/ResourceType.h"
#include "game/tutorials/DockTutorial.h"

namespace Brightwell::HarborFalcon {

class FoodPlacePierBehavior;
class FoodPlaceBehavior;
class ChefBarBehavior;
class FoodPlaceTable;

// The food place's lesson, once its dock opens: the chef walks in and the chef bar is shown;
// the player fits the new boat part, carries fish into the fillet station, fillets to the chef
// bar and a dish to the first table, and hires the dock's worker; last the camera shows the
// second table's lock and the way to the next world. The waiters' zone stays padlocked
// meanwhile.
class ThirdDockTutorial final : public DockTutorial {
public:
    static constexpr int STAGE_BOAT_PURCHASE = 0;
    static constexpr int STAGE_CONVERTER = 1;
    static constexpr int STAGE_WORKER_HIRE = 2;
    static constexpr int STAGE_TEST = 3;

    static constexpr int FISH_TO_PICK = 7;
    static constexpr int FISH_INTO_STATION = 8;
    static constexpr int FILLETS_TO_PICK = 3;
    static constexpr int FILLETS_TO_BAR = 3;
    static constexpr float FOOD_ARROW_HEIGHT = 7.0f;
    static constexpr float CHEF_FOCUS_TIME = 2.0f;
    static constexpr float ZONE_FOCUS_TIME = 1.6f;
    static constexpr float STEP_FOCUS_TIME = 1.4f;
    static constexpr float STATION_FOCUS_TIME = 6.0f;
    static constexpr float TABLE_FOCUS_TIME = 2.0f;

    void LinkPier(PierBehavior& pier) override;
    void OnDisable() override;

    FoodPlacePierBehavior* Pier() const { return pierBehavior.Get(); }

protected:
    void OnTutorialStarted(int step) override;
    void OnTutorialFinished() override;

private:
    FoodPlaceBehavior* FoodPlace() const;
    ChefBarBehavior* ChefBar() const;
    FoodPlaceTable* Table(std::size_t index) const;
    void Hold();
    void Unpadlock();
    void FocusShip(float freezeTime);
    void OnBoatPurchased();
    void OnPlayerPickedFish(ResourceType type);
    void OnFishAddedToConverter(ResourceType type);
    void OnPlayerPickedFilets(ResourceType type);
    void OnFilletPlaced(ResourceType type);
    void OnPlayerPickedSushi(ResourceType type);
    void OnSushiPlacedOnTable(ResourceType type);
    void HireWorker();
    void OnWorkerHired();
    void StopListening();

    engine::Ref<FoodPlacePierBehavior> pierBehavior;
    int fishesPickedAmount = 0;
    int fishesPlacedToConverterAmount = 0;
    int filetsPickedAmount = 0;
    int filetsDeliveredAmount = 0;
    Listening shipInstalled, stackStored, stackWithdrawn, intake, workersBought;
};

}  // namespace Brightwell::HarborFalcon
