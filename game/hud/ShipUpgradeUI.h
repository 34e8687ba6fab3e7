#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "game/hud/ShipChoiceUI.h"
#include "game/port/IShipPartChoicePage.h"

namespace Brightwell::HarborFalcon {

class ShipStage;
class ShipUpgrade;

// The ship-part choice: three cards, the first selected and shown on the ship as the page
// opens, and a new-fish panel when the stage brings another fish. Cards come in and go out one
// after the other.
class ShipUpgradeUI final : public UIPage, public IShipPartChoicePage {
public:
    static constexpr float CARD_STAGGER = 0.1f;
    static constexpr float PANEL_TIME = 0.3f;
    static constexpr float CLOSE_DELAY = 0.4f;
    // The placement type sent with the suggested-video event.
    static constexpr const char* SUGGESTED_PLACEMENT_TYPE = "Default";

    // Authored.
    engine::Ref<engine::RectTransform> newFishPanel;
    engine::Ref<engine::Image> newFishImage;
    std::vector<engine::Ref<ShipChoiceUI>> choicesUI;  // in option order

    // OnMadeChoice and OnTriedChoice come with IShipPartChoicePage.

    void Awake() override;
    void Init() override {}
    void Show() override;
    void Hide() override;

    // Whether the page has a card for at least one of the stage's options.
    bool CanOffer(const ShipStage& stage) const override;
    // Offers the stage being bought; through the page registry when the page is registered.
    void Open(const ShipUpgrade& upgrade, bool newFish) override;
    // Closes it the same way.
    void Close() override;

    const ShipStage* Stage() const { return stage; }
    bool NewFish() const { return newFish; }

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("newFishPanel", newFishPanel);
        v("newFishImage", newFishImage);
        v("choicesUI", choicesUI);
    }

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    bool IsRegistered() const;
    // The cards with an option of the stage, in order.
    std::vector<ShipChoiceUI*> OfferedCards() const;
    void OnCardChosen(const ShipPartData& data);
    void OnCardTried(const ShipPartData& data);

    const ShipStage* stage = nullptr;  // upgrade assets live for the whole run
    bool newFish = false;
    engine::RoutineHandle showRoutine;
    engine::RoutineHandle hideRoutine;
    std::shared_ptr<TweenCase> panelCase;
};

// The page and its cards, for scene files, and the ship upgrade manager's way to the page.
// Calling it again is harmless.
void RegisterShipUIComponents();

}  // namespace Brightwell::HarborFalcon
