#include <gtest/gtest.h>

#include <string>

#include "framework/core/Collaborator.h"
#include "game/port/HarborBehavior.h"
#include "game/port/IPlayerUpgradesWindow.h"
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
// data: every dock opened, every step of the world bought; then the travel point, the journey
// and the second world's first dock. Long: about 80 simulated minutes, so it runs in the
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

// Every step of the loaded world's sequence is bought.
bool WorldBoughtOut() {
    for (const UpgradeProgressionStage& s : UpgradesProgression::ProgressionStages()) {
        if (s.upgradeType == UpgradeType::None) continue;
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(s.upgradeType);
        if (!upgrade || upgrade->UpgradeLevel() < s.upgradeLevel) return false;
    }
    return !UpgradesProgression::ProgressionStages().empty();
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
    AutoPlayer player(*game_);
    // The second world's first dock costs its worker's two stages and its container (6,000,
    // 15,000 and 21,000, cheapest first) before it earns anything: the player saves that up
    // before it travels.
    player.SetPurseToTravel(46'000);
    ASSERT_TRUE(player.PlayUntil([] { return test_support::TravelPointOpen() || WorldBoughtOut(); }, 150 * kMinute))
        << Told(player);
    EXPECT_EQ(OpenDocks(), 3) << Told(player);
    // The last stage's points may still be flying to the bar.
    player.PlayUntil(test_support::TravelPointOpen, 2 * kMinute);
    EXPECT_TRUE(WorldBoughtOut()) << Told(player);

    if (!test_support::TravelPointOpen()) {
        // The world's own steps grant fewer points than the travel lock asks; the rest is the
        // booth's to give, and only a window that sells its stages lets the player on.
        const ExperienceDatabase* table = ExperienceController::Instance()->database.Get();
        ASSERT_NE(table, nullptr);
        const int lock = table->GetDataForLevel(table->GetRequiredLevel(LockedByXPItem::Level2))->experienceRequired;
        EXPECT_LT(ExperienceController::ExperiencePoints(), lock) << Told(player);
        EXPECT_EQ(Brightwell::Collaborator<IPlayerUpgradesWindow>::Find(), nullptr)
            << "the booth sells its stages now: the player should have bought them and travelled\n"
            << Told(player);
        return;
    }

    // Stepping onto the armed pad travels; the second world's first dock is then worked.
    ASSERT_TRUE(player.PlayUntil(test_support::SecondWorldTrading, 60 * kMinute)) << Told(player);
    EXPECT_EQ(LevelController::LevelNumber(), 2);
}
