#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/hud/ShipChoiceUI.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallCase.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "tests/support/Footprints.h"
#include "tests/support/HeadlessGame.h"

// What a new player meets in the first minutes, played from a fresh data folder with nothing but
// a thumb on the screen. The purse is filled to each price on the way (the docks' earnings are
// played elsewhere), so each step is exactly the purchase in question.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector2;
using engine::Vector3;
using test_support::DistanceTo;
using test_support::Footprint;
using test_support::Inside;
using test_support::SolidParts;

constexpr int kSecond = 60;

class NewPlayerTest : public test_support::HeadlessGameTest {
protected:
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static ContainersPierBehavior* FirstDock() {
        return dynamic_cast<ContainersPierBehavior*>(LevelController::Harbor()->GetPier(0));
    }
    static Vector3 At(const engine::Component& c) { return c.GetTransform()->Position(); }

    // The price goes into the purse, the player walks in and stands still until the stage is
    // bought (a boat zone: until its part choice starts).
    void PayFor(UpgradePurchaseZoneBehavior& zone) {
        ASSERT_TRUE(zone.IsBuyingPointActivated()) << "the zone is not on offer";
        ASSERT_TRUE(ClaimLevelUps()) << "a level reached opened no new-level panel";
        ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 20)) << "the camera never came back";
        CurrenciesController::Add(Currency::Type::Money, zone.AmountLeft());
        const int level = zone.NextLevel();
        ASSERT_NO_FATAL_FAILURE(WalkTo(At(zone)));
        auto* boat = dynamic_cast<MultiUpgradePurchaseZoneBehavior*>(&zone);
        ASSERT_TRUE(Until([&] { return zone.NextLevel() > level || (boat && boat->IsChoosing()); }, kSecond * 10))
            << "standing in the zone bought nothing; " << zone.AmountLeft() << " of " << zone.cost << " left, "
            << CurrenciesController::Get(Currency::Type::Money) << " in the purse, purchases "
            << (PlayerBehavior::IsPurchasePaused() ? "paused" : "not paused");
    }

    // The part choice page's first card: its get button is tapped.
    void TakeFirstCard(MultiUpgradePurchaseZoneBehavior& boat) {
        auto* page = dynamic_cast<ShipUpgradeUI*>(ShipUpgradeManager::UpgradeUI());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Until([&] { return page->IsPageDisplayed(); }, kSecond * 5)) << "no part choice page";
        Frames(kSecond * 2);  // the cards come in one after the other
        ASSERT_FALSE(page->choicesUI.empty());
        ShipChoiceUI* card = page->choicesUI[0].Get();
        ASSERT_TRUE(card && card->getButton.Get());
        const engine::Rect r = card->getButton.Get()->GetComponent<engine::RectTransform>()->ScreenRect();
        const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(centre);
        Frames(1);
        engine::Input::InjectPointerUp(centre);
        ASSERT_TRUE(Until([&] { return !boat.IsChoosing(); }, kSecond * 10)) << "tapping the card chose nothing";
    }

    // Experience enough to open the second dock (as the first dock's purchases bring it), then
    // the player steps on the unlock zone that comes up, and the dock plays its opening.
    PierBehavior* OpenTheSecondDock() {
        HarborBehavior* harbor = LevelController::Harbor();
        PierBehavior* second = harbor->GetPier(1);
        EXPECT_NE(second, nullptr);
        if (!second) return nullptr;
        EXPECT_TRUE(GainExperienceToOpen(*second, 200));
        PierUnlockZone* unlock = harbor->pierUnlockZone.Get();
        EXPECT_TRUE(unlock && Until([&] { return unlock->IsArmed(); }, kSecond * 10)) << "no unlock zone came up";
        if (!unlock || !unlock->IsArmed()) return nullptr;
        // The camera shows what opened (the thumb steers nothing meanwhile) and comes back.
        Until([] { return !TutorialCamera::IsActive(); }, kSecond * 20);
        Frames(kSecond);
        WalkTo(At(*unlock));
        EXPECT_TRUE(Until([&] { return second->IsActive(); }, kSecond * 10)) << "the second dock did not open";
        Frames(kSecond * 4);  // its scenery, ship and crew come in
        return second->IsActive() ? second : nullptr;
    }

    // From `from` the thumb leans straight at the station's middle and holds it there for three
    // seconds: the player walks up to it and is stopped there, never standing inside it.
    void RunInto(const engine::GameObject& station, Vector3 from) {
        const std::vector<Footprint> parts = SolidParts(station);
        ASSERT_FALSE(parts.empty()) << station.Name() << " shows nothing solid";
        ASSERT_NO_FATAL_FAILURE(WalkTo(from));
        const Vector3 at = station.GetTransform()->Position();
        const Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        const Vector2 lean = Vector2{at.x - from.x, at.z - from.z}.Normalized() * 120.0f;
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        engine::Input::InjectPointerMove(thumb + lean);
        float closest = 1e9f;
        for (int frame = 0; frame < kSecond * 3; ++frame) {
            Frames(1);
            const Vector3 p = PlayerBehavior::Position();
            closest = std::min(closest, DistanceTo(parts, p));
            ASSERT_EQ(Inside(parts, p), nullptr) << "the player stands inside " << station.Name() << " at " << p.x
                                                 << ", " << p.z << " after " << frame + 1 << " frames";
        }
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        EXPECT_LT(closest, 1.0f) << "the player never came up to " << station.Name();
    }

    // The way a character with this agent takes from `from` to `to` never crosses the station.
    static void ExpectWayRound(const engine::GameObject& station, const engine::NavMeshAgent& agent, Vector3 from,
                               Vector3 to) {
        const std::vector<Footprint> parts = SolidParts(station);
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, agent.areaMask, path));
        ASSERT_EQ(path.status, engine::NavMeshPathStatus::Complete) << "no way past " << station.Name();
        for (size_t i = 1; i < path.corners.size(); ++i)
            for (float t = 0; t <= 1.0f; t += 0.02f) {
                const Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], t);
                ASSERT_EQ(Inside(parts, p), nullptr) << "the way from " << from.x << ", " << from.z << " crosses "
                                                     << station.Name() << " at " << p.x << ", " << p.z;
            }
        const Vector3 straight = to - from;
        EXPECT_GT(path.Length(), Vector2(straight.x, straight.z).Magnitude() + 0.5f) << "the way does not turn";
    }

    // The first dock's opening purchases: the workers stage, the bigger container, the boat's
    // first part; then the camera is back on the player.
    void BuyTheFirstDocksOpening() {
        ContainersPierBehavior* dock = FirstDock();
        ASSERT_NE(dock, nullptr);
        ASSERT_NO_FATAL_FAILURE(PayFor(*dock->WorkersUpgradePoint()));
        Frames(kSecond * 2);
        ASSERT_NO_FATAL_FAILURE(PayFor(*dock->FirstContainerUpgradePoint()));
        Frames(kSecond * 6);  // the new container is lowered in
        MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
        ASSERT_TRUE(Until([&] { return boat->IsBuyingPointActivated(); }, kSecond * 5)) << "no boat stage on offer";
        ASSERT_NO_FATAL_FAILURE(PayFor(*boat));
        ASSERT_NO_FATAL_FAILURE(TakeFirstCard(*boat));
        Frames(kSecond * 5);
        ASSERT_TRUE(ClaimLevelUps()) << "a level reached opened no new-level panel";
        ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 20)) << "the camera never came back";
    }
};

