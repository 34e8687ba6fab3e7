#pragma once

// The new-level panel as a person meets it: it opens over the port when a level is reached and
// closes with a tap on its claim button once its reveal is over.
#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ExperienceUIController.h"
#include "game/hud/UIGame.h"
#include "game/progression/ExperienceController.h"

namespace test_support {

inline Brightwell::HarborFalcon::ExperienceUIController* NewLevelPanel() {
    Brightwell::HarborFalcon::UIGame* page = Brightwell::HarborFalcon::UIGame::Instance();
    return page ? page->experienceUIController.Get() : nullptr;
}

// The points have reached the next level's threshold (or its panel is open): a panel is coming.
inline bool LevelIsDue() {
    using Brightwell::HarborFalcon::ExperienceController;
    if (Brightwell::HarborFalcon::ExperienceUIController* panel = NewLevelPanel(); panel && panel->IsPanelOpen())
        return true;
    const ExperienceController* experience = ExperienceController::Instance();
    const auto* next = experience ? experience->NextLevelData() : nullptr;
    const auto* db = experience ? experience->Database() : nullptr;
    return next && db && !ExperienceController::IsMax() &&
           ExperienceController::CurrentLevel() < static_cast<int>(db->ExperienceData().size()) &&
           ExperienceController::ExperiencePoints() >= next->experienceRequired;
}

// A finger's tap in the middle of a button on the screen; false when the button is not drawn.
inline bool TapOnScreen(engine::Button* button, const std::function<void(int)>& frames) {
    if (!button || !button->GetGameObject()->ActiveInHierarchy()) return false;
    const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
    if (r.width <= 0) return false;
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::InjectPointerDown(centre);
    frames(1);
    engine::Input::InjectPointerUp(centre);
    frames(1);
    return true;
}

// Plays until the panel is open and its claim button takes taps (within `maxFrames`), taps it a
// second later,
// and plays until the reward has landed and the panel has gone; false when there was no panel
// to close.
inline bool ClaimNewLevelPanel(const std::function<void(int)>& frames, int maxFrames = 60 * 8) {
    Brightwell::HarborFalcon::ExperienceUIController* panel = NewLevelPanel();
    if (!panel) return false;
    int waited = 0;
    for (; waited < maxFrames && !panel->IsClaimable(); ++waited) frames(1);
    if (!panel->IsClaimable()) return false;
    frames(60);  // a look at what the level brought
    if (!TapOnScreen(panel->claimCloseButton.Get(), frames)) return false;
    for (; waited < maxFrames * 2 && panel->IsPanelOpen(); ++waited) frames(1);
    return !panel->IsPanelOpen();
}

}  // namespace test_support
