/*
 * Turns progress into a fill width and a caption. The SetProgress overloads all end in
 * SetProgressFill and the string form of SetProgressText, each of which does nothing when its own
 * reference is unset. The full width is measured once, in Awake, so a fill set before that scales
 * from zero.
 */
#include "game/hud/tasks/TaskProgressBarBehavior.h"

#include <fmt/format.h>

#include "game/hud/tasks/AbstractTask.h"

namespace Brightwell::HarborFalcon::Tasks {

void TaskProgressBarBehavior::Awake() {
    if (engine::RectTransform* fill = progressImage.Get()) PROGRESS_IMAGE_MAX_WIDTH = fill->SizeDelta().x;
}

void TaskProgressBarBehavior::SetProgress(const AbstractTask& task) {
    // A target of zero or less cannot be divided by and counts as a full bar; 3 of 4 gives 0.75.
    const float fraction =
        task.Target() > 0 ? static_cast<float>(task.Value()) / static_cast<float>(task.Target()) : 1.0f;
    SetProgress(fraction, task.GetProgressbarText());
}

void TaskProgressBarBehavior::SetProgress(float fraction, const std::string& text) {
    SetProgressFill(fraction);
    SetProgressText(text);
}

void TaskProgressBarBehavior::SetProgress(float fraction, std::int32_t count, std::int32_t max) {
    SetProgressFill(fraction);
    SetProgressText(count, max);
}

void TaskProgressBarBehavior::SetProgressFill(float fraction) {
    engine::RectTransform* fill = progressImage.Get();
    if (!fill) return;
    // Only the width changes: with a full width of 200, a fraction of 0.25 gives 50.
    fill->SetSizeDelta({PROGRESS_IMAGE_MAX_WIDTH * fraction, fill->SizeDelta().y});
}

void TaskProgressBarBehavior::SetProgressText(std::int32_t count, std::int32_t max) {
    SetProgressText(fmt::format("{}/{}", count, max));
}

void TaskProgressBarBehavior::SetProgressText(const std::string& text) {
    if (engine::Text* label = progressText.Get()) label->SetText(text);
}

float TaskProgressBarBehavior::Fill() const {
    const engine::RectTransform* fill = progressImage.Get();
    return fill && PROGRESS_IMAGE_MAX_WIDTH > 0 ? fill->SizeDelta().x / PROGRESS_IMAGE_MAX_WIDTH : 0.0f;
}

}  // namespace Brightwell::HarborFalcon::Tasks
