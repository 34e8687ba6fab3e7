/*
 * Keeps a batch of tasks in step with the save and the screens. Init loads the record,
 * PopulateTasks rebuilds the saved tasks and tops the batch up with new ones, and Countdown then
 * checks the deadline about once a second and calls Refresh when it has passed. The static entry
 * points work on the current instance and do nothing without one. Times are kept in UTC
 * milliseconds, but the panel is given seconds.
 */
#include "game/hud/tasks/TasksController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/hud/tasks/TaskItemUI.h"
#include "game/hud/tasks/TaskProgressBarBehavior.h"
#include "game/hud/tasks/TasksCompletedBehavior.h"
#include "game/hud/tasks/TasksGameUI.h"
#include "game/hud/tasks/TasksPanelUI.h"

namespace Brightwell::HarborFalcon::Tasks {

namespace {
engine::Ref<TasksController> g_instance;
}  // namespace

TasksController* TasksController::Instance() { return g_instance.Get(); }
void TasksController::ResetState() { g_instance = nullptr; }

// Null without an instance, and also until Init has loaded the record.
std::shared_ptr<TasksSave> TasksController::Save() {
    TasksController* c = Instance();
    return c ? c->save : nullptr;
}

void TasksController::Awake() { g_instance = this; }

void TasksController::OnDestroy() {
    for (const auto& task : tasks) task->StopCollecting();
    // Another instance may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void TasksController::Init() {
    TasksController* c = Instance();
    if (!c) return;
    if (!c->save) c->save = SaveController::GetSaveObject<TasksSave>(TasksSave::SAVE_NAME);
    if (!c->save) return;  // the save is not up yet
    const std::int64_t now = engine::Time::UtcNowMs();
    // With its records dropped, PopulateTasks draws a whole new batch; before the deadline it
    // resumes the saved one. The next deadline counts from now, so a long absence brings one new
    // batch, not several.
    if (now >= c->save->refreshTime) {
        c->save->taskSaves.clear();
        c->save->refreshTime = now + REFRESH_TIME_SPAN;
        c->save->gotGemReward = false;
    }
    c->PopulateTasks();
    c->ShowMostDoneOnWidget(false);
    // Stopping the earlier routine keeps a repeated Init from leaving two countdowns running.
    c->StopRoutine(c->countdown);
    c->countdown = c->StartRoutine(c->Countdown());
}

// The save must be loaded, since it is read here without a check. When no unclaimed task is left,
// the button is offered only while the gem bonus is still open.
void TasksController::ShowMostDoneOnWidget(bool replace) {
    TasksGameUI* widget = taskGameUI.Get();
    if (!widget) return;
    if (std::shared_ptr<AbstractTask> task = GetMostDoneTask()) {
        if (replace) widget->ReplaceTask(task);
        else widget->Init(task);
    } else if (!save->gotGemReward) {
        widget->ShowJustButton();
    }
}

void TasksController::PopulateTasks() {
    // The panel and the widget may share these tasks, so emptying the list need not destroy them;
    // they have to be stopped explicitly.
    for (const auto& task : tasks) task->StopCollecting();
    tasks.clear();
    const TasksDatabase* db = database.Get();
    if (!db || !save) return;

    std::vector<TaskType> candidates;
    // Every type starts as a candidate, and those restored from the save are taken out below, so a
    // new draw cannot repeat them.
    for (std::int32_t t = kFirstTaskType; t <= kLastTaskType; ++t) candidates.push_back(static_cast<TaskType>(t));

    for (std::size_t i = 0; i < save->taskSaves.size(); ++i) {
        const TaskType type = save->taskSaves[i].type;
        AbstractTaskData* data = db->GetData(type);
        std::shared_ptr<AbstractTask> task = data ? data->CreateTask(type) : nullptr;
        if (!task) {
            engine::Log::ErrorF("[Tasks]: a saved task of type {} has no task data", static_cast<std::int32_t>(type));
            continue;
        }
        // The index is the record's place in taskSaves. It stays right when an earlier record was
        // skipped, which tasks.size() would not.
        task->InitSave(save, i);
        if (!task->IsCompleted()) task->StartCollecting();
        tasks.push_back(std::move(task));
        std::erase(candidates, type);
    }

    while (save->taskSaves.size() < BATCH_SIZE && !candidates.empty()) {
        const std::size_t pick =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        const TaskType type = candidates[pick];
        // Each pass uses up one candidate whatever becomes of it, so the loop ends even if no type
        // is suitable. The batch may then stay short.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        AbstractTaskData* data = db->GetData(type);
        std::shared_ptr<AbstractTask> task = data ? data->CreateTask(type) : nullptr;
        if (!task) {
            engine::Log::ErrorF("[Tasks]: task type {} has no task data", static_cast<std::int32_t>(type));
            continue;
        }
        if (!task->IsAvailable()) continue;
        // The record is added first so that size() - 1 points at it; in an empty save the first
        // new task gets index 0.
        save->taskSaves.emplace_back();
        task->InitEmptySave(save, save->taskSaves.size() - 1);
        task->StartCollecting();
        tasks.push_back(std::move(task));
    }
}

// Makes one pass over the list. The first completed, unclaimed task wins and is not displaced.
// Until one turns up the larger Value leads, and a tie keeps the earlier task: unfinished tasks
// with values 2, 5, 5 give the second.
std::shared_ptr<AbstractTask> TasksController::GetMostDoneTask() const {
    std::shared_ptr<AbstractTask> best;
    for (const auto& task : tasks) {
        if (task->IsRewardGranted()) continue;
        if (!best) {
            best = task;
            continue;
        }
        if (best->IsCompleted()) continue;
        if (task->IsCompleted() || task->Value() > best->Value()) best = task;
    }
    return best;
}

void TasksController::Refresh(std::int64_t now) {
    // Emptied before PopulateTasks runs, which would otherwise restore the old batch from these
    // records.
    save->taskSaves.clear();
    save->gotGemReward = false;
    for (const auto& task : tasks) task->StopCollecting();
    PopulateTasks();
    if (TasksPanelUI* panel = tasksPanel.Get()) panel->ReplaceTasks(tasks);
    ShowMostDoneOnWidget(true);
    save->refreshTime = now + REFRESH_TIME_SPAN;
}

engine::Routine TasksController::Countdown() {
    co_await engine::Wait::Seconds(1);
    while (true) {
        const std::int64_t now = engine::Time::UtcNowMs();
        if (save && now >= save->refreshTime) Refresh(now);
        // After a refresh the deadline has already moved, so the panel gets the full span:
        // 14,400,000 ms / 1000 = 14,400 seconds.
        if (TasksPanelUI* panel = tasksPanel.Get(); panel && save) panel->UpdateTick((save->refreshTime - now) / 1000);
        co_await engine::Wait::Seconds(1);
    }
}

void TasksController::OpenPanel() {
    TasksController* c = Instance();
    if (!c || !c->save) return;
    if (TasksPanelUI* panel = c->tasksPanel.Get()) panel->OpenPanel(c->tasks, c->save->gotGemReward);
}

void TasksController::OnGotGemReward() {
    TasksController* c = Instance();
    if (!c || !c->save) return;
    c->save->gotGemReward = true;
    if (TasksGameUI* widget = c->taskGameUI.Get()) widget->HideButton();
}

// The task's reward should be granted before this call, or GetMostDoneTask could pick the same
// task again. Nothing happens when the widget is holding a different task.
void TasksController::TrySwapGameUI(AbstractTask* task) {
    TasksController* c = Instance();
    if (!c || !c->save || !task) return;
    TasksGameUI* widget = c->taskGameUI.Get();
    if (!widget || widget->Target() != task) return;
    if (std::shared_ptr<AbstractTask> next = c->GetMostDoneTask()) widget->ReplaceTask(next);
    else if (!c->save->gotGemReward) widget->ShowJustButton();
}

// Takes the same path as the timed refresh, so the deadline also starts again from now.
void TasksController::DevRefreshTasks() {
    TasksController* c = Instance();
    if (c && c->save) c->Refresh(engine::Time::UtcNowMs());
}

// Leaves refreshTime and gotGemReward as they are and draws no new tasks; that waits for the next
// PopulateTasks.
void TasksController::Clear() {
    TasksController* c = Instance();
    if (!c) return;
    for (const auto& task : c->tasks) task->StopCollecting();
    c->tasks.clear();
    if (c->save) c->save->taskSaves.clear();
}

void TasksController::Info() {
    if (TasksController* c = Instance())
        for (const auto& task : c->tasks) task->DebugTask();
}

void RegisterTaskTypes() {
    engine::ComponentRegistry::Register<TasksController>("TasksController");
    engine::ComponentRegistry::Register<TasksPanelUI>("TasksPanelUI");
    engine::ComponentRegistry::Register<TasksGameUI>("TasksGameUI");
    engine::ComponentRegistry::Register<TaskItemUI>("TaskItemUI");
    engine::ComponentRegistry::Register<TasksCompletedBehavior>("TasksCompletedBehavior");
    engine::ComponentRegistry::Register<TaskProgressBarBehavior>("TaskProgressBarBehavior");
    engine::DataAssetRegistry::Register<TasksDatabase>("TasksDatabase");
    engine::DataAssetRegistry::Register<IntTaskData>("IntTaskData");
    SaveRecordRegistry::Register<TasksSave>("TasksSave", engine::FourCC("TASK"));
}

namespace {
// Initializing this constant registers ResetState at program start, with no call needed from
// elsewhere.
const bool kStateRegistered = engine::ProcessState::Register("TasksController", &TasksController::ResetState);
}  // namespace

}  // namespace Brightwell::HarborFalcon::Tasks
