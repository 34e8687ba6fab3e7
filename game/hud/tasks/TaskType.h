/*
 * Names the kinds of task and gives their numeric range, so that code can walk all of them and
 * reflection can turn a value into its name.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon::Tasks {

// The goals a task batch draws from. Stored in the save: never renumber a member.
enum class TaskType : std::int32_t {
    CollectMoney = 1,
    SpendMoney = 2,
    PickUpFish = 3,
    MakeFishcans = 4,
    SellFishcans = 5,
    UnloadBoats = 6,
    UpgradePlayer = 7,
    CatchFish = 8,
    MakeSushi = 9,
    MakePizza = 10,
    SellPizza = 11,
    SellSushi = 12,
    ServeCustomers = 13,
};

// PopulateTasks casts each number from first to last to a TaskType, so the members must stay
// without gaps. A new member 14 needs kLastTaskType raised to 14 and an entry in the name list
// below.
inline constexpr std::int32_t kFirstTaskType = 1;
inline constexpr std::int32_t kLastTaskType = 13;

}  // namespace Brightwell::HarborFalcon::Tasks

// Builds the value and its name from one token, so the two cannot differ.
#define HF_TASK_TYPE_(m) \
    { Brightwell::HarborFalcon::Tasks::TaskType::m, #m }
ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::Tasks::TaskType, HF_TASK_TYPE_(CollectMoney), HF_TASK_TYPE_(SpendMoney),
                  HF_TASK_TYPE_(PickUpFish), HF_TASK_TYPE_(MakeFishcans), HF_TASK_TYPE_(SellFishcans),
                  HF_TASK_TYPE_(UnloadBoats), HF_TASK_TYPE_(UpgradePlayer), HF_TASK_TYPE_(CatchFish),
                  HF_TASK_TYPE_(MakeSushi), HF_TASK_TYPE_(MakePizza), HF_TASK_TYPE_(SellPizza),
                  HF_TASK_TYPE_(SellSushi), HF_TASK_TYPE_(ServeCustomers))
#undef HF_TASK_TYPE_
