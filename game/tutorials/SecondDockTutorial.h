#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/economy/ResourceType.h"
#include "game/tutorials/DockTutorial.h"

namespace Brightwell::HarborFalcon {

class MarketPierBehavior;

// The market dock's lesson, once it opens: fit the new boat part, carry seven fish from the
// ship to the first stall, hire the dock's worker. The market's customers wait until the boat
// part is in.
class SecondDockTutorial final : public DockTutorial {
public:
    static constexpr int STAGE_BOAT_PURCHASE = 0;
    static constexpr int STAGE_RAW_STALL = 1;
    static constexpr int STAGE_WORKER_HIRE = 2;
    static constexpr int STAGE_TEST = 3;

    static constexpr int FISH_TO_CARRY = 7;
    static constexpr ResourceType FISH = ResourceType::Fish_1;
    static constexpr float ZONE_FOCUS_TIME = 1.6f;
    static constexpr float STALL_FOCUS_TIME = 1.4f;

    void LinkPier(PierBehavior& pier) override;
    void OnDisable() override;

    MarketPierBehavior* Pier() const { return pierBehavior.Get(); }
    int FishesPicked() const { return fishesPickedAmount; }

protected:
    void OnTutorialStarted(int step) override;
    void OnTutorialFinished() override;

private:
    void OnBoatPurchased();
    void ListenForFish();
    void OnPlayerPickedFish(ResourceType type);
    void OnPlayerDeliveredAllFishes();
    void HireWorker(float focusTime);
    void OnWorkerHired();
    void StopListening();

    engine::Ref<MarketPierBehavior> pierBehavior;
    int fishesPickedAmount = 0;  // this run's; a restart counts seven again
    Listening shipInstalled, fishStored, stackEmptied, workersBought;
};

}  // namespace Brightwell::HarborFalcon
