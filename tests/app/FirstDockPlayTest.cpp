#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyUIManager.h"
#include "game/economy/MoneyUIScaler.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/economy/StorageBehavior.h"
#include "game/hud/FloatingTextController.h"
#include "game/hud/ShipChoiceUI.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/hud/StarterPackPopupHandler.h"
#include "game/hud/UIUpgradesWindow.h"
#include "game/hud/UpgradeUIPanel.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/ShipBehavior.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesFloatingText.h"
#include "game/session/GameStateDigest.h"
#include "game/tutorials/FirstDockTutorial.h"
#include "game/tutorials/TutorialController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AnalyticsSaveData.h"
#include "tests/support/NewLevelPanel.h"
#include "tests/support/TestFolder.h"

// The first dock of the first world played the way a person plays it, on the authored data and
// with nothing but a thumb on the screen: the boat moors with a full hold, the player carries
// its fish into the container, picks the container's earnings up and spends them.
namespace {

namespace fs = std::filesystem;
using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::FloatingJoystick;
using namespace Brightwell::HarborFalcon;
using engine::Vector2;
using engine::Vector3;

constexpr int kSecond = 60;  // headless frames of 1/60 s

class FirstDockPlayTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = test_support::FreshTestFolder("FirstDockPlay"); }
    void TearDown() override {
        game_.reset();
        engine::ProcessState::ResetAll();
    }

    // A first start that replays the recorded first-dock play with the seed it was recorded with.
    void BootRecordedPlay() {
        game_.reset();
        engine::ProcessState::ResetAll();
        app::AppOptions o = Options(0, "data");
        o.seed.reset();
        o.replay = std::string(HF_SOURCE_DATA) + "/replays/FirstDock.replay";
        game_ = std::make_unique<app::GameApp>(o);
        ASSERT_TRUE(game_->Boot());
        ASSERT_TRUE(game_->ReplayLength().has_value());
    }

    app::AppOptions Options(std::uint32_t seed, const std::string& save) const {
        app::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = (root_ / save).string();
        o.assetsDir = HF_SOURCE_DATA;
        return o;
    }

    // Boots on the authored data (the save in the sub-folder `save`) and plays until the level is up
    // and the loading screen gone; the pointer input is recorded to `record` when given.
    void Start(std::uint32_t seed = 11, const std::string& save = "data", const fs::path& record = {}) {
        game_.reset();
        engine::ProcessState::ResetAll();
        // A new game starts guided; these plays skip the tutorials unless they ask for it.
        TutorialController::OverrideSkipTutorials(!guided);
        app::AppOptions o = Options(seed, save);
        if (!record.empty()) o.record = record.string();
        game_ = std::make_unique<app::GameApp>(o);
        ASSERT_TRUE(game_->Boot());
        game_->RunHeadless(kSecond * 30, [] { return LevelController::IsLevelLoaded(); });
        ASSERT_TRUE(LevelController::IsLevelLoaded());
        game_->RunHeadless(kSecond * 2);
        ASSERT_NE(PlayerBehavior::Instance(), nullptr);
        ASSERT_NE(FloatingJoystick::Instance(), nullptr);
        dock_ = dynamic_cast<ContainersPierBehavior*>(LevelController::Harbor()->GetPier(0));
        ASSERT_NE(dock_, nullptr) << "the first dock is a container dock";
    }

    void Frames(int n) {
        if (!everyFrame) {
            game_->RunHeadless(n);
            return;
        }
        for (int i = 0; i < n; ++i) {
            game_->RunHeadless(1);
            everyFrame();
        }
    }
    // Called after every frame while set: a test watching the whole of a walk.
    std::function<void()> everyFrame;
    // Plays frame by frame until `done` holds; false when `maxFrames` ran out first.
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static float GroundDistance(Vector3 a, Vector3 b) { return Vector2{a.x - b.x, a.z - b.z}.Magnitude(); }

    // A thumb goes down in the lower screen and leans towards each point in turn (the camera
    // looks along +z, so screen up is world +z), then lifts once the player stands on the last.
    // False when the player got stuck on the way.
    // `stop`, when given, ends the walk early (the thumb lifts) once it holds.
    bool WalkThrough(const std::vector<Vector3>& points, float reach = 0.35f, const std::function<bool()>& stop = {}) {
        const Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        bool arrived = true;
        for (size_t i = 0; i < points.size() && arrived; ++i) {
            const bool last = i + 1 == points.size();
            const float near = last ? reach : 0.8f;
            int frames = 0;
            for (; GroundDistance(points[i], PlayerBehavior::Position()) > near && frames < kSecond * 15; ++frames) {
                if (stop && stop()) {
                    engine::Input::InjectPointerUp(thumb);
                    Frames(1);
                    return true;
                }
                const Vector3 to = AroundObstacles(points[i]) - PlayerBehavior::Position();
                // Full lean while far, a gentle one on the last steps so the player does not overshoot.
                const float lean =
                    GroundDistance(points[i], PlayerBehavior::Position()) > 1.5f || !last ? 120.0f : 30.0f;
                engine::Input::InjectPointerMove(thumb + Vector2{to.x, to.z}.Normalized() * lean);
                Frames(1);
            }
            arrived = GroundDistance(points[i], PlayerBehavior::Position()) <= near;
        }
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        return arrived;
    }

    // Straight at the point, or, while something solid stands in the way, at the next corner of
    // the way round it.
    static Vector3 AroundObstacles(Vector3 target) {
        const Vector3 from = PlayerBehavior::Position();
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(from, target, engine::NavAreas::AllAreas, path)) return target;
        for (size_t i = 1; i + 1 < path.corners.size(); ++i)
            if (GroundDistance(path.corners[i], from) > 0.2f) return path.corners[i];
        return target;
    }

    // Where the dock's places are, read from the level as a player would see them.
    ShipBehavior* Ship() const {
        engine::GameObject* g = dock_->Ship();
        return g ? g->GetComponent<ShipBehavior>() : nullptr;
    }
    StorageBehavior* Hold() const {
        ShipBehavior* ship = Ship();
        return ship ? ship->Hold() : nullptr;
    }
    bool ShipMoored() const {
        ShipBehavior* ship = Ship();
        return ship && ship->IsAvailable() &&
               GroundDistance(ship->GetTransform()->Position(), dock_->ShipDockPosition()) < 0.01f;
    }
    // The hold's pick-up zone reaches over the deck's edge: the player stands on the deck inside it.
    Vector3 PickUpSpot() const {
        ShipBehavior* ship = Ship();
        const ResourcePileExtractorBehavior* zone =
            ship && ship->PileComplex() ? ship->PileComplex()->Extractor() : nullptr;
        const Vector3 at = zone ? zone->GetTransform()->Position() : Vector3{};
        return {std::min(at.x, 2.0f), 0, at.z};
    }
    // The container's drop-off, on its quay side.
    Vector3 DropOffSpot() const {
        const Vector3 at = dock_->FirstContainerExtractor()->GetTransform()->Position();
        return {at.x + 0.4f, 0, at.z};
    }
    static int Carried() {
        SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
        return stack ? stack->Count() : 0;
    }
    MoneyStackBehaviour* ContainerMoney() const {
        ContainerBehavior* c = dock_->FirstContainer();
        return c ? c->MoneyStack() : nullptr;
    }

    // From the pick-up zone to the quay, then along the quay.
    bool CarryLoadToContainer() { return WalkThrough({{0, 0, 3}, {0, 0, -1.5f}, DropOffSpot()}); }
    bool WalkToPickUp(const std::function<bool()>& stop = {}) {
        return WalkThrough({{0, 0, -1.5f}, {0, 0, 3}, PickUpSpot()}, 0.35f, stop);
    }

    // Fills the carried stack at the hold, unloads it into the container and stays until the
    // container stops taking; returns how many fish went in.
    int CarryOneLoad() {
        EXPECT_TRUE(WalkToPickUp()) << "the player never reached the hold's pick-up zone";
        // Standing still: the stack grows fish by fish until it is full or the hold is empty.
        Until([] { return Carried() > 0; }, kSecond * 5);
        for (int last = -1, seconds = 0; Carried() != last && seconds < 15; ++seconds) {
            last = Carried();
            Frames(kSecond);
        }
        const int carried = Carried();
        EXPECT_GT(carried, 0) << "nothing was picked up from the hold (" << (Hold() ? Hold()->Count() : -1)
                              << " fish aboard)";
        EXPECT_TRUE(CarryLoadToContainer()) << "the player never reached the container's drop-off";
        EXPECT_TRUE(Until([] { return Carried() == 0; }, kSecond * 10)) << Carried() << " fish stayed on the stack";
        return carried - Carried();
    }

    // The purse fills from the dock's money stack: the player walks round the zones on the quay
    // and stands on it until it is empty.
    void PickUpEarnings() {
        MoneyStackBehaviour* earnings = ContainerMoney();
        ASSERT_NE(earnings, nullptr) << "the container pays into no money stack";
        const Vector3 at = earnings->GetTransform()->Position();
        ASSERT_TRUE(WalkThrough({{-5.5f, 0, -8}, {at.x, 0, -8}, at})) << "the player never reached the money stack";
        EXPECT_TRUE(Until([&] { return earnings->Amount() == 0; }, kSecond * 5))
            << earnings->Amount() << " money stayed on the stack";
        Frames(kSecond);  // the last bills land in the purse
    }

    // Stands in the zone until its stage is bought; false when it is not.
    bool BuyStage(UpgradePurchaseZoneBehavior& zone) {
        const int level = zone.NextLevel();
        if (!WalkThrough({zone.GetTransform()->Position()})) return false;
        return Until([&] { return zone.NextLevel() > level; }, kSecond * 10);
    }

    WorkersManager* Crew() const {
        engine::GameObject* g = dock_->WorkersManager();
        return g ? g->GetComponent<WorkersManager>() : nullptr;
    }

    std::string State() const { return DescribeGameState(game_->World()); }

    // One short play: the first load carried, its earnings picked up, the workers stage bought.
    std::string PlayOpening(std::uint32_t seed, const std::string& save, const fs::path& record = {}) {
        Start(seed, save, record);
        if (HasFatalFailure()) return "the game did not boot";
        if (!PlayerBehavior::Storage()) return "the player has no carried stack";
        EXPECT_TRUE(Until([&] { return ShipMoored(); }, kSecond * 20));
        CarryOneLoad();
        PickUpEarnings();
        if (UpgradePurchaseZoneBehavior* workers = dock_->WorkersUpgradePoint()) BuyStage(*workers);
        Frames(kSecond * 5);
        return State();
    }

    // --- The guided start -----------------------------------------------------------------

    static FirstDockTutorial* Tutorial() {
        return dynamic_cast<FirstDockTutorial*>(TutorialController::GetTutorial(TutorialID::FirstDock));
    }
    // Plays on until the camera's shot is over and the thumb steers again.
    bool UntilTheCameraIsBack(int maxFrames = kSecond * 15) {
        return Until([] { return !Brightwell::TutorialCamera::IsActive(); }, maxFrames);
    }
    // Where the floating arrow stands over its target: ten units up.
    static void ExpectArrowOver(Vector3 target, const char* what) {
        FirstDockTutorial* tutorial = Tutorial();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(tutorial->ActiveArrow(), nullptr) << "no arrow over " << what;
        const Vector3 at = tutorial->ActiveArrow()->Position();
        EXPECT_LT(GroundDistance(at, target), 0.01f) << "the arrow is not over " << what;
        EXPECT_NEAR(at.y - target.y, FirstDockTutorial::ARROW_HEIGHT, 0.01f) << what;
    }
    static bool Offered(const UpgradePurchaseZoneBehavior* zone) {
        return zone && zone->GetGameObject()->ActiveInHierarchy() && zone->IsShowing();
    }
    // The starter pack the lesson opens after the player's upgrade is closed with a tap.
    void CloseStarterPack() {
        StarterPackPopupHandler* popup = StarterPackPopupHandler::Instance();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->closeButton.Get());
        TapButton(popup->closeButton.Get());
        EXPECT_FALSE(popup->IsOpen()) << "the starter pack stayed open";
    }
    void TapButton(engine::Button* button) {
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(centre);
        Frames(1);
        engine::Input::InjectPointerUp(centre);
        Frames(1);
    }

    std::unique_ptr<app::GameApp> game_;
    ContainersPierBehavior* dock_ = nullptr;
    fs::path root_;
    bool guided = false;
};

