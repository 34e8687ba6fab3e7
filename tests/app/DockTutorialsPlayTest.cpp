#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Screen.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/ShipBehavior.h"
#include "game/port/StallBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/tutorials/DockTutorial.h"
#include "game/tutorials/SecondDockTutorial.h"
#include "game/tutorials/ThirdDockTutorial.h"
#include "game/progression/TutorialBaseSave.h"
#include "game/tutorials/TutorialBehavior.h"
#include "game/tutorials/TutorialController.h"
#include "tests/support/HeadlessGame.h"

// The lessons of the market dock and of the food place, in a guided game whose first lesson is
// done: each starts when its dock opens, points at its targets in turn and moves on when the
// player has done what it asks.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

constexpr int kSecond = 60;

class DockTutorialsPlayTest : public test_support::HeadlessGameTest {
protected:
    DockTutorialsPlayTest() { guided_ = true; }

    template <class T>
    static T* Lesson(TutorialID id) {
        return dynamic_cast<T*>(TutorialController::GetTutorial(id));
    }
    // What a player who has been through the earlier lessons has in his save.
    static void FinishLessons(std::initializer_list<TutorialID> ids) {
        for (TutorialID id : ids)
            if (ITutorial* t = TutorialController::GetTutorial(id)) t->FinishTutorial();
    }
    bool UntilTheCameraIsBack(int frames = kSecond * 20) {
        return Until([] { return !TutorialCamera::IsActive(); }, frames);
    }
    static void ExpectArrowOver(const DockTutorial& lesson, Vector3 target, float height, const char* what) {
        ASSERT_NE(lesson.ActiveArrow(), nullptr) << "no arrow over " << what;
        const Vector3 at = lesson.ActiveArrow()->Position();
        EXPECT_LT(Vector2Distance(at, target), 0.01f) << "the arrow is not over " << what;
        EXPECT_NEAR(at.y - target.y, height, 0.01f) << what;
        ASSERT_NE(lesson.LineArrow(), nullptr) << "no guide line to " << what;
        EXPECT_LT(Vector2Distance(lesson.LineArrow()->TargetPosition(), target), 0.01f) << what;
    }
    static float Vector2Distance(Vector3 a, Vector3 b) { return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude(); }
    static bool Offered(const UpgradePurchaseZoneBehavior* zone) {
        return zone && zone->GetGameObject()->ActiveInHierarchy() && zone->IsShowing();
    }
    static bool Padlocked(const UpgradePurchaseZoneBehavior& zone) {
        return zone.lockObject.Get() && zone.lockObject->ActiveSelf();
    }
    static ShipBehavior* ShipOf(const PierBehavior& dock) {
        return dock.Ship() ? dock.Ship()->GetComponent<ShipBehavior>() : nullptr;
    }
    // The nearest walkable point to a place (zones reach over the deck's edge or a counter).
    static Vector3 Walkable(Vector3 at) {
        engine::NavMeshHit hit;
        return engine::NavMesh::SamplePosition(at, 4.0f, engine::NavAreas::AllAreas, hit) ? hit.position : at;
    }
    // As WalkTo, but the thumb lifts as soon as `done` holds (the camera may take over then), and
    // says whether it did.
    template <class F>
    bool WalkUntil(Vector3 target, F done, int maxFrames = kSecond * 20) {
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        for (int frames = 0; !done() && frames < maxFrames; ++frames) {
            const Vector3 to = NextTurn(target) - PlayerBehavior::Position();
            const float lean = GroundDistance(target) > 1.5f ? 120.0f : 30.0f;
            if (GroundDistance(target) > 0.3f)
                engine::Input::InjectPointerMove(thumb + engine::Vector2{to.x, to.z}.Normalized() * lean);
            else engine::Input::InjectPointerMove(thumb);
            Frames(1);
        }
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        return done();
    }
    // The purse topped up to the zone's price, then the player stands in it until it is bought.
    void PayZone(UpgradePurchaseZoneBehavior& zone) {
        CurrenciesController::Add(Currency::Type::Money, zone.AmountLeft());
        ASSERT_NO_FATAL_FAILURE(WalkTo(zone.GetTransform()->Position()));
        const int level = zone.NextLevel();
        ASSERT_TRUE(Until([&] { return zone.NextLevel() > level; }, kSecond * 10)) << "the zone was not bought";
    }
    // Experience until the dock's lock opens; the player steps on the unlock zone that comes up
    // and the dock plays its opening.
    void OpenInPlay(PierBehavior& dock) {
        ASSERT_TRUE(GainExperienceToOpen(dock, 400));
        PierUnlockZone* unlock = LevelController::Harbor()->pierUnlockZone.Get();
        ASSERT_TRUE(unlock && Until([&] { return unlock->IsArmed(); }, kSecond * 10)) << "no unlock zone came up";
        ASSERT_TRUE(UntilTheCameraIsBack());
        Frames(kSecond);
        ASSERT_NO_FATAL_FAILURE(WalkTo(unlock->GetTransform()->Position()));
        ASSERT_TRUE(Until([&] { return dock.IsActive(); }, kSecond * 10)) << "the dock did not open";
    }
};

