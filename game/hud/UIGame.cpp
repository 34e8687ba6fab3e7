#include "game/hud/UIGame.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

namespace {
engine::Ref<UIGame> g_instance;
Connection g_levelLoaded;
}  // namespace

UIGame* UIGame::Instance() { return g_instance.Get(); }

void UIGame::Awake() { g_instance = this; }

void UIGame::OnDestroy() {
    Unsubscribe();
    if (g_instance.Get() != this) return;
    g_instance = nullptr;
    g_levelLoaded.Disconnect();
}

void UIGame::Init() {
    // The page is inactive between its pages' turns, so it listens from Init to its destruction
    // rather than while enabled: the display must be right whenever the page comes back.
    if (!subscribed_) {
        engine::Ref<UIGame> self(this);
        auto redraw = [self] {
            if (UIGame* page = self.Get()) page->UpdateExperienceUI();
        };
        experienceGainedHandle_ = ExperienceController::OnExperienceGained.Add(redraw);
        levelIncreasedHandle_ = ExperienceController::OnLevelIncreased.Add(redraw);
        subscribed_ = true;
    }
    // One listener whichever page was set up last, as there is one game page.
    g_levelLoaded = LevelController::OnGameLevelLoaded.Connect([] {
        if (UIGame* page = Instance()) page->OnLevelLoaded();
    });
    UpdateExperienceUI();
}

void UIGame::Unsubscribe() {
    if (!subscribed_) return;
    ExperienceController::OnExperienceGained.Remove(experienceGainedHandle_);
    ExperienceController::OnLevelIncreased.Remove(levelIncreasedHandle_);
    experienceGainedHandle_ = levelIncreasedHandle_ = 0;
    subscribed_ = false;
}

void UIGame::Show() {}

// The game screen has no closing animation.
void UIGame::Hide() { DisableCanvas(); }

void UIGame::OnLevelLoaded() { UpdateExperienceUI(); }

void UIGame::UpdateExperienceUI() {
    const ExperienceController* experience = ExperienceController::Instance();
    if (!experience) return;
    const std::int32_t level = ExperienceController::CurrentLevel();
    if (engine::Text* text = expLevelText.Get()) text->SetText(std::to_string(level));

    if (ExperienceController::IsMax()) {
        if (engine::Image* fill = expProgressFillImage.Get()) fill->SetFillAmount(1.0f);
        if (engine::Text* text = expProgressText.Get()) text->SetText(MAX_LEVEL_TEXT);
        return;
    }
    // In 64 bits: authored thresholds far apart must not overflow the span.
    const ExperienceLevelData* current = experience->CurrentLevelData();
    const ExperienceLevelData* next = experience->NextLevelData();
    const std::int64_t from = current ? current->experienceRequired : 0;
    const std::int64_t to = next ? next->experienceRequired : from;
    const std::int64_t points = ExperienceController::ExperiencePoints();
    const float fill =
        to == from ? 0.0f : std::clamp(static_cast<float>(points - from) / static_cast<float>(to - from), 0.0f, 1.0f);
    if (engine::Image* image = expProgressFillImage.Get()) image->SetFillAmount(fill);
    if (engine::Text* text = expProgressText.Get()) text->SetText(fmt::format("{}/{}", points - from, to - from));
}

}  // namespace Brightwell::HarborFalcon
