/*
 * Declares a page that works on tasks it shares with its caller and moves by a tween. Tasks come
 * in as shared pointers through OpenPanel or ReplaceTasks, while the time left arrives separately
 * through UpdateTick. Work that spans frames is declared as routines, and closing by CloseButton
 * takes the same path as Hide.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "game/hud/tasks/AbstractTask.h"
#include "game/hud/tasks/TaskItemUI.h"
#include "game/hud/tasks/TasksCompletedBehavior.h"

namespace Brightwell::HarborFalcon::Tasks {

// The tasks page: a row per task of the batch, the gem bonus row and the time to the next batch.
class TasksPanelUI final : public UIPage {
public:
    static inline const engine::Vector2 PANEL_START_POSITION{0, -2000};
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float ROWS_DELAY = 0.3f;
    static constexpr float ROW_DELAY = 0.2f;
    static constexpr std::int32_t GEM_REWARD = 10;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> timeLeftText;
    std::vector<engine::Ref<TaskItemUI>> taskUIList;
    engine::Ref<TasksCompletedBehavior> completedPanel;
    engine::Ref<engine::Button> closeButton;

    void Awake() override;
    void OnDestroy() override;

    void Init() override {}
    void Show() override;
    void Hide() override;

    // The list is taken by value but its elements are shared: a later change to the caller's list
    // does not reach the page, while a change to a task does.
    void OpenPanel(std::vector<std::shared_ptr<AbstractTask>> tasks, bool gotGemReward);
    // Only while the page is up.
    void ReplaceTasks(std::vector<std::shared_ptr<AbstractTask>> tasks);
    void UpdateTick(std::int64_t secondsLeft);
    std::int32_t GetAmountOfDoneTasks() const;
    void CloseButton() { Hide(); }

    // "3H59M", "59M59S", "59S".
    static std::string TimeLeftText(std::int64_t secondsLeft);

    // Visits the base page's fields first, then the references set in the scene. The private
    // run-time state below is left out, so the visitor never sees it.
    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("rectTransform", rectTransform);
        v("timeLeftText", timeLeftText);
        v("taskUIList", taskUIList);
        v("completedPanel", completedPanel);
        v("closeButton", closeButton);
    }

private:
    engine::Routine OpenRoutine(bool gotGemReward);
    engine::Routine ReplaceRoutine();
    void Slide(engine::Vector2 to, Ease::Type ease, SimpleCallback onCompleted);

    // Shared ownership keeps these tasks alive while the page lists them, even if their other
    // owners let go.
    std::vector<std::shared_ptr<AbstractTask>> tasks;
    engine::Vector2 PANEL_POSITION{};
    std::shared_ptr<TweenCase> panelCase;
    int closeClickId = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
