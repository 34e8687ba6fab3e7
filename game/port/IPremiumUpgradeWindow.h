#pragma once

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class RewardedVideoPurchaseZoneBehaviour;

// The premium-upgrade window of a premium zone; the popup answers it from the game screen's
// page registry.
class IPremiumUpgradeWindow {
public:
    static constexpr const char* kCollaboratorName = "IPremiumUpgradeWindow";
    virtual ~IPremiumUpgradeWindow() = default;
    // Offers the zone's premium stage; after the sale the window calls the zone's
    // OnUpgradePurchased.
    virtual void Show(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade) = 0;
};

}  // namespace Brightwell::HarborFalcon
