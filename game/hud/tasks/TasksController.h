#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "game/hud/tasks/AbstractTask.h"
#include "game/hud/tasks/TaskData.h"
#include "game/hud/tasks/TasksSave.h"

namespace Brightwell::HarborFalcon::Tasks {

class TasksPanelUI;
class TasksGameUI;

// Holds the batch of three tasks, its save record and the refresh countdown, and drives the
// tasks screens. Present in the game scene but dormant: nothing calls Init yet, so no batch is
// made and the screens stay hidden. Init needs the save and the currencies started.
class TasksController final : public engine::Component {
public:
    static constexpr std::int64_t REFRESH_TIME_SPAN = 4LL * 3600 * 1000;  // ms
    static constexpr std::size_t BATCH_SIZE = 3;

    engine::AssetRef<TasksDatabase> database;
    engine::Ref<TasksPanelUI> tasksPanel;
    engine::Ref<TasksGameUI> taskGameUI;

    static TasksController* Instance();
    static void ResetState();
    static std::shared_ptr<TasksSave> Save();

    void Awake() override;
    void OnDestroy() override;

    static void Init();
    static void OpenPanel();
    static void OnGotGemReward();
    static void TrySwapGameUI(AbstractTask* task);
    static void DevRefreshTasks();
    static void Clear();
    static void Info();

    void PopulateTasks();
    // Unclaimed tasks, completed first, then by progress; none when all are claimed.
    std::shared_ptr<AbstractTask> GetMostDoneTask() const;
    const std::vector<std::shared_ptr<AbstractTask>>& Tasks() const { return tasks; }

    template <class V>
    void Fields(V& v) {
        v("database", database);
        v("tasksPanel", tasksPanel);
        v("taskGameUI", taskGameUI);
    }

private:
    engine::Routine Countdown();
    // A fresh batch now: the live tasks stop, the screens follow the new ones.
    void Refresh(std::int64_t now);
    void ShowMostDoneOnWidget(bool replace);

    std::shared_ptr<TasksSave> save;
    std::vector<std::shared_ptr<AbstractTask>> tasks;
    engine::RoutineHandle countdown;
};

void RegisterTaskTypes();

}  // namespace Brightwell::HarborFalcon::Tasks
