// The coffee point beside the first dock, played as a person plays it: back for a second
// session (offers wait for two minutes of play), the player waits for the point to pop up, walks
// into it and stands, watches the video, and the dock's crew works faster for the effect's time
// while the countdown runs on real time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ui/UIController.h"
#include "game/characters/WorkerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/hud/CoffeePointBehavior.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/WorldFollowButtonBehaviour.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::UIController;
using Brightwell::HarborFalcon::CoffeePointBehavior;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::WorkerBehavior;
using Brightwell::HarborFalcon::WorkersManager;

constexpr int kSecond = 60;

class CoffeePointPlayTest : public test_support::HeadlessGameTest {
protected:
    CoffeePointBehavior* Point() { return World().FindObjectOfType<CoffeePointBehavior>(true); }
    static UIRewardWindow& Window() {
        UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Whether every worker of the first dock drinks coffee now, and how many there are.
    int CrewOnCoffee(bool on) {
        int n = 0;
        engine::GameObject* crew = Point()->pierRef->WorkersManager();
        auto* manager = crew ? crew->GetComponent<WorkersManager>() : nullptr;
        if (!manager) return 0;
        for (const auto& ref : manager->Workers()) {
            if (!ref) continue;
            EXPECT_EQ(ref->IsCoffeeEffectActive(), on);
            ++n;
        }
        return n;
    }
};

TEST_F(CoffeePointPlayTest, AWatchedVideoSpeedsTheCrewUpForThirtyRealSecondsThenThePointRests) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CoffeePointBehavior* point = Point();
    ASSERT_NE(point, nullptr) << "no coffee point in the first world";
    EXPECT_TRUE(point->IsInited());
    EXPECT_FALSE(point->IsActive()) << "offers wait for two minutes of play";
    Frames(kSecond * (static_cast<int>(LevelController::RV_MIN_GAME_TIME) + 5));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(LevelController::CanShowRVs());
    point = Point();
    ASSERT_NE(point, nullptr);

    // It pops up after its first wait and stays until used; its marker shows where.
    ASSERT_TRUE(Until([&] { return point->IsActive(); }, kSecond * 60)) << "the coffee point never showed";
    EXPECT_TRUE(point->followButton->IsActive());

    ASSERT_NO_FATAL_FAILURE(WalkTo(point->GetTransform()->Position()));
    ASSERT_TRUE(Until([] { return Window().IsPageDisplayed(); }, kSecond)) << "standing in the point opened nothing";
    EXPECT_EQ(Window().Type(), RVType::Coffee);
    Frames(kSecond / 2);

    engine::LogCapture log;
    Tap(Window().rewardButton.Get());
    ASSERT_TRUE(Until([&] { return point->IsEffectActive(); }, kSecond * 3)) << "the video gave no coffee";
    EXPECT_TRUE(log.Contains(CoffeePointBehavior::kStartedLog));
    EXPECT_GT(CrewOnCoffee(true), 0) << "the dock has no crew to speed up";
    EXPECT_TRUE(point->canvasObject->ActiveInHierarchy());

    // The countdown's first update comes seven frames in.
    Frames(CoffeePointBehavior::kCountdownFrames + 1);
    EXPECT_EQ(point->timerText->GetText(), "29s");
    EXPECT_FALSE(point->followButton->IsActive()) << "the marker stays over the countdown";
    // Real time: a slowed game does not stretch it.
    engine::Time::SetTimeScale(0.5f);
    Frames(kSecond * 28);
    EXPECT_TRUE(point->IsEffectActive());
    ASSERT_TRUE(Until([&] { return !point->IsEffectActive(); }, kSecond * 3)) << "the effect never ended";
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(log.Contains(CoffeePointBehavior::kStoppedLog));
    CrewOnCoffee(false);
}

}  // namespace
