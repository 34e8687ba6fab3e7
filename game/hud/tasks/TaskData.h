#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "game/hud/tasks/TaskType.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon::Tasks {

class AbstractTask;
class TasksDatabase;

// What one task type looks like and asks for.
class AbstractTaskData : public engine::DataAsset {
public:
    TaskType type = TaskType::CollectMoney;
    std::string taskIcon;
    std::string taskName;         // not shown by the screens
    std::string taskDescription;  // "{0}" stands for the target
    bool isTargetRV = false;      // the target counts in rewarded money amounts
    float target = 0;

    // The task of the type; none for a value outside the enumeration.
    virtual std::shared_ptr<AbstractTask> CreateTask(TaskType taskType) = 0;
    // The counter the task reads, or none.
    virtual AbstractVariable* GetAbstractVariable() const { return nullptr; }

    // The database authoring tools register task data with; nothing sets it at run time.
    static inline TasksDatabase* database = nullptr;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("taskIcon", taskIcon);
        v("taskName", taskName);
        v("taskDescription", taskDescription);
        v("isTargetRV", isTargetRV);
        v("target", target);
    }
};

template <class T>
class TaskData : public AbstractTaskData {
public:
    engine::AssetRef<T> variable;

    T* Variable() const { return variable.Get(); }
    AbstractVariable* GetAbstractVariable() const override { return variable.Get(); }

    template <class V>
    void Fields(V& v) {
        AbstractTaskData::Fields(v);
        v("variable", variable);
    }
};

class IntTaskData final : public TaskData<IntVariable> {
public:
    std::shared_ptr<AbstractTask> CreateTask(TaskType taskType) override;
};

// Every task type's data, one entry each.
class TasksDatabase final : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<AbstractTaskData>> tasksInfo;

    const std::vector<engine::AssetRef<AbstractTaskData>>& TasksInfo() const { return tasksInfo; }
    // The first entry of the type, or none.
    AbstractTaskData* GetData(TaskType type) const;
    // Drops entries whose asset is gone.
    void ValidateVariables();
    // Validates, then lists the data unless it is listed already.
    void TryAddVariable(engine::AssetRef<AbstractTaskData> data);

    template <class V>
    void Fields(V& v) {
        v("tasksInfo", tasksInfo);
    }
};

}  // namespace Brightwell::HarborFalcon::Tasks
