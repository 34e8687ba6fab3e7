/*
 * Exercises the tutorial registry through the dock's port and through its static calls, checking
 * that start, skip, finish and lookup agree with the saved progress. The fixture builds the world,
 * a fresh save and a pier; a test then adds tutorials, with or without a controller, and starts
 * them or looks them up. Registry, save, tween and pier state is static, so the fixture resets it
 * before and after each test. A restart is imitated by writing the save, reading it back and
 * replacing the tutorial components.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "framework/core/Collaborator.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/port/IDockTutorials.h"
#include "game/port/ITutorialProgress.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/tutorials/ITutorial.h"
#include "game/progression/TutorialBaseSave.h"
#include "game/tutorials/TutorialBehavior.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialRegistration.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

// A tutorial that only records what the registry and the dock do with it.
class StepTutorial final : public TutorialBehavior, public IPierTutorial {
public:
    // Holds the step given to each start, in call order; empty means this component was never
    // started.
    std::vector<int> startedAt;
    int binds = 0;
    // Stays 0 when a tutorial becomes finished without having run, which is how the skip test
    // tells the two apart.
    int tidied = 0;
    PierBehavior* pier = nullptr;

    void Initialise() override {
        // The flag has to be read before the base call, which sets it; read afterwards, a first
        // initialisation would not be counted.
        if (!IsInitialised()) ++binds;
        TutorialBehavior::Initialise();
    }
    // The pointer stays null until the dock links this tutorial, so a null pier proves that a
    // start was turned down before linking.
    void LinkPier(PierBehavior& p) override { pier = &p; }

protected:
    void OnTutorialStarted(int step) override { startedAt.push_back(step); }
    void OnTutorialFinished() override { ++tidied; }
};

// The destructor body runs before the members are destroyed, so the static state is reset while
// the world and its components still exist.
class TutorialControllerTest : public ::testing::Test {
protected:
    TutorialControllerTest() {
        dir = test_support::FreshTestFolder("tutorials");
        // The data folder is set before the save is initialised, so the save works inside the
        // test's own folder.
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterTutorialTypes();
        Tween::ResetState();
        TutorialController::ResetState();
        PierBehavior::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(32, 8, 8, false);
        SaveController::Reset();
        // The second argument chooses the start: true gives a fresh save, false (in Restart) reads
        // back the one on disk.
        SaveController::Initialise(0, true);
        pier = world.CreateGameObject("Dock")->AddComponent<MarketPierBehavior>();
    }
    ~TutorialControllerTest() override {
        TutorialController::ResetState();
        PierBehavior::ResetState();
        SaveController::Reset();
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // The switch is set before Initialise, so the authored value is already in place when the
    // controller first runs.
    TutorialController* Controller(bool skip) {
        auto* c = world.CreateGameObject("TutorialController")->AddComponent<TutorialController>();
        c->skipTutorials = skip;
        c->Initialise();
        return c;
    }
    // Adding the component is enough to register it. The id is set only afterwards, so a lookup
    // has to read the id from the tutorial when it searches.
    StepTutorial* Tutorial(TutorialID id) {
        auto* t = world.CreateGameObject("Tutorial")->AddComponent<StepTutorial>();
        t->tutorialId = id;
        return t;
    }
    // The game closes and starts again: the save is written and read back, and the level's
    // tutorial components come anew.
    void Restart(std::vector<StepTutorial*>& tutorials) {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(SaveController::ForceSave());
        SaveController::Reset();
        SaveController::Initialise(0, false);
        // The loop variable is a reference to the pointer, so the caller's vector ends up with the
        // new components. The id is read first because the old component is gone after
        // DestroyImmediate. The controller object is not replaced.
        for (StepTutorial*& t : tutorials) {
            const TutorialID id = t->tutorialId;
            world.DestroyImmediate(t->GetGameObject());
            t = Tutorial(id);
        }
    }
    // True means that somebody answers the port, not that the tutorial ran: a finished tutorial
    // also gives true here. Callers check startedAt for the real outcome.
    bool DockStarts(TutorialID id) {
        IDockTutorials* start = Collaborator<IDockTutorials>::Find();
        if (!start) return false;
        start->StartTutorial(*pier, static_cast<std::int32_t>(id));
        return true;
    }

    engine::World world;
    fs::path dir;
    MarketPierBehavior* pier = nullptr;
};

}  // namespace

TEST_F(TutorialControllerTest, ATutorialResumesAtItsSavedStepAndNeverRunsAgainOnceFinished) {
    Controller(false);
    std::vector<StepTutorial*> t = {Tutorial(TutorialID::SecondDock)};

    // A fresh save: nothing started, nothing finished, step 0; the dock links and starts it.
    ASSERT_TRUE(DockStarts(TutorialID::SecondDock));
    EXPECT_EQ(t[0]->pier, pier);
    EXPECT_EQ(t[0]->startedAt, (std::vector<int>{0}));
    EXPECT_TRUE(t[0]->IsActive());
    t[0]->SetProgress(2);

    Restart(t);
    // The new component is not bound by the restart itself; the start that follows has to do it
    // and fetch the saved step.
    EXPECT_FALSE(t[0]->IsInitialised());
    ASSERT_TRUE(DockStarts(TutorialID::SecondDock));
    // A single 2 rather than 0 and 2, because the component is new and its list began empty.
    EXPECT_EQ(t[0]->startedAt, (std::vector<int>{2}));
    EXPECT_TRUE(t[0]->IsActive());
    EXPECT_EQ(t[0]->Progress(), 2);
    // The record is kept under a prefix joined to the tutorial's name.
    const auto record = SaveController::GetSaveObject<TutorialBaseSave>("TUTORIAL:SecondDock");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record.get(), t[0]->SaveData()) << "the tutorial changes the record the save writes";
    t[0]->FinishTutorial();
    EXPECT_EQ(t[0]->tidied, 1);

    Restart(t);
    ASSERT_TRUE(DockStarts(TutorialID::SecondDock));
    EXPECT_TRUE(t[0]->IsFinished());
    EXPECT_TRUE(t[0]->startedAt.empty());
    EXPECT_EQ(t[0]->pier, nullptr);
    // The static call reports the refusal that the port's start cannot return.
    EXPECT_FALSE(TutorialController::StartPierTutorial(*pier, TutorialID::SecondDock));
}

TEST_F(TutorialControllerTest, SkippedTutorialsAreFinishedWhenLookedUpAndStayFinished) {
    TutorialController* controller = Controller(true);
    std::vector<StepTutorial*> t = {Tutorial(TutorialID::FirstDock), Tutorial(TutorialID::Hoverboard)};

    // One tutorial is finished by a start and the other by a plain lookup, so both ways in must
    // apply the switch.
    ASSERT_TRUE(DockStarts(TutorialID::FirstDock));
    EXPECT_TRUE(t[0]->IsFinished());
    EXPECT_TRUE(t[0]->startedAt.empty());
    ITutorial* hoverboard = TutorialController::GetTutorial(TutorialID::Hoverboard);
    ASSERT_EQ(hoverboard, t[1]);
    EXPECT_TRUE(hoverboard->IsFinished());
    EXPECT_FALSE(hoverboard->IsActive());

    // The switch is cleared for the next run: what it finished stays finished.
    Restart(t);
    // The controller outlived the restart and still has the switch on. Clearing it before the
    // first lookup means a finished answer can come only from the save.
    controller->skipTutorials = false;
    ASSERT_TRUE(DockStarts(TutorialID::FirstDock));
    EXPECT_TRUE(t[0]->startedAt.empty());
    EXPECT_TRUE(TutorialController::GetTutorial(TutorialID::Hoverboard)->IsFinished());
    // These are the components made by the restart, so the sum covers the time after it.
    EXPECT_EQ(t[0]->tidied + t[1]->tidied, 0) << "none of them was running";
}

// No controller is created here: registration and lookup work through the static calls alone.
TEST_F(TutorialControllerTest, TheLookupTakesTheFirstEnabledTutorialAndBindsItOnce) {
    StepTutorial* first = Tutorial(TutorialID::SecondDock);
    StepTutorial* second = Tutorial(TutorialID::SecondDock);
    TutorialController::RegisterTutorial(second);  // already there: not added again
    EXPECT_EQ(TutorialController::RegisteredTutorials(), (std::vector<ITutorial*>{first, second}));

    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::SecondDock), first);
    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::SecondDock), first);
    // Two lookups but one bind, and the second tutorial is left unbound because the search stops
    // at the first match.
    EXPECT_EQ(first->binds, 1);
    EXPECT_EQ(second->binds, 0);
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(first->Progress(), 0);

    // Disabled or gone tutorials are not found; the error names the missing member.
    struct Case {
        const char* name;
        TutorialID id;
        const char* error;
    };
    // Two ways of being disabled are covered: the first tutorial by its own component, the second
    // by its game object.
    first->SetEnabled(false);
    second->GetGameObject()->SetActive(false);
    StepTutorial* gone = Tutorial(TutorialID::Coincan);
    world.DestroyImmediate(gone->GetGameObject());
    for (const Case& c :
         {Case{"disabled", TutorialID::SecondDock, "[Tutorial]: Tutorial with type SecondDock is missing!"},
          Case{"destroyed", TutorialID::Coincan, "[Tutorial]: Tutorial with type Coincan is missing!"},
          Case{"never made", TutorialID::Fishing, "[Tutorial]: Tutorial with type Fishing is missing!"}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own capture, so a message logged for one case cannot satisfy the next.
        engine::LogCapture log;
        EXPECT_EQ(TutorialController::GetTutorial(c.id), nullptr);
        EXPECT_TRUE(log.Contains(c.error));
    }
    // Disabled tutorials leave the list rather than being passed over in it, which is why enabling
    // them again decides a new order.
    EXPECT_TRUE(TutorialController::RegisteredTutorials().empty());

    // Enabled again in the other order: the earlier registration wins.
    second->GetGameObject()->SetActive(true);
    first->SetEnabled(true);
    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::SecondDock), second);
}

// The port asks whether a tutorial is finished (the travel point, the food place's chef bar);
// a start's override of the skip switch wins over the authored one, both ways.
TEST_F(TutorialControllerTest, TheRegistryAnswersProgressAndAStartsOverrideBeatsTheAuthoredSwitch) {
    // An empty override leaves the decision to the authored switch. With authored true and
    // override false, the tutorial is not skipped and the start returns true.
    struct Case {
        bool authored;
        std::optional<bool> override;
        bool skipped;
    };
    for (const Case& c : {Case{true, std::nullopt, true}, Case{true, false, false}, Case{false, true, true},
                          Case{false, std::nullopt, false}}) {
        SCOPED_TRACE(testing::Message() << "authored " << c.authored << ", override "
                                        << (c.override ? (*c.override ? "skip" : "guide") : "none"));
        TutorialController::ResetState();
        // The override is set after the reset and before the controller exists, so it also has to
        // survive the controller's own initialisation.
        TutorialController::OverrideSkipTutorials(c.override);
        Controller(c.authored);
        StepTutorial* t = Tutorial(TutorialID::ThirdDock);
        ITutorialProgress* progress = Collaborator<ITutorialProgress>::Find();
        ASSERT_NE(progress, nullptr) << "nobody answers the port's question";
        // The port takes the id as a plain integer. The question alone must already show a skipped
        // tutorial as finished, since nothing has started it yet.
        EXPECT_EQ(progress->IsTutorialFinished(static_cast<std::int32_t>(TutorialID::ThirdDock)), c.skipped);
        EXPECT_EQ(TutorialController::StartPierTutorial(*pier, TutorialID::ThirdDock), !c.skipped);
        EXPECT_FALSE(progress->IsTutorialFinished(static_cast<std::int32_t>(TutorialID::Fishing)))
            << "a tutorial nobody has is not finished";
        // In the skipped rounds this finishes a tutorial that is already finished; the answer must
        // be the same in both kinds of round.
        t->FinishTutorial();
        EXPECT_TRUE(progress->IsTutorialFinished(static_cast<std::int32_t>(TutorialID::ThirdDock)));
        world.DestroyImmediate(t->GetGameObject());
        // A fresh save for the next case.
        SaveController::Reset();
        SaveController::Initialise(0, true);
    }
}
