/*
 * Animates one option card and reports what the player does with it. Init binds the option, Show
 * brings the card in, and taps then leave through two delegates: OnTry when the card becomes
 * selected, OnChosen when it is taken directly or after a granted video. The takesTaps flag gates
 * the tap handlers from Show until Hide or StopTakingTaps. Entry and exit tweens have their own
 * slots, apart from those of selection.
 */
#include "game/hud/ShipChoiceUI.h"

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "bridge/kptool/TJ.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/port/ShipPartData.h"
#include "game/progression/UpgradesProgression.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

void ShipChoiceUI::Awake() {
    // The image on the card's own object serves as the selection outline.
    selectImage = GetComponent<engine::Image>();
    engine::Ref<ShipChoiceUI> self(this);
    if (engine::Button* b = getButton.Get())
        b->onClick.AddListener([self] {
            if (ShipChoiceUI* card = self.Get()) card->GetButton();
        });
    if (engine::Button* b = infoButton.Get())
        b->onClick.AddListener([self] {
            if (ShipChoiceUI* card = self.Get()) card->InfoButton();
        });
    if (engine::GameObject* ad = adButton.Get())
        if (auto* b = ad->GetComponent<engine::Button>())
            b->onClick.AddListener([self] {
                if (ShipChoiceUI* card = self.Get()) card->GetButtonRV();
            });
    // Hidden until shown; a card being shown is woken up by that very call.
    if (!isShowing) GetGameObject()->SetActive(false);
}

// Keeps the option's address, not a copy, so the option must outlive its use here. The page also
// compares this address to tell cards apart.
void ShipChoiceUI::Init(const ShipPartData& option, const std::string& rewardName) {
    data = &option;
    rvEventName = rewardName;
    if (engine::Image* preview = previewImage.Get()) {
        preview->SetEnabled(true);
        preview->SetSprite(option.Preview());
    }
    // Under the old system the label reads "+2" whatever the option's expAmount.
    if (engine::Text* stars = starsText.Get())
        stars->SetText("+" + (UpgradesProgression::OldSystem() ? std::string("2") : std::to_string(option.expAmount)));
    // A ship shows its count plain and another part shows it as a gain: a count of 3 reads "3" or
    // "+3".
    if (engine::Text* fish = fishText.Get())
        fish->SetText(option.isShip ? std::to_string(option.fishesCount) : fmt::format("+{0}", option.fishesCount));
}

void ShipChoiceUI::KillCase(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive && !tween->isCompleted) tween->Kill();
    tween.reset();
}

void ShipChoiceUI::KillSelectionTweens() {
    KillCase(selectMoveCase);
    KillCase(selectFadeCase);
    KillCase(selectOutlineFade);
}

// Moves the panel vertically and keeps its x. The slot is overwritten without a kill, so callers
// empty it first; with no panel it stays as it was.
void ShipChoiceUI::MovePanel(std::shared_ptr<TweenCase>& slot, float height, float time, Ease::Type ease) {
    engine::RectTransform* rect = panel.Get();
    if (!rect) return;
    const engine::Vector2 from = rect->AnchoredPosition();
    slot = TweenExtensions::DOAnchoredPosition(rect, engine::Vector2{from.x, height}, time)->SetEasing(ease);
}

void ShipChoiceUI::Show(bool selected) {
    isSelected = selected;
    // Set before the object is activated, because Awake may run inside SetActive and would switch
    // off a card that is not showing.
    isShowing = true;
    takesTaps = true;
    GetGameObject()->SetActive(true);
    // A hide still under way would otherwise deactivate the card when its move completes.
    KillCase(moveCase);
    KillCase(fadeCase);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        fadeCase = TweenExtensions::DOFade(group, 1.0f, SHOW_TIME)->SetEasing(Ease::Type::SineOut);
    }
    if (engine::RectTransform* rect = panel.Get()) {
        // The panel starts at 200 and rises to 670 if selected, else to 650, in 0.3 s.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, HIDDEN_HEIGHT});
        MovePanel(moveCase, selected ? SELECTED_HEIGHT : HEIGHT, SHOW_TIME, Ease::Type::SineOut);
    }
    if (engine::CanvasGroup* info = infoCanvasGroup.Get()) info->SetAlpha(selected ? 0.0f : 1.0f);
    if (engine::Image* outline = selectImage.Get()) outline->SetAlpha(selected ? OUTLINE_ALPHA : 0.0f);
    // Readiness is checked here once; the button does not follow later changes while the card is
    // up.
    if (engine::GameObject* ad = adButton.Get())
        ad->SetActive(KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::AdManager::AdName(rvEventName)));
}