// The fish of one load paid into the container's money stack; the player walks over it: its bills
// burst, screen bills fly to the money counter, which bounces, a "+N" rises over the player, and
// the purse grows once, by exactly the stack's credit, half a second after the pick-up. At no
// frame is money both in the stack and in the purse.
TEST_F(FirstDockPlayTest, WalkingOverTheEarningsBurstsTheBillsToTheBouncingCounterAndCreditsThemOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Until([&] { return ShipMoored(); }, kSecond * 20));
    ASSERT_GT(CarryOneLoad(), 0);
    MoneyStackBehaviour* earnings = ContainerMoney();
    ASSERT_NE(earnings, nullptr);
    ASSERT_TRUE(Until([&] { return earnings->BillCount() > 0 && earnings->Amount() > 0; }, kSecond * 5));
    // The dock's hand stops work, so that only this load's money lies in the stack.
    ASSERT_NE(Crew(), nullptr);
    for (const auto& hand : Crew()->Workers())
        if (WorkerBehavior* w = hand.Get()) w->GetGameObject()->SetActive(false);
    Frames(kSecond);
    ASSERT_FLOAT_EQ(MoneyStackBehaviour::BoostIncomeMultiplier(), 1.0f) << "no skin boost in a new game";
    const int purse = CurrenciesController::Get(Currency::Type::Money);
    MoneyUIManager* screenBills = MoneyUIManager::Instance();
    ASSERT_NE(screenBills, nullptr) << "the game screen has no screen bills";
    Brightwell::CurrencyUI* counter = CurrenciesController::UIController()->GetCurrencyUI(Currency::Type::Money);
    ASSERT_NE(counter, nullptr);
    MoneyUIScaler* bounce = counter->GetGameObject()->GetComponent<MoneyUIScaler>();
    ASSERT_NE(bounce, nullptr) << "the money counter does not bounce";
    const int screenBillsBefore = screenBills->StartedCount();

    // Everything paid into the stack so far, and each pick-up with its frame.
    std::int64_t paidIn = earnings->Amount();
    int frame = 0, lastStack = earnings->Amount(), lastPurse = purse;
    std::vector<std::pair<int, int>> pickUps, credits;  // frame, amount
    int burstMost = 0;
    bool bounced = false, conserved = true;
    std::vector<std::string> texts;
    everyFrame = [&] {
        ++frame;
        const int stack = earnings->Amount();
        const int now = CurrenciesController::Get(Currency::Type::Money);
        if (stack == 0 && lastStack > 0) pickUps.emplace_back(frame, lastStack);
        else if (stack > lastStack) paidIn += stack - lastStack;
        if (now != lastPurse) credits.emplace_back(frame, now - lastPurse);
        // What was paid in is in the stack, on its way to the counter, or in the purse: never twice.
        if (stack + MoneyStackCredit::InFlight() + (now - purse) != paidIn) conserved = false;
        lastStack = stack;
        lastPurse = now;
        burstMost = std::max(burstMost, earnings->Explosion()->InFlight());
        if (bounce->bounce.BounceValue() > 0) bounced = true;
        if (FloatingTextController* floating = FloatingTextController::Instance())
            for (FloatingTextBaseBehaviour* t : floating->Shown("Money"))
                if (texts.empty() || texts.back() != t->Text()) texts.push_back(t->Text());
    };
    const Vector3 at = earnings->GetTransform()->Position();
    ASSERT_TRUE(WalkThrough({{-5.5f, 0, -8}, {at.x, 0, -8}, at}));
    Frames(kSecond);
    ASSERT_TRUE(WalkThrough({{at.x, 0, -8}}));  // off again
    Frames(kSecond * 2);
    everyFrame = nullptr;

    EXPECT_GT(burstMost, 0) << "no bill burst";
    EXPECT_GT(screenBills->StartedCount(), screenBillsBefore) << "no bill flew to the counter";
    EXPECT_TRUE(bounced) << "the counter did not bounce";
    EXPECT_TRUE(conserved) << "money was counted twice or lost between the stack and the purse";
    ASSERT_EQ(pickUps.size(), 1u) << "the stack was picked up once";
    ASSERT_EQ(credits.size(), 1u) << "the purse grew once";
    EXPECT_EQ(credits[0].second, pickUps[0].second);
    EXPECT_EQ(pickUps[0].second, paidIn);
    EXPECT_GE(credits[0].first - pickUps[0].first, kSecond / 2 - 1) << "credited half a second later";
    ASSERT_FALSE(texts.empty()) << "no floating text rose";
    EXPECT_EQ(texts.front(), fmt::format("+{}", pickUps.front().second));
    EXPECT_EQ(MoneyStackCredit::Pending(), 0);
}

