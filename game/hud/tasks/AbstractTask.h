#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Callbacks.h"
#include "framework/core/Delegate.h"
#include "game/hud/tasks/TaskData.h"
#include "game/hud/tasks/TasksSave.h"

namespace Brightwell::HarborFalcon::Tasks {

// One goal of the batch: counts progress from one source of the game, completes at its target
// and pays money when claimed. Its state lives in its record of the batch's save.
class AbstractTask {
public:
    using CompletedCallback = Delegate<void(AbstractTask*)>;

    explicit AbstractTask(AbstractTaskData* data) : data(data) {}
    virtual ~AbstractTask();
    AbstractTask(const AbstractTask&) = delete;
    AbstractTask& operator=(const AbstractTask&) = delete;

    AbstractTaskData* Data() const { return data; }
    TaskType Type() const { return data ? data->type : Save().type; }
    std::int32_t Reward() const { return Save().reward; }
    std::int32_t Value() const { return Save().value; }
    std::int32_t Target() const { return Save().target; }
    bool IsCompleted() const { return Save().isCompleted; }
    bool IsRewardGranted() const { return Save().isRewardGranted; }
    bool IsBound() const { return record != nullptr; }

    CompletedCallback OnCompleted;
    SimpleCallback OnValueChanged;

    // Follows its source; stopping lets it go. Starting twice follows once.
    virtual void StartCollecting() = 0;
    virtual void StopCollecting();
    virtual bool IsAvailable() const = 0;
    // Binds a record loaded from the save.
    virtual void InitSave(std::shared_ptr<TasksSave> save, std::size_t index);
    // Binds a new record and sets it up fresh: target and reward from the shared reward amount.
    virtual void InitEmptySave(std::shared_ptr<TasksSave> save, std::size_t index);
    virtual void DebugTask() const {}
    virtual std::string GetDescription() const;
    virtual std::string GetProgressbarText() const;

    // Pays the reward once.
    void GrantReward();
    void InvokeOnValueChanged() { OnValueChanged(); }
    void InvokeOnCompleted() { OnCompleted(this); }

    // The shared reward amount tasks are sized by (100 while the level has none).
    static std::int32_t RewardedMoneyAmount();

protected:
    // Progress by d when d > 0, capped at the target, with the events.
    void AddProgress(std::int32_t d);
    // Undoes one subscription when collecting stops (or the task goes).
    void OnStop(std::function<void()> undo) { stops.push_back(std::move(undo)); }
    bool IsCollecting() const { return collecting; }
    void SetCollecting() { collecting = true; }
    TaskSave& Save() const;
    // "{0}" filled with the text; the description itself when it is no valid format.
    std::string Describe(const std::string& target) const;

    AbstractTaskData* data;

private:
    std::shared_ptr<TasksSave> record;
    std::size_t index = 0;
    std::vector<std::function<void()>> stops;
    bool collecting = false;
};

}  // namespace Brightwell::HarborFalcon::Tasks
