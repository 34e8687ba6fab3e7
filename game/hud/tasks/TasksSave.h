#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/save/ISaveObject.h"
#include "game/hud/tasks/TaskType.h"

namespace Brightwell::HarborFalcon::Tasks {

// One task of the batch as saved.
struct TaskSave {
    TaskType type = TaskType::CollectMoney;
    std::int32_t target = 0;
    std::int32_t value = 0;  // never above target
    std::int32_t reward = 0;
    bool isCompleted = false;
    bool isRewardGranted = false;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("target", target);
        v("value", value);
        v("reward", reward);
        v("isCompleted", isCompleted);
        v("isRewardGranted", isRewardGranted);
    }
};

// The current batch, edited in place by the tasks controller.
class TasksSave : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "Tasks Save";
    // The earliest moment: a batch is due.
    static constexpr std::int64_t kDue = std::numeric_limits<std::int64_t>::min();

    std::vector<TaskSave> taskSaves;
    std::int64_t refreshTime = kDue;  // UTC milliseconds since 1970
    bool gotGemReward = false;

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("taskSaves", taskSaves);
        v("refreshTime", refreshTime);
        v("gotGemReward", gotGemReward);
    }
};

}  // namespace Brightwell::HarborFalcon::Tasks
