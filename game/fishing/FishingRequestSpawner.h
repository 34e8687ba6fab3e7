#pragma once

#include "engine/core/Routine.h"

namespace Brightwell::HarborFalcon::Fishing {

class FishingController;

// Posts a normal request a random time after the last one, and only while the customer's
// money stack is empty. Runs on game time and looks at the clock every twelfth frame.
struct FishingRequestSpawner {
    static constexpr int CHECK_FRAMES = 12;
    static constexpr float OFFER_HIDE_TIME = 0.5f;

    float minSpawnDelay = 60.0f;
    float maxSpawnDelay = 180.0f;
    int requestFishesAmount = 3;

    template <class V>
    void Fields(V& v) {
        v("minSpawnDelay", minSpawnDelay);
        v("maxSpawnDelay", maxSpawnDelay);
        v("requestFishesAmount", requestFishesAmount);
    }

    void Initialise(FishingController* controller);
    void Activate();
    void OnRequestCompleted() { Activate(); }
    void OnMoneyPicked();
    void Stop();
    bool IsActive() const { return isActive; }
    double NextSpawnTime() const { return nextSpawnTime; }

private:
    engine::Routine Timer();
    void DrawNext();

    FishingController* fishingController = nullptr;
    bool isActive = false;
    double nextSpawnTime = 0;
    engine::RoutineHandle timer;
};

}  // namespace Brightwell::HarborFalcon::Fishing
