#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class IMultiChoiceUpgrade;
class ShipBehavior;
class ShipPartData;
class ShipUpgrade;
class IShipPartChoicePage;

// The level's ships by boat upgrade and the part choice of a paid boat stage: the ship is held
// at its dock, the camera shows the slot the new part goes to, and either the first option goes
// in by itself (automatic stages) or the choice page offers the three. The chosen index goes
// back to the boat zone, which records it as the bought level.
//
// A boat stage paid for but not chosen when the game closed is chosen on the next start: the
// zone's save still says "bought", and once the level is loaded the choice opens again instead
// of the payment being lost.
//
// One component in the game scene; the state is static and belongs to the loaded level.
class ShipUpgradeManager final : public engine::Component {
public:
    static constexpr float AUTOMATIC_FOCUS_TIME = 1.5f;
    // From the camera's arrival to the automatic part going in.
    static constexpr float AUTOMATIC_INSTALL_DELAY = 0.5f;

    using ChoiceCallback = std::function<void(std::int32_t choice)>;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Before a level scene is loaded: no ships, no choice running.
    static void Initialise();
    static void RegisterShip(ShipBehavior* ship, UpgradeType type);
    static ShipBehavior* GetShip(UpgradeType type);
    // A choice asked for while one runs waits for it.
    static void StartChoice(ShipUpgrade& upgrade, ChoiceCallback callback);
    static void OnChosenPart(const ShipPartData& data);
    static void OnTriedPart(const ShipPartData& data);
    // Opens the choice of a boat zone that was paid but not chosen (at most one); true when it
    // did. Waits for the loaded level when there is a level controller.
    static bool ResumeInterruptedChoice();

    static bool IsChoiceRunning();
    // The part choice page (the HUD's ShipUpgradeUI); asked of IShipPartChoicePages at start
    // unless one is set.
    static IShipPartChoicePage* UpgradeUI();
    static void SetUpgradeUI(IShipPartChoicePage* page);
    static ShipUpgradeManager* Instance();

    // Answers the boat zones' part choice (IShipPartChoice). At registration.
    static void RegisterPartChoice();
    // Tests: no ships, no page, no choice.
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