// A zone that comes up during the session sells as one offered at start-up does: the workers
// zone's next stage, offered after the boat's first part, takes the player's money.
TEST_F(NewPlayerTest, AZoneOfferedDuringTheSessionSells) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstDocksOpening());
    UpgradePurchaseZoneBehavior* workers = FirstDock()->WorkersUpgradePoint();
    ASSERT_TRUE(Until([&] { return workers->IsBuyingPointActivated(); }, kSecond * 10))
        << "the workers zone's next stage was not offered";
    const int level = workers->NextLevel();
    CurrenciesController::Add(Currency::Type::Money, workers->AmountLeft());

    // Onto the zone, off it well clear of it, back on, and three seconds of standing still.
    const Vector3 zone = At(*workers);
    ASSERT_NO_FATAL_FAILURE(WalkTo(zone));
    ASSERT_NO_FATAL_FAILURE(WalkTo(zone + Vector3{0, 0, -5}));
    ASSERT_NO_FATAL_FAILURE(WalkTo(zone));
    Frames(kSecond * 3);
    EXPECT_GT(workers->NextLevel(), level) << "the zone took " << workers->AmountSpent() << " of " << workers->cost
                                           << "; purchases paused: " << PlayerBehavior::IsPurchasePaused();
}

// Opened in the session, the second dock stands as it does when it is open at start-up: the
// barrier across its quay is gone.
TEST_F(NewPlayerTest, AnOpenedDockLosesItsClosedBarrier) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PierBehavior* second = LevelController::Harbor()->GetPier(1);
    ASSERT_TRUE(second && second->closedSign.Get());
    ASSERT_TRUE(second->closedSign->ActiveInHierarchy()) << "the closed dock shows no barrier";
    ASSERT_TRUE(OpenTheSecondDock());
    EXPECT_FALSE(second->closedSign->ActiveInHierarchy()) << "the opened dock keeps its barrier";
    // And so it stays after a restart.
    ASSERT_NO_FATAL_FAILURE(Start());
    second = LevelController::Harbor()->GetPier(1);
    ASSERT_TRUE(second->IsActive());
    EXPECT_FALSE(second->closedSign->ActiveInHierarchy());
}