void ShipChoiceUI::Hide() {
    KillCase(moveCase);
    KillCase(fadeCase);
    KillSelectionTweens();
    takesTaps = false;
    if (engine::CanvasGroup* group = canvasGroup.Get())
        fadeCase = TweenExtensions::DOFade(group, 0.0f, SHOW_TIME)->SetEasing(Ease::Type::SineIn);
    engine::Ref<ShipChoiceUI> self(this);
    MovePanel(moveCase, HIDDEN_HEIGHT, SHOW_TIME, Ease::Type::SineIn);
    // KillCase emptied this slot above, so it is filled only if there was a panel to move. Without
    // one no completion would come, and the card is switched off directly.
    if (moveCase) {
        moveCase->OnComplete([self] {
            if (ShipChoiceUI* card = self.Get()) card->GetGameObject()->SetActive(false);
        });
    } else {
        GetGameObject()->SetActive(false);
    }
    isShowing = false;
}

// A card on its way out takes no taps: the choice it belonged to is over.
void ShipChoiceUI::InfoButton() {
    if (isSelected || !takesTaps) return;
    // Marked before OnTry runs, so a repeated tap cannot try the option twice.
    isSelected = true;
    // A deselection may still be moving the same panel, hint and outline the other way.
    KillSelectionTweens();
    MovePanel(selectMoveCase, SELECTED_HEIGHT, SELECT_TIME, Ease::Type::SineInOut);
    if (engine::CanvasGroup* info = infoCanvasGroup.Get())
        selectFadeCase = TweenExtensions::DOFade(info, 0.0f, SELECT_TIME);
    if (engine::Image* outline = selectImage.Get())
        selectOutlineFade = TweenExtensions::DOFade(outline, OUTLINE_ALPHA, SELECT_TIME);
    if (data) OnTry(*data);
}

// The reverse of a selecting tap: the panel sinks from 670 to 650, the hint returns and the
// outline fades. It does nothing on an unselected card, so the page can call it on all the others.
void ShipChoiceUI::Deselect() {
    if (!isSelected) return;
    isSelected = false;
    KillSelectionTweens();
    MovePanel(selectMoveCase, HEIGHT, SELECT_TIME, Ease::Type::SineInOut);
    if (engine::CanvasGroup* info = infoCanvasGroup.Get())
        selectFadeCase = TweenExtensions::DOFade(info, 1.0f, SELECT_TIME);
    if (engine::Image* outline = selectImage.Get())
        selectOutlineFade = TweenExtensions::DOFade(outline, 0.0f, SELECT_TIME);
}

void ShipChoiceUI::GetButton() {
    if (!data || !takesTaps) return;
    OnChosen(*data);
    // The report gets 0 from this button and 1 after a granted video.
    TJ::Self_Game_Boat_Upgrade(0);
}

void ShipChoiceUI::GetButtonRV() {
    if (!data || !takesTaps) return;
    engine::Ref<ShipChoiceUI> self(this);
    // Captured at the tap, so the reward buys the option shown then, even if Init binds another
    // before the video ends.
    const ShipPartData* option = data;
    AdsManager::RewardedVideoName = rvEventName;
    // No reward, no choice: the page stays open and another card can be taken.
    AdsManager::ShowRewardBasedVideo(
        [self, option](bool granted) {
            // The answer arrives later, when the card may already be gone.
            ShipChoiceUI* card = self.Get();
            if (!granted || !card) return;
            card->OnChosen(*option);
            TJ::Self_Game_Boat_Upgrade(1);
        },
        true);
}

}  // namespace Brightwell::HarborFalcon
