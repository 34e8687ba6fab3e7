#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/AndroidHost.h"
#include "engine/core/Log.h"
#include "kits/android/AndroidKitStandIn.h"
#include "tests/game/port/ShipTestSupport.h"

namespace ship_test {
namespace {

using engine::LogCapture;
using kits::AnswerOutcome;
using kits::AnswerScript;

constexpr const char* kFirstDockBoat = "upgrades/world1/Boat_L1_D1_N1.json";
constexpr const char* kSecondDockBoat = "upgrades/world1/Boat_L1_D2_N1.json";
constexpr const char* kShipVideoPosition = "add_energy_mfzs";  // the kit's position for "rewarded_ship"

// The advert kit's stand-in as the Android host, so that videos are answered as on a phone.
class ShipPartChoiceTest : public ShipTest {
protected:
    void SetUp() override {
        kit = std::make_shared<kits::AndroidKitStandIn>();
        engine::AndroidHost::Install(kit);
    }

    ShipChoiceUI* Card(size_t i) const { return page->choicesUI[i].Get(); }
    std::string TrialPart() const { return NameOf(Hull()->TempPart()); }
    // The moored ship, then the boat zone paid in full.
    void PayForNextBoatStage() {
        ASSERT_TRUE(StepUntil([this] { return Ship()->IsAvailable(); }, 2));
        zone->Spend(zone->AmountLeft());
        ASSERT_TRUE(zone->IsBought());
    }

    std::shared_ptr<kits::AndroidKitStandIn> kit;
};

// The page opens with the first card selected and its part on the ship; tapping the third card
// shows its part instead; a video that brings no reward changes nothing, one that does takes the
// option: installed in the slot, hold grown and refilled, experience granted, choice recorded.
TEST_F(ShipPartChoiceTest, ThreeCardsAreTriedOnTheShipAndAVideoBuysOnlyWhenRewarded) {
    Start(kFirstDockBoat, 1);
    kit->ScriptAdvert(kShipVideoPosition, false);
    PayForNextBoatStage();
    ShipBehavior* ship = Ship();
    const Vector3 slot = Hull()->upgradePoints[0]->CameraTargetPosition()->Position();

    EXPECT_TRUE(ShipUpgradeManager::IsChoiceRunning());
    EXPECT_TRUE(page->IsPageDisplayed());
    ASSERT_FALSE(TutorialCamera::Requests().empty());
    EXPECT_EQ(TutorialCamera::Requests().back().position, slot);
    EXPECT_LT(TutorialCamera::Requests().back().freezeTime, 0);  // held until the choice is made
    EXPECT_FALSE(ship->IsAvailable());
    EXPECT_FALSE(ship->CanDepart());
    EXPECT_TRUE(ship->PileComplex()->Extractor()->IsAvailable()) << "unloading goes on meanwhile";

    Step(0.5f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Card(i)->GetGameObject()->ActiveSelf()) << i;
        EXPECT_EQ(Card(i)->IsSelected(), i == 0) << i;
        EXPECT_FALSE(Card(i)->adButton->ActiveSelf()) << "no video ready";
    }
    EXPECT_EQ(Card(0)->fishText->GetText(), "+10");
    EXPECT_EQ(Card(0)->starsText->GetText(), "+2");
    EXPECT_EQ(TrialPart(), "Nets");

    Card(2)->InfoButton();
    EXPECT_EQ(TrialPart(), "Cabin");
    EXPECT_FALSE(Card(0)->IsSelected());
    EXPECT_TRUE(Card(2)->IsSelected());
    EXPECT_TRUE(Hull()->Parts().empty());