TEST_F(FirstDockPlayTest, TheBoatMoorsAtTheFirstDockWithAFullHold) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Until([&] { return ShipMoored(); }, kSecond * 20)) << "no boat moored at the first dock";
    ASSERT_NE(Hold(), nullptr) << "the moored boat has no hold";
    EXPECT_GT(Hold()->Count(), 0) << "the boat came in empty";
    EXPECT_EQ(Hold()->Capacity(), 30) << "the small hull holds 30 fish";
    ASSERT_NE(dock_->FirstContainer(), nullptr) << "the first container stands at its park place";
    // Its crew's first hand unloads the boat without the player.
    EXPECT_TRUE(Until([&] { return Hold()->Count() < Hold()->Capacity(); }, kSecond * 20))
        << "nobody takes fish off the boat";
}

// The play's input is kept: tools/screenshots draws docs/first-dock.png from it, and the
// play benchmark runs it (both from data/replays/FirstDock.replay, which tools/record-play
// refreshes from this test; HF_RECORD_PLAY names where it goes, the build folder by default).
fs::path PlayRecording(const fs::path& fallback) {
    const char* to = std::getenv("HF_RECORD_PLAY");
    return to && *to ? fs::path(to) : fallback;
}

// A new game, guided: the lesson brings the boat in, points at each target in turn and moves on
// only when the player has done what it asks; the whole play is a thumb on the screen.
TEST_F(FirstDockPlayTest, ThePlayerRunsTheFirstDockAndTheSaveKeepsIt) {
    const fs::path recording = PlayRecording(root_ / "FirstDock.replay");
    guided = true;
    ASSERT_NO_FATAL_FAILURE(Start(11, "data", recording));
    ASSERT_NE(PlayerBehavior::Storage(), nullptr) << "the player has no carried stack in the game scene";
    FirstDockTutorial* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr) << "the first world has no first dock tutorial";
    ASSERT_TRUE(tutorial->IsActive());
    EXPECT_EQ(tutorial->Progress(), FirstDockTutorial::STAGE_FISH_DELIVERING);
    // Only the boat comes in: the zones, the container and the booth wait for their steps.
    UpgradePurchaseZoneBehavior* workers = dock_->WorkersUpgradePoint();
    UpgradePurchaseZoneBehavior* box = dock_->FirstContainerUpgradePoint();
    MultiUpgradePurchaseZoneBehavior* boat = dock_->ShipUpgradePoint();
    ASSERT_TRUE(workers && box && boat);
    EXPECT_FALSE(Offered(workers) || Offered(box) || Offered(boat)) << "a zone is on offer before its step";
    ASSERT_TRUE(Until([&] { return ShipMoored(); }, kSecond * 40)) << "no boat moored at the first dock";
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Ship()->GetTransform()->Position(), "the boat"));
    ASSERT_NE(tutorial->LineArrow(), nullptr) << "the guide line does not lead to the boat";
    // The moments tools/screenshots draws from the recording, printed when it is recorded.
    const std::int64_t guideFrame = game_->FramesRun();
    std::int64_t moneyFrame = 0, levelFrame = 0;

    // A full stack: the camera shows the container coming in, the arrow moves over its drop-off.
    ASSERT_NE(dock_->FirstContainer(), nullptr);
    // The thumb lifts when the stack is full: the camera takes over then.
    const auto full = [] { return PlayerBehavior::Storage()->IsFull(); };
    ASSERT_TRUE(WalkToPickUp(full)) << "the player never reached the hold's pick-up zone";
    ASSERT_TRUE(Until(full, kSecond * 20)) << "the stack never filled (" << Carried() << " carried)";
    ASSERT_TRUE(UntilTheCameraIsBack());
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(dock_->FirstContainerExtractor()->GetTransform()->Position(),
                                            "the container's drop-off"));
    EXPECT_TRUE(dock_->FirstContainerExtractor()->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(CarryLoadToContainer()) << "the player never reached the container's drop-off";
    ASSERT_TRUE(Until([] { return Carried() == 0; }, kSecond * 10)) << Carried() << " fish stayed on the stack";
    ASSERT_NE(ContainerMoney(), nullptr);
    EXPECT_GT(ContainerMoney()->Amount(), 0) << "the container paid nothing for the fish";
    EXPECT_EQ(tutorial->Progress(), FirstDockTutorial::STAGE_FISH_DELIVERING) << "the step ended before the money";

    // The earnings into the purse: the workers zone is offered next, nothing else.
    everyFrame = [&] {
        if (moneyFrame == 0 && ContainerMoney() && ContainerMoney()->Amount() == 0) moneyFrame = game_->FramesRun();
    };
    PickUpEarnings();
    everyFrame = nullptr;
    const int earned = CurrenciesController::Get(Currency::Type::Money);
    EXPECT_GT(earned, 0) << "nothing reached the purse";
    EXPECT_EQ(tutorial->Progress(), FirstDockTutorial::STAGE_WORKER_HIRING);
    EXPECT_TRUE(Offered(workers)) << "the workers zone is not offered";
    EXPECT_TRUE(workers->IsHighlightActive()) << "the workers zone does not show itself";
    EXPECT_FALSE(Offered(boat) || Offered(box));

    // The workers stage hires a second hand, who unloads the boat by himself: the container's
    // stack grows again while the player stands still in the zone.
    ASSERT_GE(earned, workers->AmountLeft()) << "the first load does not pay for the workers stage";
    const int crew = dock_->WorkersAmount();
    ASSERT_TRUE(BuyStage(*workers)) << "the workers stage was not bought";
    EXPECT_EQ(dock_->WorkersAmount(), crew + 1) << "nobody was hired";
    EXPECT_EQ(tutorial->Progress(), FirstDockTutorial::STAGE_SHIP_UPGRADING);
    EXPECT_TRUE(Offered(boat)) << "the boat zone is not offered after the hire";
    EXPECT_FALSE(Offered(workers) || Offered(box)) << "a zone of a later step is on offer";
    ASSERT_NE(Crew(), nullptr);
    // The new hand is the second of the roster; his stack only shrinks at a drop-off.
    ASSERT_GE(Crew()->Workers().size(), 2u);
    int carriedByHand = 0, deliveredByHand = 0, earnedByCrew = 0;
    for (int i = 0; i < kSecond * 40; ++i) {
        WorkerBehavior* hand = Crew()->Workers()[1].Get();
        const int was = hand && hand->Storage() ? hand->Storage()->Count() : 0;
        const int stackWas = ContainerMoney() ? ContainerMoney()->Amount() : 0;
        Frames(1);
        const int now = hand && hand->Storage() ? hand->Storage()->Count() : 0;
        carriedByHand = std::max(carriedByHand, now);
        if (now < was) deliveredByHand += was - now;
        if (ContainerMoney() && ContainerMoney()->Amount() > stackWas)
            earnedByCrew += ContainerMoney()->Amount() - stackWas;
    }
    EXPECT_GT(carriedByHand, 0) << "the hired hand never picked fish up";
    EXPECT_GT(deliveredByHand, 0) << "the hired hand never unloaded his fish";
    EXPECT_GT(earnedByCrew, 0) << "the crew delivered nothing while the player stood still";

    // What the crew earned pays for the boat's next stage: its part choice opens and the first
    // card's get button is tapped.
    for (int round = 0; round < 4 && CurrenciesController::Get(Currency::Type::Money) < boat->AmountLeft(); ++round) {
        PickUpEarnings();
        if (CurrenciesController::Get(Currency::Type::Money) < boat->AmountLeft()) Frames(kSecond * 20);
    }
    ASSERT_TRUE(boat->IsBuyingPointActivated()) << "the boat stage is not on offer";
    ASSERT_GE(CurrenciesController::Get(Currency::Type::Money), boat->AmountLeft());
    const int boatLevel = boat->NextLevel();
    const int xp = ExperienceController::ExperiencePoints();
    ASSERT_TRUE(WalkThrough({boat->GetTransform()->Position()}))
        << "at " << PlayerBehavior::Position().x << ", " << PlayerBehavior::Position().z << " camera "
        << Brightwell::TutorialCamera::IsActive() << " level due " << test_support::LevelIsDue() << " zone "
        << boat->GetTransform()->Position().x << ", " << boat->GetTransform()->Position().z << " money "
        << CurrenciesController::Get(Currency::Type::Money) << " of " << boat->AmountLeft() << " step "
        << tutorial->Progress() << " joystick " << FloatingJoystick::Instance()->GetGameObject()->ActiveInHierarchy()
        << " choosing " << boat->IsChoosing() << " offered " << Offered(boat) << " input "
        << PlayerBehavior::Instance()->IsInputActive();
    ASSERT_TRUE(Until([&] { return boat->IsChoosing(); }, kSecond * 10)) << "the boat stage was not paid";
    auto* page = dynamic_cast<ShipUpgradeUI*>(ShipUpgradeManager::UpgradeUI());
    ASSERT_NE(page, nullptr) << "there is no part choice page";
    ASSERT_TRUE(Until([&] { return page->IsPageDisplayed(); }, kSecond * 3)) << "the part choice page did not open";
    Frames(kSecond * 2);  // the cards come in one after the other
    ASSERT_FALSE(page->choicesUI.empty());
    ShipChoiceUI* card = page->choicesUI[0].Get();
    ASSERT_TRUE(card && card->getButton.Get());
    EXPECT_EQ(tutorial->Progress(), FirstDockTutorial::STAGE_SHIP_UPGRADING) << "the step ended before the part";
    TapButton(card->getButton.Get());
    const std::string buildingSound = Brightwell::AudioController::Sounds().buildingUpgrade;
    bool buildingSoundPlayed = false;
    ASSERT_TRUE(Until(
        [&] {
            for (const auto& source : Brightwell::AudioController::ActiveSounds())
                if (source && source->Clip() == buildingSound && source->IsPlaying()) buildingSoundPlayed = true;
            return boat->NextLevel() > boatLevel;
        },
        kSecond * 10))
        << "tapping the card chose nothing";
    Frames(kSecond * 3);
    EXPECT_FALSE(boat->IsChoosing());
    EXPECT_GT(ExperienceController::ExperiencePoints(), xp) << "the boat part brought no experience";
    // The part goes in with the building-upgrade sound.
    EXPECT_TRUE(buildingSoundPlayed) << "the boat part went in silently";
    EXPECT_EQ(tutorial->Progress(), FirstDockTutorial::STAGE_PLAYER_UPGRADE);

    // The level the play reached opens the new-level panel; it is claimed with a tap.
    if (test_support::LevelIsDue()) {
        EXPECT_TRUE(test_support::ClaimNewLevelPanel([this, &levelFrame](int n) {
            if (n == 60 && levelFrame == 0) levelFrame = game_->FramesRun();  // a second before the tap
            Frames(n);
        })) << "the new-level panel stayed open";
    }
    ASSERT_TRUE(UntilTheCameraIsBack(kSecond * 20));

    // The booth comes in, the arrow over its pad; standing there opens the window on the
    // lesson's row, whose buy button is tapped.
    UpgradeBoothBehavior* booth = dock_->UpgradeBooth();
    ASSERT_TRUE(booth && booth->Entrance());
    const Vector3 pad = booth->Entrance()->GetTransform()->Position();
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(pad, "the booth's pad"));
    EXPECT_TRUE(Offered(box)) << "the container zone stays withdrawn after the boat part";
    ASSERT_TRUE(WalkThrough({pad}));
    UIUpgradesWindow* window = UIUpgradesWindow::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Until([&] { return window->IsPageDisplayed(); }, kSecond * 3)) << "the booth's window did not open";
    EXPECT_EQ(tutorial->ActiveArrow(), nullptr) << "the arrow stays over the pad in the window";
    ASSERT_TRUE(Until([&] { return window->TutorPanel() != nullptr; }, kSecond))
        << "the window does not point at the lesson's upgrade";
    EXPECT_TRUE(window->IsTutor());
    UpgradeUIPanel* row = window->TutorPanel();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Upgrade()->UpgradeType(), tutorial->playerTutorUpgradeType);
    Frames(kSecond);
    ASSERT_TRUE(row->BuyButton());
    TapButton(row->BuyButton());
    ASSERT_TRUE(UntilTheCameraIsBack());
    // The starter pack opens three seconds after the upgrade; a level the upgrade reached opens its
    // panel: both are closed with a tap.
    bool starterPackShown = false;
    if (Until([] { return StarterPackPopupHandler::Instance()->IsOpen(); }, kSecond * 5)) {
        ASSERT_NO_FATAL_FAILURE(CloseStarterPack());
        starterPackShown = true;
    }
    if (test_support::LevelIsDue()) {
        ASSERT_TRUE(test_support::ClaimNewLevelPanel([this, &levelFrame](int n) {
            if (n == 60 && levelFrame == 0) levelFrame = game_->FramesRun();  // a second before the tap
            Frames(n);
        })) << "the panel stayed open";
    }
    EXPECT_TRUE(starterPackShown) << "the lesson did not open the starter pack";
    EXPECT_TRUE(tutorial->IsFinished()) << "level " << ExperienceController::CurrentLevel()
                                        << " and the upgrade did not finish the lesson";
    ASSERT_TRUE(UntilTheCameraIsBack());
    ASSERT_TRUE(WalkThrough({pad + Vector3{-3, 0, 0}}));  // off the pad

    // The bigger container comes next, with the container's upgrade note.
    for (int round = 0; round < 4 && CurrenciesController::Get(Currency::Type::Money) < box->AmountLeft(); ++round) {
        PickUpEarnings();
        if (CurrenciesController::Get(Currency::Type::Money) < box->AmountLeft()) Frames(kSecond * 20);
    }
    ASSERT_GE(CurrenciesController::Get(Currency::Type::Money), box->AmountLeft());
    std::vector<std::string> notes;
    everyFrame = [&] {
        if (FloatingTextController* floating = FloatingTextController::Instance())
            for (FloatingTextBaseBehaviour* t : floating->Shown("Upgrades"))
                if (std::find(notes.begin(), notes.end(), t->Text()) == notes.end()) notes.push_back(t->Text());
    };
    ASSERT_TRUE(BuyStage(*box)) << "the container stage was not bought";
    Frames(kSecond * 6);  // the new container is lowered in
    everyFrame = nullptr;
    ASSERT_NE(UpgradesFloatingText::Settings(), nullptr);
    EXPECT_NE(std::find(notes.begin(), notes.end(), UpgradesFloatingText::Settings()->containerUpgradeMessage),
              notes.end())
        << "no container upgrade note rose";
    if (test_support::LevelIsDue()) {
        EXPECT_TRUE(test_support::ClaimNewLevelPanel([this](int n) { Frames(n); }))
            << "the new-level panel stayed open";
    }
    Frames(kSecond * 3);  // the camera shows what the level opened

    // A restart brings back the purse, the stages, the level and the finished lesson, which
    // does not run again.
    const int money = CurrenciesController::Get(Currency::Type::Money);
    const int gotXp = ExperienceController::ExperiencePoints();
    const int xpLevel = ExperienceController::CurrentLevel();
    const int workersNext = workers->NextLevel(), boxNext = box->NextLevel(), boatNext = boat->NextLevel();
    ASSERT_TRUE(game_->Quit()) << "the play's input was not recorded";
    ASSERT_TRUE(fs::exists(recording));
    if (std::getenv("HF_RECORD_PLAY"))
        std::printf("recorded moments: guide arrow %lld, money picked up %lld, new-level panel claimed %lld\n",
                    static_cast<long long>(guideFrame), static_cast<long long>(moneyFrame),
                    static_cast<long long>(levelFrame));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(LevelController::LevelNumber(), 1);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), money);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), gotXp);
    EXPECT_EQ(ExperienceController::CurrentLevel(), xpLevel);
    // The level-up's one-off milestone is remembered, so it never goes out twice.
    ASSERT_GE(xpLevel, 2) << "the first dock's play reached no new level";
    EXPECT_TRUE(AnalyticsController::SaveData().isEarlyProggress01Sent);
    ASSERT_TRUE(dock_->WorkersUpgradePoint() && dock_->FirstContainerUpgradePoint() && dock_->ShipUpgradePoint());
    EXPECT_EQ(dock_->WorkersUpgradePoint()->NextLevel(), workersNext);
    EXPECT_EQ(dock_->FirstContainerUpgradePoint()->NextLevel(), boxNext);
    EXPECT_EQ(dock_->ShipUpgradePoint()->NextLevel(), boatNext);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Tutorial()->IsFinished());
    Frames(kSecond * 3);
    EXPECT_EQ(Tutorial()->ActiveArrow(), nullptr) << "the finished lesson shows an arrow again";
    EXPECT_FALSE(Brightwell::TutorialCamera::IsActive()) << "the finished lesson moves the camera again";
}

