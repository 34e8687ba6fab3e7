/*
 * Offers the parts of a ship stage on a row of cards and passes the player's tries and final
 * choice on through delegates. Open binds the stage, fills the cards and starts Show, through the
 * page registry if this page is registered there and directly if not. Show and Hide each run a
 * staggered routine and stop the other's, and both routines read the stage and newFish that Open
 * stored. Taps come back from the cards through the listeners added in Awake.
 */
#include "game/hud/ShipUpgradeUI.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/audio/AudioController.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/UIController.h"
#include "game/economy/ResourceManager.h"
#include "game/port/ShipPartData.h"
#include "game/port/ShipUpgrade.h"
#include "game/port/ShipUpgradeManager.h"
#include "kits/oriel/OrielKit.h"

namespace Brightwell::HarborFalcon {

void ShipUpgradeUI::Awake() {
    // Skipped when a canvas is already known, so an earlier setup is not repeated.
    if (!Canvas()) CacheComponents();
    engine::Ref<ShipUpgradeUI> self(this);
    for (const auto& ref : choicesUI) {
        ShipChoiceUI* card = ref.Get();
        if (!card) continue;
        card->OnChosen.Add([self](const ShipPartData& data) {
            if (ShipUpgradeUI* page = self.Get()) page->OnCardChosen(data);
        });
        card->OnTry.Add([self](const ShipPartData& data) {
            if (ShipUpgradeUI* page = self.Get()) page->OnCardTried(data);
        });
    }
}

// True only if the registry's entry for this type is this very object. Another instance may hold
// the entry, and the typed ShowPage and HidePage calls would then not act on this one.
bool ShipUpgradeUI::IsRegistered() const {
    const auto& pages = UIController::PagesLink();
    auto it = pages.find(std::type_index(typeid(ShipUpgradeUI)));
    return it != pages.end() && it->second.Get() == this;
}

// Lists the cards in use, as many as the shorter of cards and options allows: three cards and two
// options give two. Without a stage the list is empty. Unassigned slots are closed up, so if the
// first of three is missing, the other two take options 0 and 1.
std::vector<ShipChoiceUI*> ShipUpgradeUI::OfferedCards() const {
    std::vector<ShipChoiceUI*> cards;
    const size_t options = stage ? stage->choiceData.size() : 0;
    for (size_t i = 0; i < choicesUI.size() && i < options; ++i)
        if (ShipChoiceUI* card = choicesUI[i].Get()) cards.push_back(card);
    return cards;
}

// Takes the stage as an argument, so it can be asked before Open binds one. One assigned card
// within the option count is enough.
bool ShipUpgradeUI::CanOffer(const ShipStage& offered) const {
    for (size_t i = 0; i < choicesUI.size() && i < offered.choiceData.size(); ++i)
        if (choicesUI[i].Get()) return true;
    return false;
}

void ShipUpgradeUI::Open(const ShipUpgrade& upgrade, bool withNewFish) {
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    // Stored before the cards are listed or shown, since OfferedCards and both routines depend on
    // it.
    stage = upgrade.StageBeingBought();
    newFish = withNewFish;
    if (engine::RectTransform* fishPanel = newFishPanel.Get()) {
        fishPanel->GetGameObject()->SetActive(newFish);
        // Scaled to nothing here, so ShowRoutine can grow it after the cards are in.
        fishPanel->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    }
    // Covers the whole row, so a card left from an earlier stage with more options does not stay
    // visible.
    for (const auto& ref : choicesUI)
        if (ShipChoiceUI* card = ref.Get()) card->GetGameObject()->SetActive(false);
    const std::vector<ShipChoiceUI*> cards = OfferedCards();
    // A card in the list implies a stage with at least that many options, so neither the pointer
    // nor the index needs another check.
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->Init(stage->choiceData[i], stage->rvEventName);

    if (IsRegistered()) {
        UIController::ShowPage<ShipUpgradeUI>();
    } else {
        EnableCanvas();
        Show();
    }
    if (stage) kits::oriel::OrielKit::Analytics().RewardedSuggested(stage->rvEventName, SUGGESTED_PLACEMENT_TYPE);
}

// Takes the same two ways as Open. Outside the registry the page clears its displayed flag itself
// before hiding.
void ShipUpgradeUI::Close() {
    if (IsRegistered()) {
        UIController::HidePage<ShipUpgradeUI>();
        return;
    }
    SetPageDisplayed(false);
    Hide();
}

void ShipUpgradeUI::Show() {
    EnableCanvas();
    UIController::SetGameUIInputState(false);
    // A hide routine left running would disable the canvas partway through the new showing.
    StopRoutine(hideRoutine);
    StopRoutine(showRoutine);
    showRoutine = StartRoutine(ShowRoutine());
}

void ShipUpgradeUI::Hide() {
    // The cards go out one after the other; none takes a tap meanwhile.
    for (const auto& ref : choicesUI)
        if (ShipChoiceUI* card = ref.Get()) card->StopTakingTaps();
    StopRoutine(showRoutine);
    StopRoutine(hideRoutine);
    hideRoutine = StartRoutine(HideRoutine());
}

// Brings the cards in one stagger apart, the first one selected. With three cards they start at 0,
// 1 and 2 staggers, and the new-fish panel and the automatic try follow at 3.
engine::Routine ShipUpgradeUI::ShowRoutine() {
    const std::vector<ShipChoiceUI*> cards = OfferedCards();
    // Cards are children of the page: they live as long as this routine does.
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) co_await engine::Wait::Seconds(CARD_STAGGER);
        cards[i]->Show(i == 0);
    }
    co_await engine::Wait::Seconds(CARD_STAGGER);
    if (newFish && stage) {
        if (engine::Image* icon = newFishImage.Get()) icon->SetSprite(ResourceManager::GetIcon(stage->basicResource));
        if (engine::RectTransform* fishPanel = newFishPanel.Get())
            panelCase =
                TweenExtensions::DOScale(fishPanel->GetTransform(), 1.0f, PANEL_TIME)->SetEasing(Ease::Type::SineOut);
    }
    // The first option is on the ship at once, as if its card had been tapped, unless the player
    // tapped another card while they came in.
    if (!cards.empty() && cards.front()->IsSelected() && cards.front()->Data()) OnCardTried(*cards.front()->Data());
}

