/*
 * Checks integer counters that keep their value in the save under a name: how they are bound,
 * counted, listened to and read back after a reload. The fixture gives each test an emptied data
 * folder, a world with a tween component and a new save. A counter is bound either by a direct
 * InitSave call or by the controller during the first world step. Save, tween and data folder are
 * global state, so the destructor resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/save/SimpleIntSave.h"
#include "framework/tween/Tween.h"
#include "game/economy/EconomyRegistry.h"
#include "game/progression/IntVariable.h"
#include "game/progression/VariablesDatabase.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
namespace fs = std::filesystem;

namespace {

class CounterVariableTest : public ::testing::Test {
protected:
    CounterVariableTest() {
        dir = test_support::FreshTestFolder("counters");
        engine::DataFolder::Set(dir);
        Tween::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(8, 8, 8, false);
        RegisterEconomyComponents();
        test_support::StartTestSave(false, "counters-1");
    }
    ~CounterVariableTest() override {
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    static std::shared_ptr<IntVariable> Counter(const char* name) {
        auto v = std::make_shared<IntVariable>();
        v->uniqueName = name;
        return v;
    }
    // The game scene's controller over a database of these entries.
    VariablesController* Controller(std::vector<engine::AssetRef<AbstractVariable>> entries) {
        auto db = std::make_shared<VariablesDatabase>();
        db->variables = std::move(entries);
        // The database is set inside the batch, so the controller has its entries before the batch
        // ends and before the first Step, which starts it and binds them.
        world.BeginBatch();
        auto* c = world.CreateGameObject("Variables")->AddComponent<VariablesController>();
        c->database = engine::AssetRef<VariablesDatabase>("", db);
        world.EndBatch();
        return c;
    }

    engine::World world;
    fs::path dir;
};

}  // namespace

TEST_F(CounterVariableTest, ACounterLivesInItsOwnRecordAndSurvivesARestart) {
    auto departed = Counter("ShipsDeparted");
    Controller({{"", departed}});
    EXPECT_FALSE(departed->IsBound());
    world.Step(0.02f);  // bound when the controller starts
    ASSERT_TRUE(departed->IsBound());
    EXPECT_EQ(departed->Value(), 0);
    for (int i = 0; i < 3; ++i) departed->SetValue(departed->Value() + 1);
    // The record's key is "Variable:" followed by the counter's uniqueName, so renaming a counter
    // makes it lose its saved value.
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("Variable:ShipsDeparted")->value, 3);
    EXPECT_FALSE(SaveController::IsSaveRequired());  // the counter leaves the write to the next save
    ASSERT_TRUE(SaveController::ForceSave());

    // A reload from disk, read by a new counter object: the 3 can come only from the written save,
    // not from memory left in `departed`.
    SaveController::Reset();
    SaveController::Initialise(0, false);
    auto again = Counter("ShipsDeparted");
    again->InitSave();
    EXPECT_EQ(again->Value(), 3);
    again->Increment();
    EXPECT_EQ(again->Value(), 4);
}

TEST_F(CounterVariableTest, EverySetRaisesTheChangeEventEvenWithTheSameValue) {
    auto served = Counter("CustomersServed");
    served->InitSave();
    served->SetValue(5);
    // The listener is added after the first SetValue(5), so the 5 it hears is the repeated set and
    // the 6 is the increment.
    std::vector<int> seen;
    const auto handle = served->OnValueChanged.Add([&](int v) { seen.push_back(v); });
    served->SetValue(5);
    served->Increment();
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    // This increment takes the value to 7 unheard, which is the 7 the second counter reads below.
    served->OnValueChanged.Remove(handle);
    served->Increment();
    EXPECT_EQ(seen.size(), 2u);

    // Two counters of one name share one record.
    auto twin = Counter("CustomersServed");
    twin->InitSave();
    EXPECT_EQ(twin->Value(), 7);
}

TEST_F(CounterVariableTest, AMissingEntryIsCleanedOutAndTheOthersAreBoundInOrder) {
    auto first = Counter("DishesMade");
    auto second = Counter("DishesSold");
    VariablesController* controller = Controller({{"", first}, {}, {"", second}});
    world.Step(0.02f);
    // `list` refers to the database's own vector, so the entries added further down show in it
    // without asking again.
    const auto& list = controller->database->Variables();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), first.get());
    EXPECT_EQ(list[1].Get(), second.get());
    EXPECT_TRUE(first->IsBound());
    EXPECT_TRUE(second->IsBound());

    controller->database->TryAddVariable(first);  // listed already
    EXPECT_EQ(list.size(), 2u);
    controller->database->TryAddVariable(Counter("FishCaught"));
    EXPECT_EQ(list.size(), 3u);
}