// A lesson left in the middle resumes at its saved step: inside the first step the boat comes in
// anew; after the money the camera shows the workers zone again and offers only it; after the
// hire the boat zone is offered at once, and buying it moves the lesson on.
TEST_F(FirstDockPlayTest, ARestartInTheMiddleOfTheLessonResumesAtItsSavedStep) {
    guided = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Until([&] { return ShipMoored(); }, kSecond * 40));
    ASSERT_TRUE(WalkToPickUp([] { return Carried() > 0; }));
    ASSERT_TRUE(Until([] { return Carried() > 0; }, kSecond * 5));
    ASSERT_TRUE(game_->Quit());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->Progress(), FirstDockTutorial::STAGE_FISH_DELIVERING);
    EXPECT_LT(GroundDistance(PlayerBehavior::Position(), Tutorial()->pierSpawnPoint->Position()), 0.5f)
        << "the player is not put at the lesson's spot";
    ASSERT_NE(Ship(), nullptr);
    EXPECT_FALSE(ShipMoored()) << "the boat did not come in anew";
    ASSERT_TRUE(Until([&] { return ShipMoored(); }, kSecond * 40));

    // The first step played through to the money, then a restart.
    ASSERT_TRUE(WalkToPickUp([] { return PlayerBehavior::Storage()->IsFull(); }));
    ASSERT_TRUE(Until([] { return PlayerBehavior::Storage()->IsFull(); }, kSecond * 20));
    ASSERT_TRUE(UntilTheCameraIsBack());
    ASSERT_TRUE(CarryLoadToContainer());
    ASSERT_TRUE(Until([] { return Carried() == 0; }, kSecond * 10));
    PickUpEarnings();
    ASSERT_EQ(Tutorial()->Progress(), FirstDockTutorial::STAGE_WORKER_HIRING);
    ASSERT_TRUE(game_->Quit());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->Progress(), FirstDockTutorial::STAGE_WORKER_HIRING);
    UpgradePurchaseZoneBehavior* workers = dock_->WorkersUpgradePoint();
    MultiUpgradePurchaseZoneBehavior* boat = dock_->ShipUpgradePoint();
    ASSERT_TRUE(workers && boat);
    ASSERT_FALSE(Brightwell::TutorialCamera::Requests().empty()) << "the camera does not show the workers zone";
    EXPECT_LT(GroundDistance(Brightwell::TutorialCamera::Requests().back().position,
                             workers->GetTransform()->Position()),
              0.01f);
    ASSERT_TRUE(UntilTheCameraIsBack());
    EXPECT_TRUE(Offered(workers));
    EXPECT_FALSE(Offered(boat) || Offered(dock_->FirstContainerUpgradePoint()));

    // Hired, then a restart: the boat zone is offered without a camera shot.
    ASSERT_TRUE(BuyStage(*workers));
    ASSERT_EQ(Tutorial()->Progress(), FirstDockTutorial::STAGE_SHIP_UPGRADING);
    ASSERT_TRUE(game_->Quit());
    ASSERT_NO_FATAL_FAILURE(Start());
    boat = dock_->ShipUpgradePoint();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(Tutorial()->Progress(), FirstDockTutorial::STAGE_SHIP_UPGRADING);
    EXPECT_TRUE(Offered(boat));
    EXPECT_FALSE(Offered(dock_->WorkersUpgradePoint()))
        << "workers, next " << dock_->WorkersUpgradePoint()->NextLevel();
    EXPECT_FALSE(Offered(dock_->FirstContainerUpgradePoint())) << "container";
    // Bought here, the boat's own purchase moves the lesson on.
    CurrenciesController::Add(Currency::Type::Money, boat->AmountLeft());
    ASSERT_TRUE(WalkThrough({boat->GetTransform()->Position()}));
    ASSERT_TRUE(Until([&] { return Tutorial()->Progress() == FirstDockTutorial::STAGE_PLAYER_UPGRADE; }, kSecond * 10))
        << "buying the boat stage after the restart did not move the lesson on";
}

