// The hoverboard played as a person plays it: wait for the pickup by the docks, walk up to it,
// stand still, tap the video on its panel, and run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "game/characters/HoverboardSettings.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/HoverboardRVBehavior.h"
#include "game/hud/HoverboardSpawner.h"
#include "game/hud/WorldSpaceRVPanel.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::HarborFalcon::HoverboardCountdownBehavior;
using Brightwell::HarborFalcon::HoverboardRVBehavior;
using Brightwell::HarborFalcon::HoverboardSettings;
using Brightwell::HarborFalcon::HoverboardSpawner;
using Brightwell::HarborFalcon::PlayerBehavior;

constexpr int kSecond = 60;

class HoverboardPlayTest : public test_support::HeadlessGameTest {
protected:
    void TearDown() override {
        // The settings asset is shared by every game of the process.
        if (HoverboardSettings* s = Settings()) *s = saved_;
        test_support::HeadlessGameTest::TearDown();
    }

    static HoverboardSpawner* Spawner() { return HoverboardSpawner::Instance(); }
    static HoverboardSettings* Settings() {
        HoverboardSpawner* spawner = Spawner();
        return spawner ? const_cast<HoverboardSettings*>(spawner->settings.Get()) : nullptr;
    }
    // The pickup comes at every ask, so a test does not wait on its chance.
    void StartWithSureOffers() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NE(Settings(), nullptr);
        saved_ = *Settings();
        Settings()->spawnChance = 1.0f;
    }
    HoverboardRVBehavior* WaitForPickup() {
        if (!Until([] { return Spawner()->IsPickupShown(); }, kSecond * 300)) return nullptr;
        return Spawner()->Pickup();
    }
    // Walks up to the pickup, stands, and takes the ride with a video.
    void TakeARide() {
        HoverboardRVBehavior* pickup = WaitForPickup();
        ASSERT_NE(pickup, nullptr) << "no hoverboard pickup came";
        ASSERT_NO_FATAL_FAILURE(WalkTo(pickup->GetTransform()->Position() + engine::Vector3{0, 0, -1.0f}));
        Frames(10);
        ASSERT_TRUE(pickup->IsBusy()) << "standing still by the pickup did not open its panel";
        TapWorld(pickup->wsRVPanel.Get()->adButton.Get());
        ASSERT_TRUE(Until([] { return Spawner()->IsOnHoverboard(); }, kSecond * 5)) << "the video gave no ride";
    }
    // The ground a thumb pushed fully east covers in one second, once the player is up to speed.
    float GroundPerSecond() {
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        engine::Input::InjectPointerMove(thumb + engine::Vector2{400.0f, 0.0f});
        Frames(kSecond / 2);
        const engine::Vector3 from = PlayerBehavior::Position();
        Frames(kSecond);
        const engine::Vector3 to = PlayerBehavior::Position();
        engine::Input::InjectPointerUp(thumb);
        Frames(kSecond / 2);
        return engine::Vector2{to.x - from.x, to.z - from.z}.Magnitude();
    }
    static std::string PlateText() { return Spawner()->Countdown()->Text(); }

    HoverboardSettings saved_;
};

