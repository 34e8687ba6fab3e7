// The first dock's crew getting its trolleys in the running game: the camera flies to the crew
// and holds there while the workers are replaced, purchases wait, and play goes on after.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/camera/TutorialCamera.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerKinds.h"
#include "game/characters/WorkersManager.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::TutorialCamera;
using Brightwell::HarborFalcon::BaseUpgrade;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::TrolleyWorkerBehavior;
using Brightwell::HarborFalcon::UpgradesController;
using Brightwell::HarborFalcon::UpgradeType;
using Brightwell::HarborFalcon::WorkerBehavior;
using Brightwell::HarborFalcon::WorkersManager;

constexpr int kSecond = 60;

class WorkerVehiclesPlayTest : public test_support::HeadlessGameTest {
protected:
    // The predicate works by side effect: it notes a match and rejects every object, so FindAll's
    // own result is not needed. If several managers carried this upgrade type, the last one
    // visited would be kept; with no match the result is null, which the caller must check.
    WorkersManager* FirstDockCrew() {
        WorkersManager* found = nullptr;
        World().FindAll([&](engine::GameObject* o) {
            if (auto* m = o->GetComponent<WorkersManager>(); m && m->upgradeType == UpgradeType::PierWorkers_L1_D1_N1)
                found = m;
            return false;
        });
        return found;
    }
    static bool AllTrolleys(const WorkersManager& crew) {
        // An empty crew has to count as no, because the loop below would otherwise pass without
        // looking at a single worker. A reference that yields null also gives false, since
        // dynamic_cast of null is null.
        if (crew.Workers().empty()) return false;
        for (const auto& ref : crew.Workers())
            if (!dynamic_cast<TrolleyWorkerBehavior*>(ref.Get())) return false;
        return true;
    }
};

}  // namespace

TEST_F(WorkerVehiclesPlayTest, BuyingTheTrolleysShowsTheCrewWhileItIsReplacedAndPausesPurchases) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BaseUpgrade* workers = UpgradesController::GetUpgradeByType(UpgradeType::PierWorkers_L1_D1_N1);
    ASSERT_NE(workers, nullptr);
    // The three hands hired: the next stage is the trolleys.
    while (workers->UpgradeLevel() < 2) UpgradesController::UpgradeOnce(workers);
    // Starts again with the crew at stage 2, then looks up the upgrade afresh instead of reusing
    // the pointer from the first start.
    ASSERT_NO_FATAL_FAILURE(Start());
    workers = UpgradesController::GetUpgradeByType(UpgradeType::PierWorkers_L1_D1_N1);
    WorkersManager* crew = FirstDockCrew();
    ASSERT_NE(crew, nullptr);
    Frames(kSecond * 5);  // the crew at work
    ASSERT_NE(crew->GetWorker(), nullptr) << "nobody of the crew is working";
    // These two preconditions give the later checks their meaning: trolleys or a camera shot
    // already present here would let them pass without the purchase.
    ASSERT_FALSE(AllTrolleys(*crew));
    ASSERT_FALSE(TutorialCamera::IsActive());

    workers->UpgradeStage();  // what the workers zone does once paid
    // Two frames let the shot begin while the old crew is still expected to stand there.
    Frames(2);
    EXPECT_TRUE(TutorialCamera::IsActive()) << "the camera does not go to the crew";
    EXPECT_TRUE(PlayerBehavior::IsPurchasePaused()) << "purchases go on during the camera shot";
    EXPECT_FALSE(AllTrolleys(*crew)) << "the crew was replaced before the camera got there";
    // Calling back() on an empty container is undefined, so the test must stop here if no request
    // was recorded.
    ASSERT_FALSE(TutorialCamera::Requests().empty());
    EXPECT_TRUE(TutorialCamera::Requests().back().debug);

    // The 180 frames are a limit. Waiting on the swap itself lets the next check look at the
    // camera just after the replacement, during its hold.
    game_->RunHeadless(kSecond * 3, [&] { return AllTrolleys(*crew); });
    EXPECT_TRUE(AllTrolleys(*crew));
    EXPECT_TRUE(TutorialCamera::IsActive()) << "the camera left before the hold on the new trolleys";
    game_->RunHeadless(kSecond * 10, [] { return !TutorialCamera::IsActive(); });
    EXPECT_FALSE(TutorialCamera::IsActive());
    Frames(kSecond * 2);
    EXPECT_FALSE(PlayerBehavior::IsPurchasePaused());
    ASSERT_NE(crew->GetWorker(), nullptr);
    EXPECT_EQ(crew->GetWorker()->State(), Brightwell::HarborFalcon::WorkerState::Working);
}
