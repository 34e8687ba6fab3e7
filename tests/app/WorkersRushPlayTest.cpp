// The worker rush played as a person plays it: the food-place dock opened, its boat bought, the
// player stands still by the dancing crew, taps the video, and watches the dock work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "game/economy/StorageBehavior.h"
#include "game/hud/UIGame.h"
#include "game/hud/WorkersRushBehavior.h"
#include "game/hud/WorldSpaceRVPanel.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/ShipBehavior.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

constexpr int kSecond = 60;

class WorkersRushPlayTest : public test_support::HeadlessGameTest {
protected:
    // A game with the food-place dock open (its chef bar stands at once) and its first boat
    // bought.
    void StartWithTheFoodPlaceDock() {
        ASSERT_NO_FATAL_FAILURE(Start());
        PierBehavior* third = LevelController::Harbor()->GetPier(2);
        ASSERT_NE(third, nullptr);
        ASSERT_TRUE(GainExperienceToOpen(*third, 400));
        ASSERT_NO_FATAL_FAILURE(Start());
        dock_ = dynamic_cast<FoodPlacePierBehavior*>(LevelController::Harbor()->GetPier(2));
        ASSERT_NE(dock_, nullptr);
        MultiUpgradePurchaseZoneBehavior* boat = dock_->ShipUpgradePoint();
        ASSERT_NE(boat, nullptr);
        CurrenciesController::Add(Currency::Type::Money, boat->AmountLeft());
        boat->Spend(boat->AmountLeft());
        ASSERT_TRUE(ClaimLevelUps());  // the boat's experience may bring a level
        rush_ = WorkersRushBehavior::Of(*dock_);
        ASSERT_NE(rush_, nullptr) << "the food-place dock has no worker rush";
        ASSERT_TRUE(Until([this] { return rush_->IsOffered() && Hold(); }, kSecond * 60))
            << "the rush was never offered, or no boat came";
        // The camera shows what the boat opened; the stick is the player's again after it.
        ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 30));
    }
    // Working workers of the dock's locations, its own crew and the rush's alike.
    int WorkingFor(const std::vector<WorkerBehavior*>& extra) const {
        int n = 0;
        for (WorkerBehavior* w : extra) n += w->State() == WorkerState::Working;
        return n;
    }
    // The hold of the dock's boat, once it has one.
    StorageBehavior* Hold() const {
        engine::GameObject* g = dock_->Ship();
        ShipBehavior* ship = g ? g->GetComponent<ShipBehavior>() : nullptr;
        return ship ? ship->Hold() : nullptr;
    }
    ChefBarBehavior* ChefBar() const {
        FoodPlaceBehavior* venue = dock_->FoodPlaceBeh();
        return venue ? venue->ChefBar() : nullptr;
    }

    FoodPlacePierBehavior* dock_ = nullptr;
    WorkersRushBehavior* rush_ = nullptr;
};

TEST_F(WorkersRushPlayTest, ARushTakenByVideoWorksForItsTimeThenTheCrewWalksBack) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheFoodPlaceDock());
    const std::vector<WorkerBehavior*> extra = rush_->Workers();
    ASSERT_EQ(extra.size(), rush_->workerTypes.size());
    ASSERT_FALSE(extra.empty()) << "no extra workers dance by the food place's rush";
    EXPECT_EQ(WorkingFor(extra), 0) << "the rush's workers work before the video";
    ChefBarBehavior* bar = ChefBar();
    ASSERT_NE(bar, nullptr) << "the food place has no chef bar to speed up";
    const float normalDuration = bar->ConversionDuration();
    const float normalFlight = bar->CurrentFlySpeed();

    // Stand still by the dancers and watch the video.
    ASSERT_NO_FATAL_FAILURE(WalkTo(rush_->GetTransform()->Position() + engine::Vector3{0, 0, 0.8f}));
    Frames(10);
    ASSERT_TRUE(rush_->IsBusy()) << "standing still by the rush did not open its panel";
    TapWorld(rush_->wsRVPanel.Get()->adButton.Get());
    ASSERT_TRUE(Until([this] { return rush_->IsActive(); }, kSecond * 5)) << "the video started no rush";
    const double start = engine::Time::UnscaledTime();

    // At once: the extra workers join the dock's work and the hold is full again.
    EXPECT_EQ(WorkingFor(extra), static_cast<int>(extra.size()));
    for (WorkerBehavior* w : extra) EXPECT_TRUE(w->Agent()->Enabled());
    StorageBehavior* hold = Hold();
    ASSERT_NE(hold, nullptr);
    EXPECT_TRUE(hold->IsFull()) << "the hold did not refill at once";
    EXPECT_LT(bar->ConversionDuration(), normalDuration) << "the chef did not speed up";
    EXPECT_GT(bar->CurrentFlySpeed(), normalFlight);
    EXPECT_FALSE(rush_->IsOffered()) << "the rush is offered while it runs";
    Frames(WorkersRushBehavior::TIMER_FRAMES + 1);
    EXPECT_TRUE(rush_->timerCanvas.Get()->ActiveSelf());
    EXPECT_EQ(rush_->timerText.Get()->GetText(), "勇敢打工人 59秒");

    // They work the whole time, then the timer goes and they walk back to dance again.
    ASSERT_TRUE(Until([this] { return !rush_->timerCanvas.Get()->ActiveSelf(); }, kSecond * 70));
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, rush_->effectDuration, 0.3);
    EXPECT_FLOAT_EQ(bar->ConversionDuration(), normalDuration) << "the chef stayed fast";
    EXPECT_FLOAT_EQ(bar->CurrentFlySpeed(), normalFlight);
    ASSERT_TRUE(Until([this] { return !rush_->IsActive(); }, kSecond * 30)) << "the crew never got back";
    EXPECT_EQ(WorkingFor(extra), 0);
    for (size_t i = 0; i < extra.size(); ++i) {
        const engine::Vector3 place = rush_->workersPositions[i].Get()->Position();
        EXPECT_LT((extra[i]->GetTransform()->Position() - place).Magnitude(), 0.05f) << "worker " << i;
    }
    EXPECT_TRUE(rush_->IsOffered()) << "the rush is not offered again";
}

