#pragma once

#include "framework/core/Delegate.h"

namespace Brightwell::HarborFalcon {

class ShipPartData;
class ShipStage;
class ShipUpgrade;

// The ship-part choice page as the ship upgrades drive it. The HUD's page (ShipUpgradeUI) is
// one, and the HUD answers IShipPartChoicePages with it.
class IShipPartChoicePage {
public:
    using SimpleShipPartDataCallback = Delegate<void(const ShipPartData&)>;

    virtual ~IShipPartChoicePage() = default;

    // A card's option was taken, or tried on the ship.
    SimpleShipPartDataCallback OnMadeChoice;
    SimpleShipPartDataCallback OnTriedChoice;

    // Whether the page has a card for at least one of the stage's options.
    virtual bool CanOffer(const ShipStage& stage) const = 0;
    // Offers the stage being bought.
    virtual void Open(const ShipUpgrade& upgrade, bool newFish) = 0;
    virtual void Close() = 0;
};

// Where the choice page is, asked when the ship upgrade manager starts without one set. The HUD
// answers with its page registry's page.
class IShipPartChoicePages {
public:
    static constexpr const char* kCollaboratorName = "IShipPartChoicePages";
    virtual ~IShipPartChoicePages() = default;
    // Null when there is no page.
    virtual IShipPartChoicePage* FindPage() = 0;
};

}  // namespace Brightwell::HarborFalcon
