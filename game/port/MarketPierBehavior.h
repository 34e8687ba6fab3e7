#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/characters/WorkerType.h"
#include "game/economy/ResourceType.h"
#include "game/port/VenuePierBehavior.h"

namespace Brightwell::HarborFalcon {

class MarketPlaceBehavior;

// The second dock of a world, beside the fish market. Its crew brings raw fish to the
// raw-fish stall and, once the market's converter part is open, into the converter; the market
// place holds everything else (converter, stalls, counter, traders, customers).
class MarketPierBehavior final : public VenuePierBehavior {
public:
    static constexpr std::int32_t TUTORIAL_ID = 2;
    // During a worker rush the converter turns a fish into a can in no time.
    static constexpr float RUSH_CONVERSION_TIME = 0.02f;

    MarketPierBehavior() : VenuePierBehavior(TUTORIAL_ID) {}

    // The can made of a dock fish; every fish without a can of its own gives the sixth can.
    static ResourceType GetCorrespondingConvertedResource(ResourceType fish);
    // The market's own workers, the traders (IdleMarket to DroneMarket).
    static bool IsTrader(WorkerType type) { return WorkerTypes::IsMarketWorker(type); }

    // The market place's object (the market comes and goes with it during the opening).
    engine::GameObject* Marketplace() const { return venue_.Get(); }
    // The market place on that object; null when it has none.
    MarketPlaceBehavior* MarketplaceBehavior() const;
    // For markets built in code; scenes set the field.
    void SetMarketplace(engine::GameObject* marketplace) { venue_ = marketplace; }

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
        // The market place's object: its MarketPlaceBehavior is looked up on it.
        v("marketplaceBehavior", venue_);
    }

protected:
    GameplayLayerBehavior* VenueLayer() const override;
};

}  // namespace Brightwell::HarborFalcon