// Shrinks the fish panel while the cards leave in the order they came.
engine::Routine ShipUpgradeUI::HideRoutine() {
    if (newFish) {
        if (engine::RectTransform* fishPanel = newFishPanel.Get())
            panelCase =
                TweenExtensions::DOScale(fishPanel->GetTransform(), 0.0f, PANEL_TIME)->SetEasing(Ease::Type::SineIn);
    }
    const std::vector<ShipChoiceUI*> cards = OfferedCards();
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) co_await engine::Wait::Seconds(CARD_STAGGER);
        cards[i]->Hide();
    }
    // Hide on a card only starts its exit, so the canvas has to stay on a little longer for the
    // last one to be seen leaving.
    co_await engine::Wait::Seconds(CLOSE_DELAY);
    DisableCanvas();
}

// Only passes the choice on; closing the page is left to whoever listens or calls Close.
void ShipUpgradeUI::OnCardChosen(const ShipPartData& data) {
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    OnMadeChoice(data);
}

// Also called by ShowRoutine for the first card, so an automatic try and a tap take the same path.
// Cards are matched by the option's address, which keeps the tried card selected even if another
// option has equal contents.
void ShipUpgradeUI::OnCardTried(const ShipPartData& data) {
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    OnTriedChoice(data);
    for (const auto& ref : choicesUI)
        if (ShipChoiceUI* card = ref.Get(); card && card->Data() != &data) card->Deselect();
}

namespace {
// The ship upgrades find the choice page in the page registry.
class ChoicePages final : public IShipPartChoicePages {
public:
    IShipPartChoicePage* FindPage() override { return UIController::GetPage<ShipUpgradeUI>(); }
};
}  // namespace

void RegisterShipUIComponents() {
    engine::ComponentRegistry::Register<ShipUpgradeUI>("ShipUpgradeUI");
    engine::ComponentRegistry::Register<ShipChoiceUI>("ShipChoiceUI");
    // Static because the collaborator is given its address, which must stay valid after this
    // function returns.
    static ChoicePages pages;
    Collaborator<IShipPartChoicePages>::Register(&pages);
}

}  // namespace Brightwell::HarborFalcon