TEST(HoverboardCountdownTest, ShowsMinutesAndSeconds) {
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{180, "03:00"}, {179, "02:59"}, {42, "00:42"}, {0, "00:00"}, {-3, "00:00"}, {3599, "59:59"}};
    for (const auto& c : cases) EXPECT_EQ(HoverboardCountdownBehavior::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(HoverboardPlayTest, ARideTakenByVideoCoversMoreGroundForExactlyItsTime) {
    ASSERT_NO_FATAL_FAILURE(StartWithSureOffers());
    ASSERT_NO_FATAL_FAILURE(WalkTo({8.0f, 0.0f, -12.0f}));
    const float onFoot = GroundPerSecond();
    ASSERT_GT(onFoot, 1.0f);
    PlayerBehavior* player = PlayerBehavior::Instance();
    EXPECT_FALSE(player->IsHoverboardActive());

    ASSERT_NO_FATAL_FAILURE(TakeARide());
    const double start = engine::Time::TimeAsDouble();
    const std::int32_t duration = Settings()->hoverboardDuration;
    EXPECT_TRUE(player->IsHoverboardActive()) << "no board under the player";
    EXPECT_TRUE(Spawner()->Countdown()->IsShown());
    EXPECT_EQ(PlateText(), HoverboardCountdownBehavior::Format(duration));
    Frames(kSecond + 1);
    EXPECT_EQ(PlateText(), HoverboardCountdownBehavior::Format(duration - 1));

    // Back to the quay's open stretch, then the same push on the board.
    ASSERT_NO_FATAL_FAILURE(WalkTo({8.0f, 0.0f, -12.0f}));
    const float riding = GroundPerSecond();
    EXPECT_NEAR(riding / onFoot, Settings()->speedMultiplier, 0.05f);

    ASSERT_TRUE(Until([] { return !Spawner()->IsOnHoverboard(); }, kSecond * (duration + 5)));
    EXPECT_NEAR(engine::Time::TimeAsDouble() - start, duration, 2.0 / kSecond) << "the ride did not last its time";
    EXPECT_FALSE(player->IsHoverboardActive()) << "the board stayed after the ride";
    EXPECT_FALSE(Spawner()->Countdown()->IsShown());

    ASSERT_NO_FATAL_FAILURE(WalkTo({8.0f, 0.0f, -12.0f}));
    EXPECT_NEAR(GroundPerSecond(), onFoot, onFoot * 0.02f) << "the speed did not come back";
}

TEST_F(HoverboardPlayTest, ARestartDuringARideResumesItWithItsSavedSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartWithSureOffers());
    ASSERT_NO_FATAL_FAILURE(TakeARide());
    Frames(kSecond * 42);
    const std::int32_t left = Spawner()->SecondsLeft();
    ASSERT_LT(left, Settings()->hoverboardDuration);
    ASSERT_GT(left, 0);

    // HF_SAVE_RIDE names a folder for the saved game with its ride on (the README's picture
    // of a ride is drawn from it).
    if (const char* to = std::getenv("HF_SAVE_RIDE")) {
        game_->Quit();
        std::filesystem::copy(root_ / "data", to, std::filesystem::copy_options::recursive);
    }
    ASSERT_NO_FATAL_FAILURE(Start());  // quitting saves the ride
    ASSERT_TRUE(Spawner()->IsOnHoverboard()) << "the ride did not come back";
    const double resumed = engine::Time::TimeAsDouble();
    const std::int32_t resumedLeft = Spawner()->SecondsLeft();
    // Counted on from the new game's first frames: no second lost, none given.
    EXPECT_LE(resumedLeft, left);
    EXPECT_GE(resumedLeft, left - static_cast<std::int32_t>(std::ceil(resumed)));
    EXPECT_TRUE(PlayerBehavior::Instance()->IsHoverboardActive()) << "no board under the player after the restart";
    EXPECT_TRUE(Spawner()->Countdown()->IsShown());
    EXPECT_EQ(PlateText(), HoverboardCountdownBehavior::Format(Spawner()->SecondsLeft()));
    EXPECT_FALSE(Spawner()->IsPickupShown()) << "a pickup is offered during the ride";

    // It goes on from its saved seconds, counted from the new game's start.
    ASSERT_TRUE(Until([] { return !Spawner()->IsOnHoverboard(); }, kSecond * (left + 5)));
    const double rest = engine::Time::TimeAsDouble() - resumed;
    EXPECT_GT(rest, resumedLeft - 1.0);
    EXPECT_LE(rest, resumedLeft + 2.0 / kSecond);
    EXPECT_FALSE(PlayerBehavior::Instance()->IsHoverboardActive());
}

// However many pickups come and go and rides are taken in a session, one routine times them:
// rounds never wait inside one another.
TEST_F(HoverboardPlayTest, RoundsOfOffersAndRidesKeepOneLoopRunning) {
    ASSERT_NO_FATAL_FAILURE(StartWithSureOffers());
    HoverboardSettings* s = Settings();
    s->waitBeforeRVInterval = 1.0f;
    s->waitBeforeAskAgainInterval = 1.0f;
    s->rewardActiveDuration = 1.0f;
    s->hoverboardDuration = 2;
    int shows = 0, rides = 0, mostLoops = 0;
    bool wasShown = false;
    for (int f = 0; f < kSecond * 400 && rides < 10; ++f) {
        Frames(1);
        HoverboardSpawner* spawner = Spawner();
        mostLoops = std::max(mostLoops, spawner->RunningLoops());
        const bool shown = spawner->IsPickupShown();
        if (shown && !wasShown) {
            ++shows;
            // Every third pickup is taken.
            if (shows % 3 == 0) {
                spawner->Pickup()->OnRewardGranted();
                ++rides;
            }
        }
        wasShown = shown;
    }
    EXPECT_EQ(rides, 10) << "the pickups stopped coming after " << shows;
    EXPECT_EQ(mostLoops, 1);
    EXPECT_EQ(Spawner()->RunningLoops(), 1);
}

}  // namespace
