// The developer console's desk keys, pressed in the running game: a player's start ignores every
// one of them, a developer start gets what each key is for.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "framework/chestroom/ChestRoomController.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradeType.h"
#include "game/progression/UpgradesController.h"
#include "services/console/OrielConsoleController.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::ChestRoomController;
using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::HarborFalcon::ExperienceController;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::UpgradesController;
using Brightwell::HarborFalcon::UpgradeType;
using engine::KeyCode;

// The tests press keys in a headless game and judge each one by the change in a value read from
// the game's own controllers. The table test runs the same presses for both kinds of start,
// expecting the listed change in one and zero in the other. The second test covers keys that alter
// what other keys do: choosing a dock, and holding Control.
std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }
std::int32_t BoatLevel() { return UpgradesController::GetUpgradeByType(UpgradeType::Boat_L1_D1_N1)->UpgradeLevel(); }
std::int32_t Carried() { return PlayerBehavior::Storage()->Count(); }

class DeskKeysTest : public test_support::HeadlessGameTest {
protected:
    // The key is down for one frame and up for the next, so pressing the same key again later is a
    // fresh press.
    void Press(KeyCode key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
};

// Both starts, the player's and the developer's.
class DeveloperConsolePlayTest : public DeskKeysTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is the kind of start: false for a player's, true for a developer's.
    void Configure(app::AppOptions& o) override { o.developerKeys = GetParam(); }
};

class DeveloperConsoleDeveloperStartTest : public DeskKeysTest {
protected:
    void Configure(app::AppOptions& o) override { o.developerKeys = true; }
};

TEST_P(DeveloperConsolePlayTest, TheDeskKeysActOnlyInADeveloperStart) {
    const bool on = GetParam();
    Start();
    struct Case {
        const char* what;
        KeyCode key;
        // Yes-or-no states are read as 1 or 0, so one subtraction serves every row.
        std::function<std::int64_t()> read;
        std::int64_t whenOn;  // the change a developer start sees
    };
    // The rows share one running game and their order matters. Q raises the boat from 0 to 1, so
    // A's reading goes from 0 to 1; with A first it would already be 1 and the change 0. Space can
    // only remove the 5 fish that Z has just added. The 3 key gives 2 because the level goes from
    // 1 to 3.
    const Case cases[] = {
        {"M adds 1,000 money", KeyCode::M, [] { return Money(); }, 1000},
        {"Q buys the boat of the first dock", KeyCode::Q, [] { return BoatLevel(); }, 1},
        {"A takes it back to its first stage", KeyCode::A, [] { return BoatLevel() == 0 ? 1 : 0; }, 1},
        {"Z puts 5 fish on the player", KeyCode::Z, [] { return Carried(); }, 5},
        {"Space clears the stack", KeyCode::Space, [] { return Carried(); }, -5},
        {"3 sets the level", KeyCode::Alpha3, [] { return ExperienceController::CurrentLevel(); }, 2},
        {"I hides the level-up panel", KeyCode::I, [] { return OrielConsoleController::IsUIActive() ? 1 : 0; }, -1},
        {"K opens the chest room", KeyCode::K, [] { return ChestRoomController::IsChestRoomOpened() ? 1 : 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t before = c.read();
        Press(c.key);
        // Only the difference is compared, so a row needs no known starting value. In a player's
        // start all eight differences must be 0.
        EXPECT_EQ(c.read() - before, on ? c.whenOn : 0);
    }
}

TEST_F(DeveloperConsoleDeveloperStartTest, F2ThenQBuysTheSecondDocksBoatAndControlTurnsHIntoTheHoverboardKey) {
    Start();
    Brightwell::HarborFalcon::BaseUpgrade* boat2 = UpgradesController::GetUpgradeByType(UpgradeType::Boat_L1_D2_N1);
    Brightwell::HarborFalcon::BaseUpgrade* stall =
        UpgradesController::GetUpgradeByType(UpgradeType::MarketStall_L1_D2_N1);
    ASSERT_NE(boat2, nullptr);
    ASSERT_NE(stall, nullptr);
    // This is kept to show that, once F2 has chosen the second dock, Q leaves the first dock's
    // boat alone.
    const std::int32_t firstBoat = BoatLevel();
    Press(KeyCode::F2);
    Press(KeyCode::Q);
    EXPECT_EQ(boat2->UpgradeLevel(), 1);
    EXPECT_EQ(BoatLevel(), firstBoat) << "the first dock's boat is not the one chosen";
    Press(KeyCode::Y);
    // The stall has to be at level 1 before H is tried. At level 0 a reset would change nothing,
    // and the Control check would pass without proving anything.
    ASSERT_EQ(stall->UpgradeLevel(), 1);
    // Held Control: H is not the market's reset.
    engine::Input::InjectKey(KeyCode::RightControl, true);
    // Control is already held for a frame before H goes down.
    Frames(1);
    Press(KeyCode::H);
    EXPECT_EQ(stall->UpgradeLevel(), 1);
    engine::Input::InjectKey(KeyCode::RightControl, false);
    Frames(1);
    Press(KeyCode::H);
    // The same key without Control does reset the stall, so it was Control that held the reset
    // back above.
    EXPECT_EQ(stall->UpgradeLevel(), 0);
}

// The last argument names the two runs Player and Developer in the test output, in place of plain
// index numbers.
INSTANTIATE_TEST_SUITE_P(Start, DeveloperConsolePlayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Developer" : "Player"; });

}  // namespace
