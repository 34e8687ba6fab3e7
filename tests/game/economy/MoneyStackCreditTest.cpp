/*
 * Plays the game several times over one data folder to check that money picked up from a stack
 * reaches the counter exactly once, whatever interrupts the half second between pick-up and
 * credit. A pick-up empties the stack into a pending record that is part of the save; the delayed
 * credit, the stack's destruction or the next run's stack then moves it to the counter. The tests
 * step the world to a chosen moment, save, crash or destroy the stack there, and then step past
 * the original credit time to catch a second payment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrencyRegistration.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/economy/IMoneyRewardAnimation.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/economy/MoneyStackRegistration.h"
#include "services/analytics/AnalyticsController.h"
#include "tests/support/MoneyCurrency.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

namespace {

constexpr float kFrame = 0.05f;
constexpr std::int32_t kLying = 80;

// Whole runs of the game on one data folder: Boot starts a run from the save file, Crash ends
// it the way a killed process does (nothing more is written).
class MoneyStackCreditTest : public ::testing::Test {
protected:
    MoneyStackCreditTest() {
        dir = test_support::FreshTestFolder("moneystackcredit");
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterCurrencyTypes();
        RegisterMoneyStackTypes();
        SaveController::Reset();
        SaveController::SetBuildId("test");
        test_support::UseFastSaveWrites();
    }
    ~MoneyStackCreditTest() override {
        // Ends the last run while its data folder is still set, so no world or static state
        // outlives the test.
        Crash();
        SaveController::SetWriteOptions({});
        engine::DataFolder::Reset();
    }

    // The save is opened before the currency starts, because the counter's amount is restored from
    // it. Without a stack the pending record stays as loaded, so a test can look at it before a
    // stack pays it out.
    void Boot(bool withStack = true) {
        world = std::make_unique<engine::World>();
        Tween::ResetState();
        world->CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(32, 8, 8, false);
        world->SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        SaveController::Initialise(0, false);
        AnalyticsController::ResetState();
        test_support::StartMoneyCurrency(*world);
        if (withStack) MakeStack();
    }
    void MakeStack() {
        auto layout = std::make_shared<MoneyStackData>();
        layout->size = {2, 1, 2};
        layout->layerValues = {40, 40};
        stackObject = world->CreateGameObject("Pier");
        stack = stackObject->AddComponent<MoneyStackBehaviour>();
        stack->Init(engine::AssetRef<MoneyStackData>("layout", layout));
        // The key depends only on the place, so the stack of a later run finds what the earlier
        // run saved for it. The layout has to be set first.
        stack->Init(MoneyStackBehaviour::GetMoneyStackHash("Pier", 1, 1, 1));
    }
    void Crash() {
        // The save service goes before the world: destroying a stack pays out its pending credit,
        // and that must not reach the file of a run that was killed.
        SaveController::Reset();
        CurrenciesController::ResetState();
        world.reset();
        Tween::ResetState();
        MoneyStackBehaviour::ResetState();
        MoneyStackCredit::ResetState();
        // Both pointers belong to the world just destroyed, and a Boot without a stack does not
        // set them again.
        stack = nullptr;
        stackObject = nullptr;
    }
    void Step(float seconds) {
        // The margin absorbs the rounding of the summed frames: 0.2 s has to give 4 frames, and a
        // sum just below 0.2 would otherwise add a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world->Step(kFrame);
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }

    fs::path dir;
    std::unique_ptr<engine::World> world;
    engine::GameObject* stackObject = nullptr;
    MoneyStackBehaviour* stack = nullptr;
};

}  // namespace

TEST_F(MoneyStackCreditTest, ASaveBetweenPickUpAndAddKeepsTheCreditWhenTheGameClosesThen) {
    Boot();
    stack->AddMoney(kLying);
    stack->PickMoney(false);
    // After 0.2 s the stack is already empty but the credit, due at 0.5 s, has not run, so the
    // money exists only in the pending record.
    Step(0.2f);
    ASSERT_EQ(Money(), 0);
    ASSERT_TRUE(SaveController::ForceSave());  // the player leaves the app
    Crash();

    Boot(false);
    EXPECT_EQ(MoneyStackCredit::Pending(), kLying);  // the file holds it in a record of its own
    EXPECT_EQ(Money(), 0);
    MakeStack();  // the level sets its stacks up
    EXPECT_EQ(Money(), kLying);
    EXPECT_EQ(MoneyStackCredit::Pending(), 0);
    EXPECT_EQ(stack->Amount(), 0);
    // Runs past the half second after the restored credit, where a delayed call would pay the 80 a
    // second time.
    Step(1.0f);
    EXPECT_EQ(Money(), kLying);
}

TEST_F(MoneyStackCreditTest, ASaveAfterTheAddHoldsTheMoneyOnceAndNothingPending) {
    Boot();
    stack->AddMoney(kLying);
    stack->PickMoney(false);
    Step(0.6f);
    ASSERT_EQ(Money(), kLying);
    ASSERT_TRUE(SaveController::ForceSave());
    Crash();

    Boot();
    EXPECT_EQ(Money(), kLying);
    EXPECT_EQ(MoneyStackCredit::Pending(), 0);
    Step(1.0f);
    EXPECT_EQ(Money(), kLying);
}

// A level load kills every delayed call and unloads the level's stacks in between.
TEST_F(MoneyStackCreditTest, ALevelTornDownBetweenPickUpAndAddCreditsAtOnceAndOnlyOnce) {
    Boot();
    stack->AddMoney(kLying);
    stack->PickMoney(false);
    Step(0.2f);
    Tween::RemoveAll();
    world->Destroy(stackObject);
    // Only 0.25 s have passed since the pick-up and its delayed call is gone, so the money can
    // only come from the stack's destruction.
    world->Step(kFrame);
    EXPECT_EQ(Money(), kLying);
    EXPECT_EQ(MoneyStackCredit::Pending(), 0);
    Step(1.0f);
    EXPECT_EQ(Money(), kLying);

    ASSERT_TRUE(SaveController::ForceSave());
    Crash();
    Boot();
    EXPECT_EQ(Money(), kLying);
}

TEST_F(MoneyStackCreditTest, TheCollectAllCreditIsPaidAtTeardownWhenTheIconsNeverLand) {
    struct Flight final : IMoneyRewardAnimation {
        std::function<void()> landed;
        // Keeps the completion instead of running it, so the test decides when, or whether, the
        // icons land.
        void PlayMoneyRewardAnimation(std::function<void()> done, std::int32_t) override { landed = std::move(done); }
    } flight;
    std::function<void()>& landed = flight.landed;
    Boot();
    Collaborator<IMoneyRewardAnimation>::Register(&flight);
    stack->AddMoney(kLying);
    stack->PickMoney(true);
    // Twice the usual half second: a collect-all pick-up has no timer to fall back on and stays
    // pending.
    Step(1.0f);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(MoneyStackCredit::Pending(), kLying);
    world->Destroy(stackObject);
    world->Step(kFrame);
    EXPECT_EQ(Money(), kLying);
    ASSERT_TRUE(landed);
    landed();  // the icons land after all
    EXPECT_EQ(Money(), kLying);
}

// The credit is counted in exactly one place at every moment: the stack, the pending record or
// the counter. Every save in between reads the same total.
TEST_F(MoneyStackCreditTest, EverySaveDuringAPickUpHoldsTheSameTotal) {
    Boot();
    stack->AddMoney(kLying);
    stack->PickMoney(false);
    // 14 frames are 0.7 s and so cross the credit at 0.5 s. The sum is checked before each step,
    // which includes the moment right after the pick-up.
    for (int frame = 0; frame < 14; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(stack->Amount() + MoneyStackCredit::Pending() + Money(), kLying);
        world->Step(kFrame);
    }
    EXPECT_EQ(Money(), kLying);
}
