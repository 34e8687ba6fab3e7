#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

// A dock that serves a venue beside it (the market, the food place). For now the dock part only
// (ship, crew, zones, opening, tutorial start); the venue itself is held by its object and is
// hidden while the dock grows, coming in at the end of the opening.
class VenuePierBehavior : public PierBehavior {
public:
    // No drop-off zone of the venue yet.
    bool HasAvailableExtractor(WorkerBehavior*) override { return false; }
    void ActivateTutorial() override;
    void SimpleOpen() override;
    void OnPierSpawnedAndActivated() override;
    void OnPlayerEnteredUnlockZone() override {}
    // The crew waits for an open dock.
    void EnableNavMeshComponents() override;

    // The player's nearest offer of the dock and its venue: the venue's unless the dock's own
    // lies strictly closer.
    engine::Vector3 GetClosestHoverboardPoint() override;
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override;
    std::int32_t GetTheMostExpenciveUpgradePrice() override;
    // Dock workers work the dock; everyone else the venue.
    GameplayLayerBehavior* GetWorkersGamplayLayer(std::int32_t workerType) override;

protected:
    explicit VenuePierBehavior(std::int32_t tutorialId) : tutorialId_(tutorialId) {}

    // The venue's own place (market place, food place); null when its object has none.
    virtual GameplayLayerBehavior* VenueLayer() const = 0;

    engine::Ref<engine::GameObject> venue_;

private:
    std::int32_t tutorialId_;
};

}  // namespace Brightwell::HarborFalcon
