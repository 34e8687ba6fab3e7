#include "game/session/AnalyticsHooks.h"

#include <utility>

#include "game/characters/WorkersManager.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/progression/BaseUpgrade.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

void InstallAnalyticsHooks() {
    auto& harbor = HarborBehavior::Hooks();
    harbor.onPierOpened = [previous = std::move(harbor.onPierOpened)](std::int32_t levelId, std::int32_t index) {
        if (previous) previous(levelId, index);
        AnalyticsController::OnPierOpened(levelId, index);
    };

    auto& zones = PurchaseZoneServices::Hooks();
    zones.moneySpent = [previous = std::move(zones.moneySpent)](UpgradeType type, std::int32_t amount) {
        if (previous) previous(type, amount);
        AnalyticsController::OnUpgradePurchased(type, amount);
    };

    static Connection workerUpgraded;
    workerUpgraded = WorkersManager::OnWorkerUpgraded.Connect([](BaseUpgrade& upgrade) {
        AnalyticsController::OnWorkerUpgraded(upgrade.UpgradeType(), upgrade.UpgradeLevel());
    });

    auto& containers = ContainersPierBehavior::ContainerHooks();
    containers.onContainerUpgraded = [previous = std::move(containers.onContainerUpgraded)](
                                         const ContainerUpgrade& upgrade) {
        if (previous) previous(upgrade);
        AnalyticsController::OnContainerUpgraded(upgrade.UpgradeType(), upgrade.UpgradeLevel());
    };

    auto& piers = PierBehavior::Hooks();
    piers.onShipUpgraded = [previous = std::move(piers.onShipUpgraded)](BaseUpgrade* boat) {
        if (previous) previous(boat);
        if (boat) AnalyticsController::OnShipUpgraded(boat->UpgradeType(), boat->UpgradeLevel());
    };
}

}  // namespace Brightwell::HarborFalcon
