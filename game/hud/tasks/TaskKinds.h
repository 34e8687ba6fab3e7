#pragma once

#include <cstdint>

#include "game/hud/tasks/AbstractTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// Counts increases of the data's counter; a drop (a reset) re-bases without progress.
class AbstractVariableTask : public AbstractTask {
public:
    using AbstractTask::AbstractTask;
    void StartCollecting() override;
    // Without a counter to read the task could never move, so it is not offered.
    bool IsAvailable() const override { return Counter() != nullptr; }

protected:
    IntVariable* Counter() const;
    std::int32_t variableSaveValue = 0;
};

// Counts money changes of one sign, by their size.
class AbstractMoneyTask : public AbstractTask {
public:
    using AbstractTask::AbstractTask;
    void StartCollecting() override;
    bool IsAvailable() const override { return true; }
    // The target is the shared reward amount itself.
    void InitEmptySave(std::shared_ptr<TasksSave> save, std::size_t index) override;
    void DebugTask() const override;
    std::string GetDescription() const override;
    std::string GetProgressbarText() const override;
    virtual bool CurrencyChangeValidation(std::int32_t difference) const = 0;
};

class CollectMoneyTask final : public AbstractMoneyTask {
public:
    using AbstractMoneyTask::AbstractMoneyTask;
    bool CurrencyChangeValidation(std::int32_t difference) const override { return difference > 0; }
};

class SpendMoneyTask final : public AbstractMoneyTask {
public:
    using AbstractMoneyTask::AbstractMoneyTask;
    bool CurrencyChangeValidation(std::int32_t difference) const override { return difference < 0; }
};

// Counts items landing on the player's carried stack.
class PickUpFishTask final : public AbstractTask {
public:
    using AbstractTask::AbstractTask;
    void StartCollecting() override;
    bool IsAvailable() const override { return true; }

    std::int32_t FishCount = 0;
};

// One per purchase of any player upgrade; offered while more than two stages are left to buy.
class UpgradePlayerTask final : public AbstractTask {
public:
    using AbstractTask::AbstractTask;
    void StartCollecting() override;
    bool IsAvailable() const override;
};

// The counter kinds differ only in when they are offered.
class MakeFishcansTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
    bool IsAvailable() const override;
};
class SellFishcansTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
    bool IsAvailable() const override;
};
class UnloadBoatsTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
};
class CatchFishTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
};
class MakeSushiTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
    bool IsAvailable() const override;
};
class MakePizzaTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
    bool IsAvailable() const override;
};
class ServeCustomersTask final : public AbstractVariableTask {
public:
    using AbstractVariableTask::AbstractVariableTask;
    bool IsAvailable() const override;
};

}  // namespace Brightwell::HarborFalcon::Tasks