TEST_F(FirstDockPlayTest, OneSeedAndOneInputPlayTheSame) {
    // A person's play, recorded.
    const fs::path recording = root_ / "opening.replay";
    const std::string played = PlayOpening(21, "a", recording);
    ASSERT_NE(played.find("money"), std::string::npos) << played;
    EXPECT_NE(played.find("zone 101 next 2"), std::string::npos) << "the opening did not buy the workers stage:\n"
                                                                 << played;
    const std::uint64_t checksum = GameStateChecksum(game_->World());
    ASSERT_TRUE(game_->Quit());

    // The recording played back from a first start, twice, with the seed it holds: each run
    // ends where the person's play ended.
    for (const char* save : {"b", "c"}) {
        game_.reset();
        engine::ProcessState::ResetAll();
        TutorialController::OverrideSkipTutorials(true);  // played unguided, as recorded
        app::AppOptions o = Options(0, save);
        o.seed.reset();
        o.replay = recording.string();
        game_ = std::make_unique<app::GameApp>(o);
        ASSERT_TRUE(game_->Boot());
        EXPECT_EQ(game_->Seed(), 21u) << "the replay did not take the recorded seed";
        ASSERT_TRUE(game_->ReplayLength().has_value());
        game_->RunHeadless(*game_->ReplayLength());
        EXPECT_EQ(GameStateChecksum(game_->World()), checksum) << "replay " << save << " ended elsewhere.\nplayed:\n"
                                                               << played << "replayed:\n"
                                                               << State();
        game_->Quit();
    }
}