// The market dock opened in play: the camera shows its boat zone, which is offered with its
// guide line; the boat part brings the arrow over the boat; seven fish carried from it bring the
// arrow over the first stall; the stack emptied there offers the workers zone, whose hire ends
// the lesson. The market's customers wait until the boat part is in.
TEST_F(DockTutorialsPlayTest, TheMarketLessonRunsWhenItsDockOpens) {
    ASSERT_NO_FATAL_FAILURE(Start());
    FinishLessons({TutorialID::FirstDock});
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* dock = dynamic_cast<MarketPierBehavior*>(LevelController::Harbor()->GetPier(1));
    ASSERT_NE(dock, nullptr);
    auto* lesson = Lesson<SecondDockTutorial>(TutorialID::SecondDock);
    ASSERT_NE(lesson, nullptr) << "the first world has no market lesson";
    EXPECT_FALSE(lesson->IsActive()) << "the lesson began before its dock opened";
    ASSERT_NO_FATAL_FAILURE(OpenInPlay(*dock));
    EXPECT_TRUE(lesson->IsActive()) << "the opening did not start the lesson";
    EXPECT_EQ(lesson->Progress(), SecondDockTutorial::STAGE_BOAT_PURCHASE);

    MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
    UpgradePurchaseZoneBehavior* workers = dock->WorkersUpgradePoint();
    ASSERT_TRUE(boat && workers);
    ASSERT_TRUE(UntilTheCameraIsBack());
    EXPECT_TRUE(Offered(boat)) << "the boat zone is not offered";
    EXPECT_TRUE(boat->HasNavigationArrow()) << "the boat zone draws no guide line";
    EXPECT_FALSE(Offered(workers)) << "the workers zone is offered before its step";
    ASSERT_NO_FATAL_FAILURE(PayZone(*boat));
    ASSERT_TRUE(Until([&] { return lesson->Progress() == SecondDockTutorial::STAGE_RAW_STALL; }, kSecond * 10))
        << "the boat part did not move the lesson on";
    ShipBehavior* ship = ShipOf(*dock);
    ASSERT_NE(ship, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(*lesson, ship->GetTransform()->Position(), DockTutorial::ARROW_HEIGHT,
                                            "the market's boat"));
    ASSERT_TRUE(UntilTheCameraIsBack());

    // Seven fish from the boat.
    ASSERT_TRUE(Until([&] { return ship->IsAvailable(); }, kSecond * 40)) << "the boat never moored";
    ASSERT_TRUE(ship->PileComplex() && ship->PileComplex()->Extractor());
    ASSERT_TRUE(WalkUntil(Walkable(ship->PileComplex()->Extractor()->GetTransform()->Position()),
                          [&] { return lesson->FishesPicked() >= SecondDockTutorial::FISH_TO_CARRY; }))
        << "only " << lesson->FishesPicked() << " fish were counted";
    MarketPlaceBehavior* market = dock->MarketplaceBehavior();
    ASSERT_TRUE(market && market->StallAt(0));
    ASSERT_TRUE(UntilTheCameraIsBack());
    StallBehavior* stall = market->StallAt(0);
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(*lesson, stall->MarketCustomerExtractor()->GetTransform()->Position(),
                                            DockTutorial::ARROW_HEIGHT, "the first stall"));
    EXPECT_EQ(lesson->Progress(), SecondDockTutorial::STAGE_RAW_STALL) << "the step ended before the delivery";

    // The stack emptied at the stall: the workers zone is shown and offered.
    ASSERT_TRUE(stall->ProductIntoStallExtractor());
    ASSERT_TRUE(WalkUntil(Walkable(stall->ProductIntoStallExtractor()->GetTransform()->Position()),
                          [] { return PlayerBehavior::Storage()->IsEmpty(); }))
        << PlayerBehavior::Storage()->Count() << " fish stayed on the stack";
    ASSERT_TRUE(Until([&] { return lesson->Progress() == SecondDockTutorial::STAGE_WORKER_HIRE; }, kSecond));
    EXPECT_EQ(lesson->ActiveArrow(), nullptr);
    ASSERT_TRUE(UntilTheCameraIsBack());
    EXPECT_TRUE(Offered(workers));
    ASSERT_NO_FATAL_FAILURE(PayZone(*workers));
    EXPECT_TRUE(lesson->IsFinished()) << "the hire did not finish the lesson";

    // Finished for good: a restart does not run it again.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(Lesson<SecondDockTutorial>(TutorialID::SecondDock), nullptr);
    EXPECT_TRUE(Lesson<SecondDockTutorial>(TutorialID::SecondDock)->IsFinished());
    EXPECT_EQ(Lesson<SecondDockTutorial>(TutorialID::SecondDock)->ActiveArrow(), nullptr);
}

