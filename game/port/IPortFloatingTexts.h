#pragma once

#include "engine/core/Math.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/MarketPlaceBehavior.h"

namespace Brightwell::HarborFalcon {

class ContainerUpgrade;
class StallUpgrade;

// The floating texts of the port's upgrades (the floating-text controller's, with the message,
// icon and colour of the upgrade floating-text settings). Nobody answers yet: the floating
// texts are not built, so no upgrade text rises.
class IPortFloatingTexts {
public:
    static constexpr const char* kCollaboratorName = "IPortFloatingTexts";
    virtual ~IPortFloatingTexts() = default;
    // Every text on show goes, before a loaded level is torn down.
    virtual void Unload() = 0;
    virtual void SpawnContainerUpgradeText(const ContainerUpgrade& upgrade, engine::Vector3 position) = 0;
    virtual void SpawnStallUpgradeText(const StallUpgrade& upgrade, engine::Vector3 position) = 0;
    virtual void SpawnMarketUpgradeText(MarketPlaceBehavior::UpgradeText text, engine::Vector3 position) = 0;
    // The food place's station texts; none until the floating texts tell them.
    virtual void SpawnFoodPlaceUpgradeText(FoodPlaceBehavior::UpgradeText, engine::Vector3) {}
};

}  // namespace Brightwell::HarborFalcon
