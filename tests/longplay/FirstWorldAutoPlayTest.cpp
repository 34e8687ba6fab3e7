#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "game/progression/UpgradesProgressionDatabase.h"
#include "tests/support/AutoPlayGoals.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/HeadlessGame.h"

// The first world played by the automatic player from a fresh start to its end, on the authored
// data: every dock opened, every step of the world bought, the level at the world's cap; then
// the travel point (after a restart when the travel sign waits for one), the journey and the
// second world's first dock. Long: about 80 simulated minutes, so it runs in the
// optimised test build only.
namespace {

using namespace Brightwell::HarborFalcon;
using test_support::AutoPlayer;

constexpr int kMinute = 60 * 60;  // frames of 1/60 s

std::string Told(const AutoPlayer& player) {
    std::string out;
    for (const auto& m : player.Milestones()) out += "  " + std::to_string(m.frame / 60) + " s: " + m.what + "\n";
    return out + "  now: " + player.Doing();
}

int OpenDocks() {
    HarborBehavior* harbor = LevelController::Harbor();
    int open = 0;
    for (int i = 0; harbor && i < harbor->PiersCount(); ++i)
        if (PierBehavior* dock = harbor->GetPier(i); dock && dock->IsActive()) ++open;
    return open;
}

class FirstWorldAutoPlayTest : public test_support::HeadlessGameTest {};

}  // namespace

TEST_F(FirstWorldAutoPlayTest, TheAutomaticPlayerPlaysTheFirstWorldToItsEndAndOn) {
    Start(1);
    auto player = std::make_unique<AutoPlayer>(*game_);
    // The second world's first dock costs its worker's two stages and its container (6,000,
    // 15,000 and 21,000, cheapest first) before it earns anything: the player saves that up
    // before it travels.
    player->SetPurseToTravel(46'000);
    ASSERT_TRUE(player->PlayUntil(
        [] { return test_support::TravelPointOpen() || test_support::TravelWaitsForARestart(); }, 150 * kMinute))
        << Told(*player);
    EXPECT_EQ(OpenDocks(), 3) << Told(*player);
    EXPECT_EQ(ExperienceController::CurrentLevel(),
              ExperienceController::Instance()->Database()->GetMaxExpLevelForWorld(1))
        << Told(*player);
    const std::int64_t firstWorld = player->Frames();

    if (!test_support::TravelPointOpen()) {
        // The game closed and opened again: the travel point is on the map from the start.
        Frames(60);
        Start(1);
        ASSERT_TRUE(test_support::TravelPointOpen()) << "the travel point is not open after the restart";
        player = std::make_unique<AutoPlayer>(*game_);
        player->SetPurseToTravel(46'000);
    }

    // Stepping onto the armed pad travels; the second world's first dock is then worked.
    ASSERT_TRUE(player->PlayUntil(test_support::SecondWorldTrading, 60 * kMinute)) << Told(*player);
    EXPECT_EQ(LevelController::LevelNumber(), 2);
    std::printf("first world in %.1f simulated minutes, the second world's first dock %.1f minutes later\n",
                static_cast<double>(firstWorld) / kMinute, static_cast<double>(player->Frames()) / kMinute);
}
