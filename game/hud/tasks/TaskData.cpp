/*
 * Turns task data into running tasks and looks data up by type. CreateTask picks the class, while
 * the data passed along supplies the description, target and counter.
 */
#include "game/hud/tasks/TaskData.h"

#include <algorithm>

#include "game/hud/tasks/TaskKinds.h"

namespace Brightwell::HarborFalcon::Tasks {

// The task keeps a plain pointer to this data, so the data must outlive it.
std::shared_ptr<AbstractTask> IntTaskData::CreateTask(TaskType taskType) {
    switch (taskType) {
        case TaskType::CollectMoney: return std::make_shared<CollectMoneyTask>(this);
        case TaskType::SpendMoney: return std::make_shared<SpendMoneyTask>(this);
        case TaskType::PickUpFish: return std::make_shared<PickUpFishTask>(this);
        case TaskType::MakeFishcans: return std::make_shared<MakeFishcansTask>(this);
        case TaskType::SellFishcans: return std::make_shared<SellFishcansTask>(this);
        case TaskType::UnloadBoats: return std::make_shared<UnloadBoatsTask>(this);
        case TaskType::UpgradePlayer: return std::make_shared<UpgradePlayerTask>(this);
        case TaskType::CatchFish: return std::make_shared<CatchFishTask>(this);
        // Making and selling share a class: the counter to follow comes from the data, and both
        // need the same chef bar.
        case TaskType::MakeSushi:
        case TaskType::SellSushi: return std::make_shared<MakeSushiTask>(this);
        case TaskType::MakePizza:
        case TaskType::SellPizza: return std::make_shared<MakePizzaTask>(this);
        case TaskType::ServeCustomers: return std::make_shared<ServeCustomersTask>(this);
    }
    return nullptr;
}

// Empty entries are skipped, and with two entries of one type the earlier one wins.
AbstractTaskData* TasksDatabase::GetData(TaskType type) const {
    for (const auto& entry : tasksInfo)
        if (entry && entry->type == type) return entry.Get();
    return nullptr;
}

void TasksDatabase::ValidateVariables() {
    std::erase_if(tasksInfo, [](const engine::AssetRef<AbstractTaskData>& entry) { return !entry; });
}

void TasksDatabase::TryAddVariable(engine::AssetRef<AbstractTaskData> data) {
    ValidateVariables();
    if (!data) return;
    // Compares assets by identity, not by type, so two different assets of the same type can both
    // be listed.
    const bool listed =
        std::any_of(tasksInfo.begin(), tasksInfo.end(), [&](const auto& entry) { return entry.Get() == data.Get(); });
    if (!listed) tasksInfo.push_back(std::move(data));
}

}  // namespace Brightwell::HarborFalcon::Tasks
