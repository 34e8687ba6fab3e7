/*
 * Checks two static console switches at their reset state, and through the interface flag that the
 * game looks up as a collaborator. The fixture resets process state around each test, because a
 * switch turned off in one would otherwise still be off in the next.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "game/progression/IConsoleInterfaceFlag.h"
#include "services/console/OrielConsoleController.h"

namespace {

using Brightwell::Collaborator;
using Brightwell::HarborFalcon::IConsoleInterfaceFlag;

class ConsoleFlagsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(ConsoleFlagsTest, WithoutAConsoleBothSwitchesAreOnAndTheLevelUpReadsTheInterfaceSwitch) {
    EXPECT_TRUE(OrielConsoleController::EnableRV());
    EXPECT_TRUE(OrielConsoleController::IsUIActive());

    Brightwell::HarborFalcon::AnswerConsoleFlags();
    IConsoleInterfaceFlag* flag = Collaborator<IConsoleInterfaceFlag>::Find();
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->IsUIActive());
    // The flag found earlier is asked again after the switch changes, so a value copied at lookup
    // would fail here.
    OrielConsoleController::SetUIActive(false);
    EXPECT_FALSE(flag->IsUIActive());
}

TEST_F(ConsoleFlagsTest, ANewRunStartsWithBothSwitchesOnAgain) {
    OrielConsoleController::SetEnableRV(false);
    OrielConsoleController::SetUIActive(false);
    engine::ProcessState::ResetAll();
    EXPECT_TRUE(OrielConsoleController::EnableRV());
    EXPECT_TRUE(OrielConsoleController::IsUIActive());
}

}  // namespace