// The recording the screenshot and the play benchmark replay still plays the first dock: when a
// change to the game makes it walk elsewhere, tools/record-play records it anew.
TEST_F(FirstDockPlayTest, TheRecordedPlayStillRunsTheFirstDock) {
    ASSERT_NO_FATAL_FAILURE(BootRecordedPlay());
    game_->RunHeadless(*game_->ReplayLength());
    ASSERT_TRUE(LevelController::IsLevelLoaded());
    dock_ = dynamic_cast<ContainersPierBehavior*>(LevelController::Harbor()->GetPier(0));
    ASSERT_NE(dock_, nullptr);
    const std::string stale = "; the recording is stale: run tools/record-play and tools/screenshots\n" + State();
    ASSERT_TRUE(dock_->WorkersUpgradePoint() && dock_->FirstContainerUpgradePoint() && dock_->ShipUpgradePoint());
    EXPECT_GT(dock_->WorkersUpgradePoint()->NextLevel(), 1) << "the workers stage was not bought" << stale;
    EXPECT_GT(dock_->FirstContainerUpgradePoint()->NextLevel(), 1) << "the container stage was not bought" << stale;
    EXPECT_GT(dock_->ShipUpgradePoint()->NextLevel(), 1) << "no boat part was chosen" << stale;
    EXPECT_TRUE(ExperienceController::CurrentLevel() > 1 || ExperienceController::ExperiencePoints() > 0)
        << "no experience was gained" << stale;
}