// The food place opened with its level: the chef walks in while the chef bar is still hidden,
// the bar comes in once that shot has finished, the boat zone is offered with its guide line,
// the waiters stay padlocked, and the boat part brings the arrow over the boat.
TEST_F(DockTutorialsPlayTest, TheFoodPlaceLessonRunsWhenItsDockOpens) {
    ASSERT_NO_FATAL_FAILURE(Start());
    FinishLessons({TutorialID::FirstDock, TutorialID::SecondDock});
    PierBehavior* third = LevelController::Harbor()->GetPier(2);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(GainExperienceToOpen(*third, 400));
    ASSERT_NO_FATAL_FAILURE(Start());

    auto* dock = dynamic_cast<FoodPlacePierBehavior*>(LevelController::Harbor()->GetPier(2));
    ASSERT_TRUE(dock && dock->IsActive());
    auto* lesson = Lesson<ThirdDockTutorial>(TutorialID::ThirdDock);
    ASSERT_NE(lesson, nullptr) << "the first world has no food-place lesson";
    EXPECT_TRUE(lesson->IsActive());
    EXPECT_EQ(lesson->Progress(), ThirdDockTutorial::STAGE_BOAT_PURCHASE);
    FoodPlaceBehavior* venue = dock->FoodPlaceBeh();
    ASSERT_NE(venue, nullptr);
    UpgradePurchaseZoneBehavior* waiters = venue->foodPlaceWorkersUpgradePoint.Get();
    ASSERT_NE(waiters, nullptr);
    // The chef's shot first, the bar hidden meanwhile.
    ASSERT_TRUE(Until([] { return TutorialCamera::IsActive(); }, kSecond * 5));
    ChefBarBehavior* bar = venue->ChefBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf()) << "the chef bar shows before the chef walked in";
    ASSERT_TRUE(Until([&] { return bar->GetGameObject()->ActiveSelf(); }, kSecond * 10))
        << "the chef bar never came in";
    EXPECT_TRUE(bar->IsConverting()) << "the chef bar came in without working";

    MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(UntilTheCameraIsBack());
    EXPECT_TRUE(Offered(boat)) << "the boat zone is not offered";
    EXPECT_TRUE(boat->HasNavigationArrow()) << "the boat zone draws no guide line";
    EXPECT_FALSE(Offered(dock->WorkersUpgradePoint()));
    EXPECT_TRUE(Padlocked(*waiters)) << "the waiters' zone is open during the lesson";
    ASSERT_NO_FATAL_FAILURE(PayZone(*boat));
    ASSERT_TRUE(Until([&] { return lesson->Progress() == ThirdDockTutorial::STAGE_CONVERTER; }, kSecond * 10));
    ASSERT_TRUE(UntilTheCameraIsBack());
    ShipBehavior* ship = ShipOf(*dock);
    ASSERT_NE(ship, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(*lesson, ship->GetTransform()->Position(), DockTutorial::ARROW_HEIGHT,
                                            "the food place's boat"));

    // A restart inside the fillet steps begins again at the boat, the waiters still padlocked.
    ASSERT_NO_FATAL_FAILURE(Start());
    lesson = Lesson<ThirdDockTutorial>(TutorialID::ThirdDock);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->Progress(), ThirdDockTutorial::STAGE_CONVERTER);
    ASSERT_TRUE(UntilTheCameraIsBack());
    dock = dynamic_cast<FoodPlacePierBehavior*>(LevelController::Harbor()->GetPier(2));
    ASSERT_TRUE(dock && ShipOf(*dock));
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(*lesson, ShipOf(*dock)->GetTransform()->Position(),
                                            DockTutorial::ARROW_HEIGHT, "the food place's boat"));
    EXPECT_TRUE(Padlocked(*dock->FoodPlaceBeh()->foodPlaceWorkersUpgradePoint.Get()));
}