// The unlock zone that opens the next dock plays its highlight: the effect it asks for exists.
TEST_F(NewPlayerTest, TheUnlockZoneHighlightExists) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::LogCapture log;
    ASSERT_TRUE(OpenTheSecondDock());
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level != engine::LogLevel::Error) continue;
        EXPECT_EQ(e.text.find("[Particles System]"), std::string::npos) << e.text;
    }
    // The zones' own highlight is the same effect.
    UpgradePurchaseZoneBehavior* zone = FirstDock()->WorkersUpgradePoint();
    ASSERT_TRUE(zone && zone->IsBuyingPointActivated());
    zone->PlayHightlightParticle();
    ASSERT_NE(zone->HighlightParticle(), nullptr);
    EXPECT_NE(zone->HighlightParticle()->ParticleSystem(), nullptr) << "the highlight has no effect to play";
}

// The second dock's boat zone grants the experience its badge shows for the hull that goes in
// by itself.
TEST_F(NewPlayerTest, TheBoatZoneGrantsTheExperienceItShows) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The second dock's stages follow the first dock's second workers stage.
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstDocksOpening());
    UpgradePurchaseZoneBehavior* workers = FirstDock()->WorkersUpgradePoint();
    ASSERT_TRUE(Until([&] { return workers->IsBuyingPointActivated(); }, kSecond * 10));
    ASSERT_NO_FATAL_FAILURE(PayFor(*workers));
    PierBehavior* second = OpenTheSecondDock();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Until([&] { return second->WorkersUpgradePoint()->IsBuyingPointActivated(); }, kSecond * 10))
        << "the second dock's workers stage was not offered";
    ASSERT_NO_FATAL_FAILURE(PayFor(*second->WorkersUpgradePoint()));
    MultiUpgradePurchaseZoneBehavior* boat = second->ShipUpgradePoint();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(Until([&] { return boat->IsBuyingPointActivated(); }, kSecond * 10)) << "no boat stage on offer";
    ASSERT_TRUE(boat->starsCanvas.Get() && boat->starsAmountText.Get());
    ASSERT_TRUE(boat->starsCanvas->ActiveInHierarchy()) << "the hull's zone shows no experience";
    const std::string shown = boat->starsAmountText->GetText();
    const int before = ExperienceController::ExperiencePoints();
    const int level = boat->NextLevel();
    // The hull goes in by itself once paid: the camera shows the boat and comes back.
    ASSERT_NO_FATAL_FAILURE(PayFor(*boat));
    ASSERT_TRUE(Until([&] { return boat->NextLevel() > level; }, kSecond * 10)) << "the hull was not installed";
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 20));
    Frames(kSecond * 3);  // the experience flies in
    EXPECT_EQ("+" + std::to_string(ExperienceController::ExperiencePoints() - before), shown);
}

