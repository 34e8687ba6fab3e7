/*
 * Plays the opening of docks through a HarborBehavior that owns three of them. Init numbers the
 * docks and opens those whose lock is open; a level-up through ExperienceController then moves the
 * single shared unlock pad to the next dock, and the player's entry raises OnPierOpened and starts
 * the timed opening. Progress is kept in levelSave.openedPier, which the restart test fills in
 * before Init. The remaining tests cover how names turn into enum members, the nearest hoverboard
 * point, and the travel point to the next world, which uses the same pad.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/characters/WorkersManager.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/MarketPierBehavior.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

using engine::LogCapture;
using Item = LockedByXPItem;

// A world-1 port of three docks, 20 units apart, with the player at the first.
class PortDockSequence : public PortTest {
protected:
    void SetUp() override {
        player = Player();
        containers = Dock<ContainersPierBehavior>("Containers", 0);
        market = Dock<MarketPierBehavior>("Market", 20);
        food = Dock<FoodPlacePierBehavior>("Food", 40);
        // The order of this list decides the numbering: the index runs from 0 and the dock number
        // is the index plus one.
        harbor = Harbor({containers, market, food});
        // Records where each arrow points and hands back the function that removes it, so a test
        // can check both ends of an arrow's life.
        arrowsFake.create = [this](engine::Transform*, Vector3 to) {
            arrows.push_back(to);
            return [this] { ++arrowsDisabled; };
        };
        answeringArrows.Answer(arrowsFake);
        // The event belongs to the class and not to this harbor, so the connection is held in the
        // fixture. Each entry pairs the world's level with the dock's index, not its number.
        pierOpened =
            HarborBehavior::OnPierOpened.Connect([this](int level, int index) { opened.emplace_back(level, index); });
        answeringTutorials.Answer(tutorialsFake);
        // Each dock's crew manager: one that has started its crew names the dock as its layer.
        for (PierBehavior* dock : std::initializer_list<PierBehavior*>{containers, market, food}) {
            GameObject* crew = world.CreateGameObject(dock->GetGameObject()->Name() + " Crew", dock->GetTransform());
            crew->AddComponent<WorkersManager>();
            dock->workerManager = crew;
        }
    }
    // The docks whose crew has been started, in dock order.
    std::vector<PierBehavior*> Crews() const {
        std::vector<PierBehavior*> out;
        for (PierBehavior* dock : std::initializer_list<PierBehavior*>{containers, market, food}) {
            const WorkersManager* crew = dock->WorkersManager()->GetComponent<WorkersManager>();
            if (crew->GameplayLayer() == dock) out.push_back(dock);
        }
        return out;
    }
    // The harbor has one pad for all docks and for the travel point, so its position and icon tell
    // what is on offer at the moment.
    PierUnlockZone* Zone() const { return harbor->pierUnlockZone.Get(); }
    bool SignShown(PierBehavior* dock) const { return dock->LockedByLevelIndicator()->GetGameObject()->ActiveSelf(); }
    // Calls the handler directly with the player's collider, without physics. It therefore reaches
    // the zone even when the pad's own collider is disabled.
    void EnterZone() { Zone()->OnTriggerEnter(collider); }

    PlayerBehavior* player = nullptr;
    ContainersPierBehavior* containers = nullptr;
    MarketPierBehavior* market = nullptr;
    FoodPlacePierBehavior* food = nullptr;
    HarborBehavior* harbor = nullptr;
    std::vector<Vector3> arrows;
    int arrowsDisabled = 0;
    // Members are destroyed in reverse order, so the fake outlives answeringArrows, which was
    // given it.
    FakeNavigationArrows arrowsFake;
    test_support::Answering<INavigationArrows> answeringArrows;
    std::vector<std::pair<int, int>> opened;
    Connection pierOpened;
    // Must stay above tutorialsFake, which is constructed from it: members are initialised in the
    // order they are declared.
    std::vector<int> tutorials;
    RecordingDockTutorials tutorialsFake{tutorials};
    test_support::Answering<IDockTutorials> answeringTutorials;
};

TEST_F(PortDockSequence, InitNumbersTheDocksAndOpensOnlyThoseWhoseLockIsOpen) {
    harbor->Init(1, levelData, levelSave);
    const std::vector<std::pair<PierBehavior*, Item>> expected = {
        {containers, Item::Dock_L1_D1_N1}, {market, Item::Dock_L1_D2_N1}, {food, Item::Dock_L1_D3_N1}};
    // Index 1, for example, is the market: dock number 2, lock Dock_L1_D2_N1, closed at the start.
    // Only index 0 begins open.
    for (size_t i = 0; i < expected.size(); ++i) {
        PierBehavior* dock = expected[i].first;
        EXPECT_EQ(dock->DockNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(dock->DockLockedByXpType(), expected[i].second);
        EXPECT_EQ(dock->IsActive(), i == 0) << i;
        EXPECT_EQ(dock->landObject->ActiveSelf(), i == 0) << i;
        // Compares addresses: a dock points into the harbor's own level data and does not hold a
        // copy.
        EXPECT_EQ(dock->GetPierData(), &harbor->GetLevelData().piersData[i]);
    }
    // Only the next dock's sign is armed: the level-up finds it by its lock.
    EXPECT_FALSE(SignShown(containers));
    EXPECT_TRUE(SignShown(market));
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Dock_L1_D2_N1), market->LockedByLevelIndicator());
    // The third dock's indicator is not registered yet, because the dock before it is still
    // closed.
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Dock_L1_D3_N1), nullptr);
    EXPECT_EQ(harbor->PierId(), 0);
    EXPECT_EQ(harbor->PlayerSpawnPosition(), Vector3::Zero());
    EXPECT_FALSE(Zone()->GetGameObject()->ActiveSelf());
}

// The whole sequence: each level-up offers the next dock at once, entering its pad opens it.
TEST_F(PortDockSequence, DocksOpenOneAfterAnotherAsTheirLocksOpen) {
    harbor->Init(1, levelData, levelSave);

    // Level 2 opens the second dock's lock. The harbor reacts within this call, so the checks
    // below need no Step.
    ExperienceController::SetLevelDev(2);
    EXPECT_EQ(levelSave.openedPier, 1);  // counted before the player reaches the pad
    EXPECT_TRUE(Zone()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Zone()->IsArmed());
    // The market stands at (20, 0, 0). The pad lies 2 further along z, and the arrow aims 1 short
    // of the pad along x.
    EXPECT_EQ(Zone()->GetTransform()->Position(), (Vector3{20, 0, 2}));
    EXPECT_EQ(Zone()->iconImage->Sprite(), "dock_icon");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0], (Vector3{19, 0, 2}));
    EXPECT_TRUE(SignShown(food));  // the dock after it shows what it needs
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Dock_L1_D3_N1), food->LockedByLevelIndicator());
    // Being offered is not being open: the dock stays inactive until the player has entered the
    // pad and the animations have run.
    EXPECT_FALSE(market->IsActive());

    EnterZone();
    // World 1, index 1, which is the second dock. The event is raised on entry, before any
    // animation time has passed.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(arrowsDisabled, 1);
    // The two parts add up to 2.7 s, so 3 s leaves a small margin.
    Step(3.0f);  // sign animation (2.1 s), then the dock grows (0.6 s)
    EXPECT_TRUE(market->IsActive());
    EXPECT_TRUE(market->environmentObject->ActiveSelf());
    EXPECT_EQ(tutorials, (std::vector<int>{MarketPierBehavior::TUTORIAL_ID}));
    Step(0.5f);  // the crew starts once the mesh is rebuilt with the new dock
    // The containers dock has been open since Init but is not in this list: only the dock opened
    // through the pad has had its crew started here.
    EXPECT_EQ(Crews(), (std::vector<PierBehavior*>{market}));
    EXPECT_FALSE(Zone()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(food->IsActive());

    ExperienceController::SetLevelDev(3);
    EXPECT_EQ(levelSave.openedPier, 2);
    // The same pad is used again, now at the food dock, whose x is 40.
    EXPECT_EQ(Zone()->GetTransform()->Position(), (Vector3{40, 0, 2}));
    EnterZone();
    Step(3.0f);
    EXPECT_TRUE(food->IsActive());
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    // With the last dock open there is no next one, and callers of GetNextPierToUnlock have to
    // expect null.
    EXPECT_EQ(harbor->GetNextPierToUnlock(), nullptr);

    // Past the last dock nothing is offered any more.
    ExperienceController::SetLevelDev(4);
    // Stays at 2, the index of the last dock, instead of counting past the end.
    EXPECT_EQ(levelSave.openedPier, 2);
}

TEST_F(PortDockSequence, OnlyThePlayerOpensTheDockAndOnlyOnce) {
    harbor->Init(1, levelData, levelSave);
    ExperienceController::SetLevelDev(2);
    GameObject* worker = world.CreateGameObject("Worker");
    Zone()->OnTriggerEnter(worker->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Zone()->Collider()->Enabled());
    EnterZone();
    // The second entry comes while the pad is still on its way out, and must not raise the event
    // again.
    EnterZone();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PortDockSequence, AnUnlockOutOfRangeOrOfAnotherItemChangesNothing) {
    harbor->Init(1, levelData, levelSave);
    // Valid indexes are 0 to 2. These are one below, one just past the end and one far beyond it.
    for (int index : {-1, 3, 7}) harbor->OnPierUnlocked(index);
    harbor->OnObjectUnlocked(Item::FishCanMarket_L1_D2_N1);  // dock 2's lock is still closed
    // Longer than a full opening of 2.7 s, so a dock opened by mistake would be active by now and
    // the checks would catch it.
    Step(3.0f);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(market->IsActive());
    EXPECT_FALSE(food->IsActive());
    EXPECT_EQ(levelSave.openedPier, 0);
    EXPECT_FALSE(Zone()->GetGameObject()->ActiveSelf());
}

// After a restart every dock whose lock is open starts open, entered or not.
TEST_F(PortDockSequence, ARestartOpensEveryUnlockedDockAndSpawnsAtTheLastOffered) {
    // The level is set before Init, so the harbor sees no level-up and has to work out the open
    // docks from the locks alone.
    ExperienceController::SetLevelDev(2);
    levelSave.openedPier = 1;
    harbor->Init(1, levelData, levelSave);
    EXPECT_TRUE(containers->IsActive());
    EXPECT_TRUE(market->IsActive());
    EXPECT_FALSE(food->IsActive());
    // The spawn point follows the saved index 1 to the market at x 20; a fresh save gives the
    // origin.
    EXPECT_EQ(harbor->PlayerSpawnPosition(), (Vector3{20, 0, 0}));
    EXPECT_TRUE(SignShown(food));
}

TEST_F(PortDockSequence, APlaceNameThatIsNoMemberIsLoggedAndStopsTheSetUp) {
    LogCapture log;
    // World 9 gives the name Dock_L9_D1_N1, which has no enum member. Init logs the message
    // instead of throwing and stops before the first dock gets its data, so no dock opens and no
    // sign is armed.
    harbor->Init(9, levelData, levelSave);
    EXPECT_TRUE(log.Contains("There is no such locked by xp item: 'Dock_L9_D1_N1'"));
    EXPECT_EQ(containers->GetPierData(), nullptr);
    EXPECT_FALSE(containers->IsActive());
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Dock_L1_D2_N1), nullptr);
}

TEST_F(PortDockSequence, TheNamingRuleParsesMemberNamesExactly) {
    struct Case {
        const char* kind;
        int level, dock, number;
        UpgradeType type;
    };
    // The name is put together as kind, L and level, D and dock, N and number: Boat with 2, 3 and
    // 1 becomes Boat_L2_D3_N1.
    for (const Case& c : {Case{"PierWorkers", 1, 2, 1, UpgradeType::PierWorkers_L1_D2_N1},
                          Case{"Boat", 2, 3, 1, UpgradeType::Boat_L2_D3_N1},
                          Case{"PierContainer", 1, 1, 2, UpgradeType::PierContainer_L1_D1_N2}})
        EXPECT_EQ(HarborBehavior::GetUpgradeByName(c.kind, c.level, c.dock, c.number), c.type) << c.kind;
    EXPECT_EQ(HarborBehavior::GetLockedByXPValueByName("Container", 2, 1, 2), Item::Container_L2_D1_N2);

    // Level and number are fixed at 1 for these cases, so only the kind and the dock vary.
    struct Bad {
        bool upgrade;
        const char* kind;
        int dock;
        std::string message;
    };
    // A dock number without a member and a kind in the wrong case both fail. The match is
    // case-sensitive, and the message quotes the full name that was looked up.
    for (const Bad& b : {Bad{true, "Boat", 4, "There is no such Upgrade: 'Boat_L1_D4_N1'"},
                         Bad{true, "boat", 1, "There is no such Upgrade: 'boat_L1_D1_N1'"},
                         Bad{false, "Dock", 4, "There is no such locked by xp item: 'Dock_L1_D4_N1'"},
                         Bad{false, "dock", 1, "There is no such locked by xp item: 'dock_L1_D1_N1'"}}) {
        try {
            if (b.upgrade) HarborBehavior::GetUpgradeByName(b.kind, 1, b.dock, 1);
            else HarborBehavior::GetLockedByXPValueByName(b.kind, 1, b.dock, 1);
            // Reached only when the lookup did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << b.message;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

TEST_F(PortDockSequence, APortWithoutHoverboardPointsAnswersTheOrigin) {
    // The origin is about 30.4 away from here, while the point added below at (25, 0, 5) is only 5
    // away and so beats it.
    player->GetTransform()->SetPosition({30, 0, 5});
    EXPECT_EQ(harbor->GetClosestHoverboardPoint(), Vector3::Zero());
    // A point anywhere nearer than the origin wins over the docks without points.
    GameObject* point = world.CreateGameObject("Board Point");
    point->GetTransform()->SetPosition({25, 0, 5});
    food->hoverboardRVPoints.emplace_back(point->GetTransform());
    EXPECT_EQ(harbor->GetClosestHoverboardPoint(), (Vector3{25, 0, 5}));
}

// The travel point shows once its tutorial is done or the level is reached, and its pad loads
// the next world once its lock is open.
TEST_F(PortDockSequence, TheTravelPointAppearsByTutorialOrLevel) {
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Travel");
    g->GetTransform()->SetPosition({60, 0, 0});
    auto* travel = g->AddComponent<LockedByXpIndicatorTravel>();
    GameObject* interaction = world.CreateGameObject("Interaction", g->GetTransform());
    interaction->GetTransform()->SetPosition({62, 0, 1});
    travel->interactionPointPosition = interaction;
    world.EndBatch();
    harbor->nextWorldTravelPoint = travel;
    harbor->worldUnlockXpItem = Item::Level2;
    // Either condition is enough to show the travel point: tutorial 3 finished, or level 4
    // reached. This test takes the tutorial route and leaves the level below 4 until the point is
    // shown.
    harbor->tutorialRequiredToShowTravelPoint = 3;
    harbor->levelRequiredToShowTravelPoint = 4;
    bool tutorialFinished = false;
    FakeTutorialProgress progress;
    // Captures by reference, so setting tutorialFinished later changes the answer without
    // installing a new fake.
    progress.finished = [&](int id) { return id == 3 && tutorialFinished; };
    test_support::Answering<ITutorialProgress> answeringProgress(progress);

    harbor->Init(1, levelData, levelSave);
    EXPECT_FALSE(g->ActiveSelf());
    // The travel point's own position (60, 0, 0) shifted by (1, 0, -3), not the interaction point.
    EXPECT_EQ(harbor->NextWorldTravelPointPosition(), (Vector3{61, 0, -3}));

    tutorialFinished = true;
    // The finished tutorial is not noticed by itself; the harbor looks at the conditions again
    // when this is called.
    harbor->ActivateNextWorldPoint(true);
    EXPECT_TRUE(g->ActiveSelf());
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Level2), travel);
    // The point is visible, but its world lock is still closed, so no pad is offered yet.
    EXPECT_FALSE(Zone()->GetGameObject()->ActiveSelf());

    // The world lock opens: the captain wakes, then the pad pops up at the sign.
    ExperienceController::SetLevelDev(5);
    Step(2.0f);
    EXPECT_TRUE(Zone()->IsArmed());
    // Docks 2 and 3 have not been entered, yet the shared pad must end up at the interaction point
    // (62, 0, 1) with the world icon.
    EXPECT_EQ(Zone()->GetTransform()->Position(), (Vector3{62, 0, 1}));
    EXPECT_EQ(Zone()->iconImage->Sprite(), "world_icon");
    // Full scale shows that the pop-up has finished within the 2 s.
    EXPECT_FLOAT_EQ(Zone()->GetTransform()->LocalScale().x, 1.0f);
}

// Takes the level route instead: no tutorial progress is provided here, and the point appears once
// level 2 is reached and the harbor is asked to check again.
TEST_F(PortDockSequence, TheTravelPointStaysHiddenBelowItsLevelWithItsTutorialUnfinished) {
    auto* travel = world.CreateGameObject("Travel")->AddComponent<LockedByXpIndicatorTravel>();
    harbor->nextWorldTravelPoint = travel;
    harbor->worldUnlockXpItem = Item::Level2;
    harbor->levelRequiredToShowTravelPoint = 2;
    harbor->Init(1, levelData, levelSave);
    EXPECT_FALSE(travel->GetGameObject()->ActiveSelf());
    ExperienceController::SetLevelDev(2);
    harbor->ActivateNextWorldPoint(false);
    EXPECT_TRUE(travel->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace port_test
