/*
 * Connects each kind of task to the part of the game it counts and decides when it can be offered.
 * StartCollecting subscribes to a counter, the money total, the player's stack or the player
 * upgrades, and passes increases to AddProgress. Each subscription registers its own removal
 * through OnStop, which matters because the callbacks hold a plain pointer to the task.
 * IsAvailable looks at the loaded port and upgrades, so its answer can change during play.
 */
#include "game/hud/tasks/TaskKinds.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "game/economy/EntityStorageBehavior.h"
#include "game/economy/IEconomyPlayer.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon::Tasks {

namespace {

// The loaded port's dock by index (1: the fish market, 2: the food place); none before a port.
template <class Dock>
Dock* LoadedDock(int index) {
    HarborBehavior* harbor = LevelController::IsLevelLoaded() ? LevelController::Harbor() : nullptr;
    // The cast also gives none when the dock at that index is of another kind.
    return harbor ? dynamic_cast<Dock*>(harbor->GetPier(index)) : nullptr;
}

MarketPlaceBehavior* Market() {
    MarketPierBehavior* dock = LoadedDock<MarketPierBehavior>(1);
    return dock ? dock->MarketplaceBehavior() : nullptr;
}

bool HasChefBar(std::int32_t world) {
    // Checks the world first, so a chef bar in one world does not make the other world's task
    // available.
    if (LevelController::LevelNumber() != world) return false;
    FoodPlacePierBehavior* dock = LoadedDock<FoodPlacePierBehavior>(2);
    FoodPlaceBehavior* place = dock ? dock->FoodPlaceBeh() : nullptr;
    return place && place->ChefBar();
}

}  // namespace

IntVariable* AbstractVariableTask::Counter() const {
    return data ? dynamic_cast<IntVariable*>(data->GetAbstractVariable()) : nullptr;
}

void AbstractVariableTask::StartCollecting() {
    IntVariable* counter = Counter();
    // Tested before the task is marked as collecting, so one without a counter can still be
    // started later.
    if (IsCollecting() || !counter) return;
    SetCollecting();
    // Progress counts from this moment; what the counter already held is not credited.
    variableSaveValue = counter->Value();
    const auto handle = counter->OnValueChanged.Add([this](std::int32_t value) {
        // From a base of 10, a change to 13 adds 3. A reset to 0 gives -13, which AddProgress
        // ignores, and the next change to 2 adds 2 because the base moved to 0.
        const std::int32_t d = value - variableSaveValue;
        variableSaveValue = value;
        AddProgress(d);
    });
    // The counter is a data asset the task data keeps alive.
    OnStop([counter, handle] { counter->OnValueChanged.Remove(handle); });
}

void AbstractMoneyTask::StartCollecting() {
    if (IsCollecting()) return;
    SetCollecting();
    const auto handle = CurrenciesController::OnCurrencyAmountChanged.Add([this](Currency::Type type, std::int32_t,
                                                                                 std::int32_t difference) {
        if (type != Currency::Type::Money || !CurrencyChangeValidation(difference)) return;
        // AddProgress ignores negative amounts, so spending 40, reported as -40, has to be passed
        // as 40.
        AddProgress(std::abs(difference));
    });
    OnStop([handle] { CurrenciesController::OnCurrencyAmountChanged.Remove(handle); });
}

void AbstractMoneyTask::InitEmptySave(std::shared_ptr<TasksSave> save, std::size_t index) {
    AbstractTask::InitEmptySave(std::move(save), index);
    // Replaces the target the base just computed from the data but keeps its reward: an amount of
    // 300 gives a target of 300 and a reward of 100.
    Save().target = RewardedMoneyAmount();
}

void AbstractMoneyTask::DebugTask() const {
    engine::Log::Info("Collect Money Task");
    engine::Log::InfoF("Value = {}", Value());
    engine::Log::InfoF("Target = {}", Target());
    engine::Log::InfoF("Is Completed = {}", IsCompleted() ? "True" : "False");
}

std::string AbstractMoneyTask::GetDescription() const { return Describe(CurrenciesHelper::Format(Target())); }

std::string AbstractMoneyTask::GetProgressbarText() const {
    return CurrenciesHelper::Format(Value()) + "/" + CurrenciesHelper::Format(Target());
}

void PickUpFishTask::StartCollecting() {
    const IEconomyPlayer* player = Collaborator<IEconomyPlayer>::Find();
    EntityStorageBehavior* stack = player ? player->Storage() : nullptr;
    // Without a player or a stack the task stays unstarted, so a later call can try again.
    if (IsCollecting() || !stack) return;
    SetCollecting();
    FishCount = stack->Count();
    const auto handle = stack->OnCountChanged.Add([this](int count) {
        // Only growth counts: going from 3 to 5 items adds 2, dropping to 1 adds nothing, and
        // picking up one more adds 1.
        const std::int32_t d = count - FishCount;
        FishCount = count;
        AddProgress(d);
    });
    // The stack may be destroyed before the task stops, so the undo step checks that it still
    // exists.
    engine::Ref<EntityStorageBehavior> kept(stack);
    OnStop([kept, handle] {
        if (EntityStorageBehavior* s = kept.Get()) s->OnCountChanged.Remove(handle);
    });
}

void UpgradePlayerTask::StartCollecting() {
    if (IsCollecting()) return;
    SetCollecting();
    // Follows the upgrades active at this moment; ones activated later are picked up only after
    // collecting is stopped and started again.
    for (const engine::AssetRef<BaseUpgrade>& ref : UpgradesController::ActiveUpgrades()) {
        // The subscription keeps its upgrade, so a level that swaps the upgrades cannot leave it dangling.
        std::shared_ptr<BaseUpgrade> upgrade = ref.Shared();
        if (!upgrade || !dynamic_cast<IPlayerUpgrade*>(upgrade.get())) continue;
        const auto handle = upgrade->OnUpgraded.Add([this] { AddProgress(1); });
        OnStop([upgrade, handle] { upgrade->OnUpgraded.Remove(handle); });
    }
}

bool UpgradePlayerTask::IsAvailable() const {
    std::int32_t left = 0;
    for (const BaseUpgrade* upgrade : UpgradesController::GetPlayerUpgrades())
        if (upgrade) left += upgrade->UpgradesCount() - 1 - upgrade->UpgradeLevel();
    return left > 2;
}

bool MakeFishcansTask::IsAvailable() const {
    const MarketPlaceBehavior* market = Market();
    // Needs both a counter to follow and a converter in the loaded market.
    return Counter() && market && market->Converter();
}

bool SellFishcansTask::IsAvailable() const {
    MarketPlaceBehavior* market = Market();
    if (!Counter() || !market) return false;
    // One fish can stall that has its Stall is enough.
    for (const StallCase* stall : market->GetStalls(StallCase::StallType::FishCan))
        if (stall && stall->Stall()) return true;
    return false;
}

// Sushi belongs to world 1 and pizza to world 2, and each needs that world's chef bar.
bool MakeSushiTask::IsAvailable() const { return Counter() && HasChefBar(1); }
bool MakePizzaTask::IsAvailable() const { return Counter() && HasChefBar(2); }

bool ServeCustomersTask::IsAvailable() const {
    const MarketPierBehavior* dock = LoadedDock<MarketPierBehavior>(1);
    // The market dock must be active as well as present.
    return Counter() && dock && dock->IsActive();
}

}  // namespace Brightwell::HarborFalcon::Tasks