    // Not ready: the facade reports nothing and the page stays.
    Card(2)->GetButtonRV();
    Step(0.2f);
    EXPECT_TRUE(ShipUpgradeManager::IsChoiceRunning());
    EXPECT_EQ(boat->UpgradeLevel(), 1);
    // Ready, but the video is not watched to the end.
    kit->ScriptAdvert(kShipVideoPosition, true, AnswerScript::LaterWith(3, AnswerOutcome::Failure));
    Card(2)->GetButtonRV();
    Step(0.2f);
    EXPECT_TRUE(ShipUpgradeManager::IsChoiceRunning());
    EXPECT_TRUE(page->IsPageDisplayed());
    EXPECT_TRUE(experience.empty());

    kit->ScriptAdvert(kShipVideoPosition, true, AnswerScript::LaterWith(3, AnswerOutcome::Success));
    Card(2)->GetButtonRV();
    ASSERT_TRUE(StepUntil([] { return !ShipUpgradeManager::IsChoiceRunning(); }, 1));
    EXPECT_EQ(boat->UpgradeLevel(), 2);
    EXPECT_EQ(boat->GetChoice(1), 2);
    EXPECT_FALSE(zone->IsBought());
    ASSERT_EQ(Hull()->Parts().size(), 1u);
    EXPECT_EQ(NameOf(Hull()->Parts()[0].Get()), "Cabin");
    EXPECT_EQ(Hull()->TempPart(), nullptr);
    EXPECT_EQ(Hold()->Capacity(), 36);
    EXPECT_EQ(experience, std::vector<std::int32_t>{2});
    EXPECT_TRUE(ship->IsAvailable());
    EXPECT_TRUE(ship->CanDepart());
    Step(1.0f);
    EXPECT_EQ(Hold()->Count(), 36);
    EXPECT_FALSE(page->IsPageDisplayed());
    EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
}

// A tap on a card while the cards still come in is kept (the first option is not forced back
// over it); once a card is taken, the cards on their way out take no taps.
TEST_F(ShipPartChoiceTest, TapsWhileTheCardsComeAndGoKeepThePlayersChoice) {
    Start(kFirstDockBoat, 1);
    PayForNextBoatStage();
    Step(0.25f);  // the third card is in; the first option is not on the ship yet
    Card(2)->InfoButton();
    Step(0.5f);
    EXPECT_EQ(TrialPart(), "Cabin");
    EXPECT_TRUE(Card(2)->IsSelected());
    EXPECT_FALSE(Card(0)->IsSelected());

    Card(2)->GetButton();
    Card(1)->InfoButton();  // still sliding out
    Card(1)->GetButton();
    EXPECT_FALSE(Card(1)->IsSelected());
    ASSERT_TRUE(StepUntil([] { return !ShipUpgradeManager::IsChoiceRunning(); }, 1));
    Step(1.0f);
    EXPECT_EQ(boat->UpgradeLevel(), 2);
    EXPECT_EQ(boat->GetChoice(1), 2);
    ASSERT_EQ(Hull()->Parts().size(), 1u);
    EXPECT_EQ(NameOf(Hull()->Parts()[0].Get()), "Cabin");
}

// A chosen stage whose options the page cannot show would hold the player with nothing to tap,
// and again at every start: it goes in by itself with its first option instead.
TEST_F(ShipPartChoiceTest, AStageThePageCannotOfferGoesInByItself) {
    Start(kFirstDockBoat, 1);
    page->choicesUI.clear();
    LogCapture log;
    PayForNextBoatStage();
    EXPECT_TRUE(
        log.Contains("[Ship Upgrade]: The part choice page has no card for this stage; the first option goes in"));
    EXPECT_FALSE(page->IsPageDisplayed());
    EXPECT_FLOAT_EQ(TutorialCamera::Requests().back().freezeTime, ShipUpgradeManager::AUTOMATIC_FOCUS_TIME);
    ASSERT_TRUE(StepUntil([] { return !ShipUpgradeManager::IsChoiceRunning(); }, 1));
    EXPECT_EQ(boat->UpgradeLevel(), 2);
    EXPECT_EQ(boat->GetChoice(1), 0);
    EXPECT_FALSE(zone->IsBought());
}

// An automatic stage shows the slot for 1.5 s and puts the first option in by itself: here the
// second dock's first hull, whose hold the dock then serves from.
TEST_F(ShipPartChoiceTest, AnAutomaticStageInstallsTheFirstOptionWithoutThePage) {
    Start(kSecondDockBoat, 2);
    boat->upgrades[0].xpAmountNew = 3;
    ShipBehavior* ship = Ship();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(Hull(), nullptr);
    EXPECT_EQ(dock->PileExtractor(), nullptr);

    zone->Spend(zone->AmountLeft());
    ASSERT_TRUE(ShipUpgradeManager::IsChoiceRunning());
    // The ship grows in at its mooring; the camera looks at its hull-less target there.
    EXPECT_EQ(TutorialCamera::Requests().back().position, (dock->ShipDockPosition() + Vector3{0, 2.5f, 0}));
    EXPECT_FLOAT_EQ(TutorialCamera::Requests().back().freezeTime, ShipUpgradeManager::AUTOMATIC_FOCUS_TIME);
    EXPECT_FALSE(page->IsPageDisplayed());

    ASSERT_TRUE(StepUntil([] { return !ShipUpgradeManager::IsChoiceRunning(); }, 1));
    ASSERT_NE(Hull(), nullptr);
    EXPECT_EQ(NameOf(Hull()), "Hull Medium");
    EXPECT_EQ(dock->PileExtractor(), ship->PileComplex()->Extractor());
    EXPECT_EQ(boat->UpgradeLevel(), 1);
    EXPECT_EQ(boat->GetChoice(0), 0);
    EXPECT_EQ(experience, std::vector<std::int32_t>{3});
    ASSERT_TRUE(StepUntil([this] { return Hold()->Count() == 45; }, 1));
    EXPECT_TRUE(ship->IsAvailable());
}

// Bought while the ship is out at sea: it shows up at its mooring at once, is held there until
// the choice is made, and a hull option is tried over the installed hull, which comes back when
// a part is tried, and replaces it (parts and hold) when taken.
TEST_F(ShipPartChoiceTest, ABoatBoughtWhileTheShipIsAwayBringsItBackAndAHullOptionReplacesTheHull) {
    Start(kFirstDockBoat, 1);
    ShipPartData medium;
    medium.preview = "ship_hull_medium";
    medium.isShip = true;
    medium.fishesCount = 45;
    medium.fishingTime = 7;
    medium.expAmount = 2;
    medium.prefub = engine::TemplateRef::Load("templates/ships/Hull_Medium.json");
    boat->upgrades[1].choiceData[1] = medium;
    ShipBehavior* ship = Ship();
    ASSERT_TRUE(StepUntil([ship] { return ship->IsAvailable(); }, 2));
    engine::Collider* player = Visitor("Player");
    EmptyHold();
    Hull()->OnTriggerEnter(player);
    Hull()->OnTriggerExit(player);
    Step(1.0f);
    ASSERT_GT(ship->GetTransform()->Position().x, 1.0f);
    int arrivals = 0;
    ship->OnArrived.Add([&arrivals] { ++arrivals; });

    zone->Spend(zone->AmountLeft());
    EXPECT_EQ(ship->GetTransform()->Position(), dock->ShipDockPosition());
    EXPECT_LT(ship->GetTransform()->LocalScale().x, 1.0f);
    ASSERT_TRUE(StepUntil([&arrivals] { return arrivals == 1; }, 1.5f));
    EXPECT_EQ(ship->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_FALSE(ship->CanDepart());
    Hull()->OnTriggerEnter(player);
    Hull()->OnTriggerExit(player);
    Step(0.5f);
    EXPECT_TRUE(ship->Hold()->IsEmpty());
    EXPECT_EQ(ship->GetTransform()->Position(), dock->ShipDockPosition()) << "held at the mooring";
    ShipBodyBehavior* small = Hull();

    Card(1)->InfoButton();
    ASSERT_NE(ship->TrialBody(), nullptr);
    EXPECT_EQ(NameOf(ship->TrialBody()), "Hull Medium");
    EXPECT_EQ(Hull(), small);
    EXPECT_EQ(small->GetTransform()->LocalScale(), Vector3::Zero());
    Card(2)->InfoButton();
    EXPECT_EQ(ship->TrialBody(), nullptr);
    EXPECT_EQ(small->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(TrialPart(), "Cabin");

    Card(1)->GetButton();
    ASSERT_NE(Hull(), nullptr);
    EXPECT_EQ(NameOf(Hull()), "Hull Medium");
    EXPECT_TRUE(Hull()->Parts().empty());
    EXPECT_EQ(Hold()->Capacity(), 45);
    EXPECT_EQ(dock->PileExtractor(), ship->PileComplex()->Extractor());
    EXPECT_EQ(boat->GetChoice(1), 1);
    EXPECT_TRUE(ship->CanDepart());
    ASSERT_TRUE(StepUntil([this] { return Hold()->Count() == 45; }, 1));
    EXPECT_TRUE(ship->IsAvailable());
}

// Closing the game between paying and choosing: the next start opens the choice again, the
// payment stays in the zone until then, and the part taken is what the ship is rebuilt with.
TEST_F(ShipPartChoiceTest, AChoiceCutShortByClosingTheGameResumesOnTheNextStart) {
    auto pricedStart = [this] {
        Start(kFirstDockBoat, 1);
        boat->upgrades[2].price = 30;  // the purchase from level 1
        zone->RedrawPrice();
    };
    pricedStart();
    PayForNextBoatStage();
    ASSERT_TRUE(ShipUpgradeManager::IsChoiceRunning());
    Step(0.5f);

    Restart(kFirstDockBoat, 1);
    EXPECT_EQ(boat->UpgradeLevel(), 1);
    EXPECT_TRUE(zone->IsBought());
    EXPECT_EQ(zone->AmountSpent(), 30);
    EXPECT_TRUE(Hull()->Parts().empty());
    int spendingReports = 0;
    Connection report = PurchaseZoneServices::OnMoneySpent.Connect([&spendingReports](UpgradeType, std::int32_t) {
        ++spendingReports;
    });
    LogCapture log;
    Step(kFrame);
    EXPECT_TRUE(ShipUpgradeManager::IsChoiceRunning());
    EXPECT_TRUE(zone->IsChoosing());
    EXPECT_TRUE(page->IsPageDisplayed());
    EXPECT_TRUE(log.ContainsSubstring("its part choice opens again"));
    EXPECT_EQ(spendingReports, 0) << "reported when it was paid";
    EXPECT_TRUE(report.Connected());

    Step(0.5f);
    Card(1)->GetButton();
    EXPECT_FALSE(ShipUpgradeManager::IsChoiceRunning());
    EXPECT_EQ(boat->UpgradeLevel(), 2);
    EXPECT_EQ(boat->GetChoice(1), 1);
    EXPECT_FALSE(zone->IsBought());
    EXPECT_EQ(zone->AmountSpent(), 0);
    ASSERT_EQ(Hull()->Parts().size(), 1u);
    EXPECT_EQ(NameOf(Hull()->Parts()[0].Get()), "Crane");

    // Chosen once: the next start rebuilds the ship with it and asks nothing.
    Restart(kFirstDockBoat, 1);
    Step(0.5f);
    EXPECT_FALSE(ShipUpgradeManager::IsChoiceRunning());
    ASSERT_EQ(Hull()->Parts().size(), 1u);
    EXPECT_EQ(NameOf(Hull()->Parts()[0].Get()), "Crane");
    EXPECT_EQ(Hold()->Capacity(), 38);
}

}  // namespace
}  // namespace ship_test
