/*
 * Switches one chest between its closed look and a reward panel, and passes clicks on its button
 * to the chest room controller. The controller picks the reward and calls back into one of the two
 * opening methods, which share a private step that locks the button and swaps the panels. The open
 * state is not stored but read back from the closed picture's active flag.
 */
#include "framework/chestroom/ChestUIBehaviour.h"

#include <string>

#include "framework/chestroom/ChestRoomController.h"

namespace Brightwell {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.Get()) g->SetActive(active);
}
}  // namespace

void ChestUIBehaviour::Awake() {
    if (engine::Button* button = buttonRef.Get()) {
        // The listener captures a Ref instead of the bare pointer and looks the chest up on each
        // click, so a click that finds no chest does nothing.
        engine::Ref<ChestUIBehaviour> self(this);
        clickId = button->onClick.AddListener([self] {
            if (ChestUIBehaviour* chest = self.Get()) ChestRoomController::OnChestClick(chest);
        });
    }
}

void ChestUIBehaviour::OnDestroy() {
    if (engine::Button* button = buttonRef.Get()) button->onClick.RemoveListener(clickId);
}

void ChestUIBehaviour::Reset() {
    if (engine::Button* button = buttonRef.Get()) button->SetInteractable(true);
    SetActive(chestImageObject, true);
    SetActive(itemRewardPanel, false);
    SetActive(coinsRewardPanel, false);
}

// Either panel may be null and is then skipped. The button stays locked until Reset, so an opened
// chest can't take a second click.
void ChestUIBehaviour::Open(engine::GameObject* shown, engine::GameObject* hidden) {
    if (engine::Button* button = buttonRef.Get()) button->SetInteractable(false);
    SetActive(chestImageObject, false);
    if (hidden) hidden->SetActive(false);
    if (shown) shown->SetActive(true);
}

void ChestUIBehaviour::OpenItemReward(const std::string& picture) {
    Open(itemRewardPanel.Get(), coinsRewardPanel.Get());
    if (engine::Image* image = itemRewardImage.Get()) {
        image->SetSprite(picture);
        // Without a picture the panel shows on its own rather than a blank square.
        image->SetEnabled(!picture.empty());
    }
}

void ChestUIBehaviour::OpenCoinReward(std::int32_t amount) {
    Open(coinsRewardPanel.Get(), itemRewardPanel.Get());
    if (engine::Text* text = coinRewardText.Get()) text->SetText(std::to_string(amount));
}

// A chest without a closed picture reads as not open, even after Open has run.
bool ChestUIBehaviour::IsOpen() const {
    const engine::GameObject* closed = chestImageObject.Get();
    return closed && !closed->ActiveSelf();
}

}  // namespace Brightwell
