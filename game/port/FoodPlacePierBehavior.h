#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/economy/ResourceType.h"
#include "game/port/VenuePierBehavior.h"

namespace Brightwell::HarborFalcon {

class FoodPlaceBehavior;

// The third dock of a world, beside the food place. Its crew brings the dock's fish to the
// fillet station; the food place holds everything else (fillet station, chef bar, tables,
// waiters, guests).
class FoodPlacePierBehavior final : public VenuePierBehavior {
public:
    static constexpr std::int32_t TUTORIAL_ID = 3;

    FoodPlacePierBehavior() : VenuePierBehavior(TUTORIAL_ID) {}

    // The dish made of a dock fish: sushi of the first world's fish, pizza of the second's;
    // any other fish gives the first sushi.
    static ResourceType GetCorrespondingDishResource(ResourceType fish);

    engine::GameObject* FoodPlace() const { return venue_.Get(); }
    // The food place on that object; null when it has none.
    FoodPlaceBehavior* FoodPlaceBeh() const;
    // For food places built in code; scenes set the field.
    void SetFoodPlace(engine::GameObject* foodPlace) { venue_ = foodPlace; }

    // GameplayLayerBehavior: the dock workers' questions.
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior* worker) override;
    bool HasAvailableExtractor(WorkerBehavior* worker) override;

    // PierBehavior.
    void Init(const PierData& data, bool opened) override;
    void OnResourceUpdate(const ResourceData* newResource) override;
    void OnPierSpawnedAndActivated() override;
    void EnableNavMeshComponents() override;
    void OnWorkersRushActivated() override;
    void OnWokersRushStoped() override;

    template <class V>
    void Fields(V& v) {
        PierBehavior::Fields(v);
        v("foodPlaceBehavior", venue_);
    }

protected:
    GameplayLayerBehavior* VenueLayer() const override;
};

}  // namespace Brightwell::HarborFalcon
