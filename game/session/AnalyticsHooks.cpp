#include "game/session/AnalyticsHooks.h"

#include "framework/core/Event.h"
#include "game/characters/WorkersManager.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/progression/BaseUpgrade.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {

// Analytics' places in the game's events: one each, replaced by a second install.
struct AnalyticsConnections {
    Connection pierOpened;
    Connection moneySpent;
    Connection workerUpgraded;
    Connection containerUpgraded;
    Connection shipUpgraded;
};

AnalyticsConnections& Connections() {
    static AnalyticsConnections connections;
    return connections;
}

}  // namespace

void InstallAnalyticsHooks() {
    AnalyticsConnections& c = Connections();
    c.pierOpened = HarborBehavior::OnPierOpened.Connect([](std::int32_t levelId, std::int32_t index) {
        // The port names a dock by its place in the list (the container dock first, open from
        // the start); the events count the docks that open, the market's first.
        AnalyticsController::OnPierOpened(levelId, index - 1);
    });
    c.moneySpent = PurchaseZoneServices::OnMoneySpent.Connect([](UpgradeType type, std::int32_t amount) {
        AnalyticsController::OnUpgradePurchased(type, amount);
    });
    c.workerUpgraded = WorkersManager::OnWorkerUpgraded.Connect([](BaseUpgrade& upgrade) {
        AnalyticsController::OnWorkerUpgraded(upgrade.UpgradeType(), upgrade.UpgradeLevel());
    });
    c.containerUpgraded = ContainersPierBehavior::OnAnyContainerUpgraded.Connect([](const ContainerUpgrade& upgrade) {
        AnalyticsController::OnContainerUpgraded(upgrade.UpgradeType(), upgrade.UpgradeLevel());
    });
    c.shipUpgraded = PierBehavior::OnAnyShipUpgraded.Connect([](BaseUpgrade* boat) {
        if (boat) AnalyticsController::OnShipUpgraded(boat->UpgradeType(), boat->UpgradeLevel());
    });
}

}  // namespace Brightwell::HarborFalcon