// A game saved before the lessons existed, whose first hire is already made, is not taught the
// first dock again: the lesson is finished at once and nothing it would withdraw goes.
TEST_F(DockTutorialsPlayTest, AGameSavedBeforeTheLessonsIsNotTaughtAgain) {
    guided_ = false;
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* dock = LevelController::Harbor()->GetPier(0);
    ASSERT_TRUE(dock && dock->WorkersUpgradePoint());
    ASSERT_NO_FATAL_FAILURE(PayZone(*dock->WorkersUpgradePoint()));
    ASSERT_TRUE(UntilTheCameraIsBack());
    Frames(kSecond * 2);
    const auto offers = [](const PierBehavior& d) {
        return std::vector<bool>{Offered(d.WorkersUpgradePoint()), Offered(d.ShipUpgradePoint()),
                                 Offered(dynamic_cast<const ContainersPierBehavior&>(d).FirstContainerUpgradePoint())};
    };
    const std::vector<bool> before = offers(*dock);
    // The old save knows nothing of the lesson.
    auto* record = TutorialController::GetTutorial(TutorialID::FirstDock);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(dynamic_cast<TutorialBehavior*>(record), nullptr);
    *dynamic_cast<TutorialBehavior*>(record)->SaveData() = TutorialBaseSave{};
    guided_ = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ITutorial* lesson = TutorialController::GetTutorial(TutorialID::FirstDock);
    ASSERT_NE(lesson, nullptr);
    EXPECT_TRUE(lesson->IsFinished());
    dock = LevelController::Harbor()->GetPier(0);
    ASSERT_TRUE(UntilTheCameraIsBack()) << "the camera shows something for good";
    Frames(kSecond * 2);
    EXPECT_EQ(offers(*dock), before) << "the zones the save earned are not offered as before";
    EXPECT_EQ(dock->WorkersUpgradePoint()->NextLevel(), 2);
}

}  // namespace