// The boat's emergency departure is the way out when its hold stands empty and nobody steps off
// the deck: at the first dock the hold is emptied from the quay, so that is how the boat leaves in
// the recorded play. It never comes sooner than ten seconds of empty hold at the dock.
TEST_F(FirstDockPlayTest, TheEmergencyDepartureWaitsForAnEmptyHoldAtTheDock) {
    ASSERT_NO_FATAL_FAILURE(BootRecordedPlay());
    engine::LogCapture log;
    size_t read = 0;
    int emptyFrames = 0, departures = 0;
    for (std::int64_t frame = 0; frame < *game_->ReplayLength(); ++frame) {
        Frames(1);
        ShipBehavior* ship = nullptr;
        if (LevelController::IsLevelLoaded())
            if (PierBehavior* dock = LevelController::Harbor()->GetPier(0); dock && dock->Ship())
                ship = dock->Ship()->GetComponent<ShipBehavior>();
        for (; read < log.Entries().size(); ++read) {
            if (log.Entries()[read].text != ShipBehavior::EMERGENCY_DEPARTURE_LOG) continue;
            ++departures;
            EXPECT_GE(emptyFrames, static_cast<int>(ShipBehavior::EMERGENCY_CONFIRM_DELAY * kSecond) - 1)
                << "an emergency departure at frame " << frame << " after " << emptyFrames << " frames of empty hold";
        }
        const bool emptyAtDock = ship && ship->IsAvailable() && ship->IsEmpty();
        emptyFrames = emptyAtDock ? emptyFrames + 1 : 0;
    }
    EXPECT_GT(departures, 0) << "the hold emptied from the quay never sent the boat off";
}

}  // namespace
