#include "services/stats/SessionStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

// The run counter and the play time over runs, on a real save file in a folder of the test's own.
namespace {

using namespace Brightwell;
using Brightwell::HarborFalcon::SessionSave;
using Brightwell::HarborFalcon::SessionStats;

class SessionStatsTest : public ::testing::Test {
protected:
    SessionStatsTest() {
        engine::DataFolder::Set(test_support::FreshTestFolder("session-stats", false));
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        SessionStats::RegisterTypes();
        Run();
    }
    ~SessionStatsTest() override {
        engine::ProcessState::ResetAll();
        SaveController::SetWriteOptions({});
        engine::DataFolder::Reset();
    }
    // A start of the game on the same folder: the save loaded, then this run counted.
    void Run() {
        SessionStats::ResetState();
        test_support::StartTestSave();
        SessionStats::Init();
    }
    static SessionSave& Record() { return *SessionStats::Save(); }

    engine::World world;
};

TEST_F(SessionStatsTest, AFreshSaveIsTheFirstRunAndEveryWrittenStartCountsOneMore) {
    EXPECT_EQ(SessionStats::SessionNumber(), 1);
    SessionStats::Init();  // a second game scene in the same run
    EXPECT_EQ(SessionStats::SessionNumber(), 1);
    ASSERT_TRUE(SaveController::ForceSave());
    Run();
    EXPECT_EQ(SessionStats::SessionNumber(), 2);
}

TEST_F(SessionStatsTest, AWriteHoldsThisRunOnceAndTheNextFrameTakesItBack) {
    SessionStats::UpdateSessionTime(500.0f);
    ASSERT_TRUE(SaveController::ForceSave());
    Run();  // a run that found 500 s of earlier play
    SessionStats::UpdateSessionTime(100.0f);
    Record().Flush();
    EXPECT_FLOAT_EQ(Record().totalPlaytime, 600.0f);
    // Two writes before the next frame (a focus loss right after the autosave): still once.
    Record().Flush();
    EXPECT_FLOAT_EQ(Record().totalPlaytime, 600.0f);
    SessionStats::UpdateSessionTime(101.0f);
    EXPECT_FLOAT_EQ(Record().totalPlaytime, 500.0f);
    EXPECT_FLOAT_EQ(SessionStats::TotalPlaytime(), 601.0f);
}

TEST_F(SessionStatsTest, ThePlayTimeOfEveryRunAddsUpInTheFile) {
    SessionStats::UpdateSessionTime(40.0f);
    ASSERT_TRUE(SaveController::ForceSave());
    Run();
    SessionStats::UpdateSessionTime(25.0f);
    ASSERT_TRUE(SaveController::ForceSave());
    ASSERT_TRUE(SaveController::ForceSave());
    Run();
    EXPECT_FLOAT_EQ(SessionStats::TotalPlaytime(), 65.0f);
    EXPECT_EQ(SessionStats::SessionNumber(), 3);
}

}  // namespace
