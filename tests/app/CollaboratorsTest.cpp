// Plays both worlds on the authored data and lists every question that was asked of a part of
// the game nobody has registered. The expected list names what is still to be built; a name
// that turns up here and is not listed is wiring that was forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "game/port/LevelController.h"

namespace {

namespace fs = std::filesystem;
using Brightwell::Collaborators;
using Brightwell::HarborFalcon::LevelController;

// Asked for in the running game and answered by parts that are not built yet.
const std::set<std::string> kStillExpected = {};

std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += "  " + n + "\n";
    return out;
}

class CollaboratorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(HF_TEST_OUTPUT) / "Collaborators" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        engine::ProcessState::ResetAll();
        Collaborators::ClearAsked();
    }
    void TearDown() override {
        game_.reset();
        engine::ProcessState::ResetAll();
    }

    fs::path root_;
    std::unique_ptr<app::GameApp> game_;
};

TEST_F(CollaboratorsTest, BothWorldsAskOnlyForWhatIsStillToBeBuilt) {
    // The first world through the recorded play (money, workers, container, boat part, a level up).
    app::AppOptions o;
    o.headless = true;
    o.dataDir = (root_ / "data").string();
    o.assetsDir = HF_SOURCE_DATA;
    o.replay = std::string(HF_SOURCE_DATA) + "/replays/FirstDock.replay";
    game_ = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game_->Boot());
    ASSERT_TRUE(game_->ReplayLength().has_value());
    game_->RunHeadless(*game_->ReplayLength());
    ASSERT_TRUE(LevelController::IsLevelLoaded());

    // Then the second world, loaded and left to run for a while.
    LevelController::LoadSecondWorld();
    game_->RunHeadless(60 * 30, [] { return LevelController::LevelNumber() == 2 && !LevelController::IsLoading(); });
    ASSERT_EQ(LevelController::LevelNumber(), 2);
    game_->RunHeadless(60 * 20);

    const std::vector<std::string> asked = Collaborators::MissingAsked();
    const std::set<std::string> missing(asked.begin(), asked.end());
    std::set<std::string> unexpected, answeredNow;
    std::set_difference(missing.begin(), missing.end(), kStillExpected.begin(), kStillExpected.end(),
                        std::inserter(unexpected, unexpected.end()));
    std::set_difference(kStillExpected.begin(), kStillExpected.end(), missing.begin(), missing.end(),
                        std::inserter(answeredNow, answeredNow.end()));
    EXPECT_TRUE(unexpected.empty()) << "asked for and answered by nobody:\n" << Join(unexpected);
    EXPECT_TRUE(answeredNow.empty()) << "no longer missing; take them off the list:\n" << Join(answeredNow);
}

}  // namespace