// One video from the main screen starts the rush of every dock that offers one; a rush that
// runs is not started twice. At every dock (the containers, the market, the food place) the
// extra workers join the work for the rush's time, then walk back to their places and dance.
TEST_F(WorkersRushPlayTest, TheMainScreensButtonStartsEveryRushOnOffer) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheFoodPlaceDock());
    struct Dock {
        const char* name;
        WorkersRushBehavior* rush;
        std::vector<WorkerBehavior*> extra;
    };
    std::vector<Dock> docks;
    for (int i = 0; i < 3; ++i) {
        static const char* const names[] = {"the container dock", "the market dock", "the food-place dock"};
        PierBehavior* pier = LevelController::Harbor()->GetPier(i);
        ASSERT_NE(pier, nullptr) << names[i];
        WorkersRushBehavior* rush = WorkersRushBehavior::Of(*pier);
        ASSERT_NE(rush, nullptr) << names[i];
        docks.push_back({names[i], rush, {}});
    }
    for (const Dock& d : docks) ASSERT_TRUE(Until([&d] { return d.rush->IsOffered(); }, kSecond * 10)) << d.name;
    UIGame* page = UIGame::Instance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->DaGongRen()->ActiveInHierarchy()) << "no rush button while its advert is ready";

    Tap(page->daGongRenButton.Get());
    ASSERT_TRUE(Until(
        [&] {
            for (const Dock& d : docks)
                if (!d.rush->IsActive()) return false;
            return true;
        },
        kSecond * 5));
    EXPECT_FALSE(page->DaGongRen()->ActiveSelf()) << "the button stays while the rushes run";
    // Each dock's extra workers join its work for the rush's time.
    for (Dock& d : docks) {
        SCOPED_TRACE(d.name);
        d.extra = d.rush->Workers();
        ASSERT_EQ(d.extra.size(), d.rush->workerTypes.size());
        ASSERT_FALSE(d.extra.empty()) << "no extra workers dance by the rush";
        EXPECT_EQ(WorkingFor(d.extra), static_cast<int>(d.extra.size()));
    }
    WorkersRushBehavior* first = docks[0].rush;
    first->OnRewardGranted();  // a second grant while it runs
    EXPECT_EQ(first->Workers(), docks[0].extra);
    EXPECT_TRUE(first->IsActive());

    // Then they walk back to their places and dance, and the offers are there again.
    for (const Dock& d : docks) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(Until([&d] { return !d.rush->IsActive(); },
                          kSecond * (static_cast<int>(d.rush->effectDuration) + 30)))
            << "the extra workers never got back";
        EXPECT_EQ(WorkingFor(d.extra), 0);
        for (size_t i = 0; i < d.extra.size(); ++i)
            EXPECT_LT(
                (d.extra[i]->GetTransform()->Position() - d.rush->workersPositions[i].Get()->Position()).Magnitude(),
                0.05f)
                << "worker " << i;
        EXPECT_TRUE(d.rush->IsOffered());
    }
}

}  // namespace
