#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIPage.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/progression/ExperienceController.h"
#include "tests/support/AutoPlayGoals.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/FinishedWorld.h"
#include "tests/support/HeadlessGame.h"

// The automatic player on a fresh game of the authored data: nothing but a thumb on the
// screen and a finger on the pages the game opens, from the first step of the first dock.
namespace {

using Brightwell::HarborFalcon::ExperienceController;
using Brightwell::HarborFalcon::LevelController;
using test_support::AutoPlayer;

constexpr int kMinute = 60 * 60;  // frames of 1/60 s
// What the second world's first dock costs before it earns, bought cheapest first as the player
// buys: its worker, the worker's second stage (offered before the container) and the container.
constexpr int kSecondWorldFirstDock = 6'000 + 15'000 + 21'000;

bool DockOpen(int index) {
    Brightwell::HarborFalcon::HarborBehavior* harbor = LevelController::Harbor();
    Brightwell::HarborFalcon::PierBehavior* dock = harbor ? harbor->GetPier(index) : nullptr;
    return dock && dock->IsActive();
}

std::string Told(const AutoPlayer& player) {
    std::string out;
    for (const auto& m : player.Milestones()) out += "  " + std::to_string(m.frame) + ": " + m.what + "\n";
    return out + "  now: " + player.Doing();
}

bool Met(const AutoPlayer& player, const std::string& what) {
    const auto& all = player.Milestones();
    return std::any_of(all.begin(), all.end(), [&](const AutoPlayer::Milestone& m) { return m.what == what; });
}

class AutoPlayTest : public test_support::HeadlessGameTest {
protected:
    // The state line of a fresh game played by the automatic player for `frames` frames.
    std::string PlayFresh(int frames, std::vector<AutoPlayer::Milestone>& milestones) {
        if (game_) game_->Quit();
        game_.reset();
        std::filesystem::remove_all(root_ / "data");
        Start(5);
        if (::testing::Test::HasFatalFailure()) return {};
        AutoPlayer player(*game_);
        player.PlayUntil([] { return false; }, frames);
        milestones = player.Milestones();
        const std::string summary = game_->Summary("autoplay");
        return summary.substr(summary.find("state="));
    }
};

}  // namespace

// The whole first dock: its worker, boat parts and container bought with money the player
// carried fish for and picked up, a card taken on the part page, experience enough for the
// second dock, which then opens and trades.
TEST_F(AutoPlayTest, TheAutomaticPlayerRunsTheFirstDockUntilTheSecondOpens) {
    Start(5);
    AutoPlayer player(*game_);
    ASSERT_TRUE(player.PlayUntil([] { return DockOpen(1); }, 15 * kMinute)) << Told(player);
    EXPECT_TRUE(Met(player, "bought PierWorkers_L1_D1_N1 #1")) << Told(player);
    EXPECT_TRUE(Met(player, "bought PierContainer_L1_D1_N1 #1")) << Told(player);
    EXPECT_TRUE(Met(player, "bought Boat_L1_D1_N1 #2")) << "no part was chosen on the card page\n" << Told(player);
    EXPECT_GE(player.PagesAnswered(), 1);
    EXPECT_GT(player.LoadsCarried(), 0);
    EXPECT_GE(ExperienceController::CurrentLevel(), 4) << Told(player);

    // The new dock is worked on: something is bought there within a few minutes.
    ASSERT_TRUE(player.PlayUntil([&] { return Met(player, "bought PierWorkers_L1_D2_N1 #1"); }, 5 * kMinute))
        << Told(player);
}

// Same seed, same thumb: two fresh games played alike end in the same state.
TEST_F(AutoPlayTest, TheSamePlayTwiceEndsInTheSameState) {
    std::vector<AutoPlayer::Milestone> first, second;
    const std::string a = PlayFresh(4 * kMinute, first);
    ASSERT_FALSE(a.empty());
    const std::string b = PlayFresh(4 * kMinute, second);
    EXPECT_EQ(a, b);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].frame, second[i].frame) << first[i].what;
        EXPECT_EQ(first[i].what, second[i].what);
    }
    // Four minutes reach past the first part card.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                            [](const auto& m) { return m.what == "bought Boat_L1_D1_N1 #2"; }));
}

// The end of the first world, made at a stroke and saved with the purse the finished harbour
// earns (the whole world played takes over an hour; longplay_tests plays it): after the restart
// the travel point is open, the player steps onto its pad, travels, and gets the second world's
// first dock trading. Its counters and joystick come back after the switch.
TEST_F(AutoPlayTest, FromAFinishedFirstWorldThePlayerTravelsAndWorksTheSecondWorldsFirstDock) {
    Start(5);
    test_support::FinishFirstWorld();
    Brightwell::CurrenciesController::Set(Brightwell::Currency::Type::Money, kSecondWorldFirstDock + 4'000);
    Frames(60);
    Start(5);
    ASSERT_TRUE(test_support::TravelPointOpen()) << "the travel point is not open after the restart";
    AutoPlayer player(*game_);
    ASSERT_TRUE(player.PlayUntil([] { return LevelController::LevelNumber() == 2; }, kMinute)) << Told(player);
    ASSERT_TRUE(player.PlayUntil(test_support::SecondWorldTrading, 15 * kMinute)) << Told(player);
    EXPECT_TRUE(Met(player, "world 2 loaded")) << Told(player);
    EXPECT_TRUE(Met(player, "world 2: dock 1 open")) << Told(player);
    EXPECT_TRUE(Brightwell::UIController::GamePage()->IsPageDisplayed()) << "the game page is gone after the travel";
}