// Nobody walks through a station: the player steered straight at the container or the booth
// stops at its side, and a worker's way past the container goes round it.
TEST_F(NewPlayerTest, ThePlayerStopsAtTheContainerAndTheBooth) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ContainersPierBehavior* dock = FirstDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->FirstContainer() && dock->UpgradeBooth());
    engine::GameObject& container = *dock->FirstContainer()->GetGameObject();
    engine::GameObject& booth = *dock->UpgradeBooth()->GetGameObject();
    const Vector3 c = At(*dock->FirstContainer()), b = At(*dock->UpgradeBooth());
    struct Approach {
        const char* what;
        engine::GameObject* station;
        Vector3 from;
    };
    for (const Approach& a : {Approach{"the container from its drop-off", &container, c + Vector3{6, 0, 0}},
                              Approach{"the container from the quay", &container, c + Vector3{0, 0, -3.5f}},
                              Approach{"the booth from behind", &booth, b + Vector3{0, 0, 5}}}) {
        SCOPED_TRACE(a.what);
        ASSERT_NO_FATAL_FAILURE(RunInto(*a.station, a.from));
    }

    // A dock worker's way from the drop-off side to the container's far end.
    const WorkerBehavior* worker = nullptr;
    World().FindAll([&](engine::GameObject* g) {
        if (auto* w = g->GetComponent<WorkerBehavior>(); w && !worker && w->agent.Get()) worker = w;
        return false;
    });
    ASSERT_NE(worker, nullptr) << "the dock has no worker";
    ExpectWayRound(container, *worker->agent.Get(), c + Vector3{4, 0, 0}, c + Vector3{-4, 0, 0});
}

// A station that comes in during the session stands as solid as one placed at the start: the
// bigger container bought in its zone, and the market's stall that comes with the second dock,
// which its customers walk round to reach their spots.
TEST_F(NewPlayerTest, StationsThatComeLaterStopThePlayerToo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ContainersPierBehavior* dock = FirstDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_NO_FATAL_FAILURE(PayFor(*dock->WorkersUpgradePoint()));
    Frames(kSecond * 2);
    const engine::GameObject* before = dock->FirstContainer() ? dock->FirstContainer()->GetGameObject() : nullptr;
    ASSERT_NO_FATAL_FAILURE(PayFor(*dock->FirstContainerUpgradePoint()));
    Frames(kSecond * 6);  // the new container is lowered in
    ContainerBehavior* bigger = dock->FirstContainer();
    ASSERT_TRUE(bigger && bigger->GetGameObject() != before) << "no new container came in";
    {
        SCOPED_TRACE("the bigger container");
        ASSERT_NO_FATAL_FAILURE(RunInto(*bigger->GetGameObject(), At(*bigger) + Vector3{6, 0, 0}));
    }

    auto* market = dynamic_cast<MarketPierBehavior*>(OpenTheSecondDock());
    ASSERT_NE(market, nullptr);
    MarketPlaceBehavior* place = market->MarketplaceBehavior();
    ASSERT_TRUE(place && !place->Stalls().empty() && place->Stalls()[0].Stall()) << "the market has no stall";
    StallBehavior* stall = place->Stalls()[0].Stall();
    {
        SCOPED_TRACE("the market's stall from its drop-off");
        ASSERT_NO_FATAL_FAILURE(RunInto(*stall->GetGameObject(), At(*stall) + Vector3{0, 0, -3.5f}));
    }

    // The customers come in from behind the stall and wait in front of it.
    const MarketCustomerBehavior* customer = nullptr;
    Until(
        [&] {
            World().FindAll([&](engine::GameObject* g) {
                if (auto* m = g->GetComponent<MarketCustomerBehavior>(); m && !customer && m->agent.Get()) customer = m;
                return false;
            });
            return customer != nullptr;
        },
        kSecond * 10);
    ASSERT_NE(customer, nullptr) << "no customer came to the market";
    ASSERT_TRUE(place->Spawner() && stall->MarketCustomerExtractor());
    const Vector3 entry{At(*stall).x, 0, At(*place->Spawner()).z};
    ExpectWayRound(*stall->GetGameObject(), *customer->agent.Get(), entry, At(*stall->MarketCustomerExtractor()));
}

}  // namespace
