/*
 * Keeps a task's state in one slot of a shared save and takes it from fresh to completed to paid.
 * A task must be bound by InitSave or InitEmptySave before progress or payment has any effect.
 * Derived tasks subscribe to their source, feed AddProgress and register undo steps that
 * StopCollecting runs.
 */
#include "game/hud/tasks/AbstractTask.h"

#include <cmath>

#include <fmt/args.h>
#include <fmt/format.h>

#include "framework/currencies/CurrenciesController.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon::Tasks {

namespace {
// A task that lost its record reads an empty one rather than nothing.
TaskSave g_unbound;
}  // namespace

AbstractTask::~AbstractTask() { AbstractTask::StopCollecting(); }

TaskSave& AbstractTask::Save() const {
    if (!record || index >= record->taskSaves.size()) {
        // Wiped on every call, so whatever a caller wrote to the shared fallback is gone at the
        // next read.
        g_unbound = TaskSave{};
        return g_unbound;
    }
    return record->taskSaves[index];
}

void AbstractTask::StopCollecting() {
    collecting = false;
    // The list is emptied before the undo steps run, so a nested stop finds nothing to undo twice.
    auto undo = std::move(stops);
    stops.clear();
    for (auto& u : undo) u();
}

void AbstractTask::InitSave(std::shared_ptr<TasksSave> save, std::size_t at) {
    record = std::move(save);
    index = at;
}

std::int32_t AbstractTask::RewardedMoneyAmount() {
    const std::int32_t amount = LevelController::GetRVMoneyAmount();
    return amount == 0 ? 100 : amount;
}

void AbstractTask::InitEmptySave(std::shared_ptr<TasksSave> save, std::size_t at) {
    InitSave(std::move(save), at);
    TaskSave& s = Save();
    const std::int32_t rv = RewardedMoneyAmount();
    s.type = data ? data->type : s.type;
    s.value = 0;
    s.isCompleted = false;
    s.isRewardGranted = false;
    // With a shared amount of 300, a data target of 2 becomes 600 when isTargetRV is set and stays
    // 2 otherwise; the reward below is 100 by integer division.
    const float target = data ? data->target * (data->isTargetRV ? static_cast<float>(rv) : 1.0f) : 0.0f;
    // Halves go to the even neighbour.
    s.target = static_cast<std::int32_t>(std::nearbyint(target));
    s.reward = rv / 3;
}

void AbstractTask::AddProgress(std::int32_t d) {
    if (d <= 0 || !IsBound()) return;
    TaskSave& s = Save();
    s.value += d;
    InvokeOnValueChanged();
    if (s.value >= s.target) {
        s.value = s.target;
        s.isCompleted = true;
        InvokeOnCompleted();
    }
}

std::string AbstractTask::Describe(const std::string& target) const {
    // The conditional yields a temporary copy, which the reference keeps alive to the end of the
    // method.
    const std::string& format = data ? data->taskDescription : std::string();
    try {
        return fmt::format(fmt::runtime(format), target);
    } catch (const fmt::format_error&) {
        return format;
    }
}

std::string AbstractTask::GetDescription() const { return Describe(std::to_string(Target())); }

std::string AbstractTask::GetProgressbarText() const { return fmt::format("{}/{}", Value(), Target()); }

void AbstractTask::GrantReward() {
    if (!IsBound() || IsRewardGranted()) return;
    // Marked before the money is added, so code reacting to the payment already sees the reward as
    // granted.
    Save().isRewardGranted = true;
    CurrenciesController::Add(Currency::Type::Money, Reward(), true);
}

}  // namespace Brightwell::HarborFalcon::Tasks
