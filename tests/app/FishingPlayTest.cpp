// The fishing spot played as a person plays it, on the real data: the level that opens it,
// a walk to the zone, the thumb on the screen steering the float over the fish, the customer
// paying, the walk over the money. Only pointer input moves the player and the float.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/guide/GuideData.h"
#include "bridge/panels/GuidePanel.h"
#include "bridge/panels/KpUIManager.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "game/fishing/FishBehavior.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingCustomerBehavior.h"
#include "game/fishing/FishingFloatBehavior.h"
#include "game/fishing/FishingTutorialSave.h"
#include "game/fishing/FishingZoneBehavior.h"
#include "game/fishing/PlayerFishing.h"
#include "game/fishing/UIFishing.h"
#include "game/hud/UIRewardWindow.h"
#include "game/progression/IntVariable.h"
#include "game/tutorials/FishingTutorial.h"
#include "game/tutorials/NavigationArrowController.h"
#include "game/tutorials/TutorialController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "tests/bridge/KitEvents.h"
#include "tests/support/FishingThumb.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::SaveController;
using Brightwell::TutorialCamera;
using Brightwell::UIController;
using Brightwell::HarborFalcon::FishingTutorial;
using Brightwell::HarborFalcon::MoneyStackBehaviour;
using Brightwell::HarborFalcon::TutorialController;
using namespace Brightwell::HarborFalcon::Fishing;

constexpr int kSecond = 60;

class FishingPlayTest : public test_support::HeadlessGameTest {
protected:
    static FishingController& Spot() {
        FishingController* spot = FishingController::Instance();
        EXPECT_NE(spot, nullptr);
        return *spot;
    }
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }
    static FishingFloatBehavior* Float() {
        FishingAreaBehavior* area = Spot().FishingArea();
        return area ? area->FishingFloat() : nullptr;
    }
    static std::vector<std::string> DesignEvents() {
        std::vector<std::string> out;
        auto* kit = dynamic_cast<kits::oriel::OrielKitStandIn*>(&kits::oriel::OrielKit::Analytics());
        if (!kit) return out;
        for (const auto& c : kit->Calls())
            if (c.method == "DesignEvent" && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }
    static int CountOf(const std::vector<std::string>& events, const std::string& name) {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // A fresh game played to the level that opens the fishing spot.
    void OpenSpot(unsigned seed = 9) {
        ASSERT_NO_FATAL_FAILURE(Start(seed));
        ASSERT_FALSE(Spot().IsUnlocked());
        ASSERT_TRUE(GainLevel(3));
        ASSERT_TRUE(Until([] { return FishingController::Instance()->IsUnlocked(); }, kSecond * 10));
        ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 15));
    }

    // A guided start, tutorials on and the spot's tutorial as a new player has it, played to the
    // level that opens the spot until its tutorial has started.
    void OpenSpotGuided(FishingTutorial*& tutorial) {
        ASSERT_NO_FATAL_FAILURE(Start());
        TutorialController::Instance()->skipTutorials = false;
        tutorial = dynamic_cast<FishingTutorial*>(Spot().FishingTutorial());
        ASSERT_NE(tutorial, nullptr);
        tutorial->ResetTutorial();
        ASSERT_TRUE(GainLevel(3));
        ASSERT_TRUE(Until([] { return FishingController::Instance()->IsUnlocked(); }, kSecond * 10));
        FishingTutorial* t = tutorial;
        ASSERT_TRUE(Until([t] { return t->IsActive(); }, kSecond * 5)) << "the tutorial did not start";
    }

    // Walks into the fishing zone and stands there until the rod is out.
    void FishFromTheZone() {
        FishingZoneBehavior* zone = Spot().FishingZone();
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(Until([zone] { return zone->GetGameObject()->ActiveSelf(); }, kSecond * 2)) << "no zone shown";
        ASSERT_NO_FATAL_FAILURE(WalkTo(zone->GetTransform()->Position()));
        ASSERT_TRUE(Until([] { return FishingController::Instance()->IsFishing(); }, kSecond))
            << "standing still did not start fishing";
        // The float lands when the throw reaches the water and settles.
        ASSERT_TRUE(Until([] { return Float() && Float()->IsActive(); }, kSecond * 3)) << "the float never landed";
    }

    // The thumb leans towards the fish from the float until the fish is hooked (its bar full);
    // then the thumb lifts. Says whether it was hooked.
    bool SteerOnto(FishBehavior* fish, int maxFrames = kSecond * 20) {
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        const int hooksBefore = Spot().HooksAmount();
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        bool hooked = false;
        for (int f = 0; f < maxFrames && !hooked; ++f) {
            FishingFloatBehavior* bobber = Float();
            if (!bobber) break;
            engine::Input::InjectPointerMove(test_support::FloatThumb(thumb, bobber->GetTransform()->Position(),
                                                                      fish->GetTransform()->Position()));
            Frames(1);
            hooked = Spot().HooksAmount() < hooksBefore || !Spot().IsFishing();
        }
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        return hooked;
    }

    // A swimming fish the request still wants (or, with `wanted` false, one it does not).
    FishBehavior* SwimmingFish(bool wanted) {
        for (FishBehavior* fish : Spot().SwimmingFish()) {
            if (!fish->IsMoving || !fish->GetGameObject()->ActiveSelf()) continue;
            const bool isWanted = Contains(Spot().RequirementsLeft(), fish->Type());
            if (isWanted == wanted) return fish;
        }
        return nullptr;
    }

    // Hooks every requested fish, one after the other, waiting for each throw.
    void CatchTheRequest() {
        for (int guard = 0; guard < 10 && Spot().IsFishing() && !Spot().RequirementsLeft().empty(); ++guard) {
            ASSERT_TRUE(Until([] { return !Spot().IsFishing() || (Float() && Float()->IsActive()); }, kSecond * 5));
            if (!Spot().IsFishing()) break;
            FishBehavior* fish = SwimmingFish(true);
            ASSERT_NE(fish, nullptr) << "no requested fish in the water";
            ASSERT_TRUE(SteerOnto(fish)) << "the float never hooked the fish";
        }
        EXPECT_TRUE(Spot().RequirementsLeft().empty()) << "the request was not filled";
    }

    // Walks towards the point until `done` holds (a zone that takes the thumb away on entry).
    template <class F>
    void ApproachUntil(engine::Vector3 target, F done) {
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        for (int f = 0; f < kSecond * 20 && !done() && GroundDistance(target) > 0.4f; ++f) {
            const engine::Vector3 to = NextTurn(target) - Brightwell::HarborFalcon::PlayerBehavior::Position();
            engine::Input::InjectPointerMove(thumb + engine::Vector2{to.x, to.z}.Normalized() * 120.0f);
            Frames(1);
        }
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        ASSERT_TRUE(Until(done, kSecond)) << "walking up to " << target.x << ", " << target.z << " did nothing";
    }

    // Waits for the customer's payment and walks over the stack.
    void PickUpThePayment(std::int32_t expected) {
        FishingCustomerBehavior* customer = Spot().FishingCustomer();
        MoneyStackBehaviour* stack = customer->MoneyStack();
        ASSERT_TRUE(Until([stack, expected] { return stack->Amount() >= expected; }, kSecond * 15))
            << "the customer never paid";
        ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));
        const std::int32_t before = Money();
        ASSERT_NO_FATAL_FAILURE(WalkTo(stack->GetTransform()->Position()));
        ASSERT_TRUE(Until([stack] { return stack->Amount() == 0; }, kSecond * 5)) << "the money stayed on the stack";
        Frames(kSecond * 2);
        EXPECT_GE(Money(), before + expected) << "the money never reached the purse";
    }
};

// The spot opens with its level, posts a request, and a trip fills it: the float steered onto
// each fish by the thumb, the customer paid for the whole request, the money picked up. The
// trip's analytics and statistic go out, and after a restart the spot is still open, the
// landed fish are still counted, and no request is lost on the floor.
TEST_F(FishingPlayTest, ARequestIsFishedPaidAndPickedUpAndTheSpotKeepsItsProgress) {
    ASSERT_NO_FATAL_FAILURE(OpenSpot());
    FishingController& spot = Spot();
    ASSERT_TRUE(spot.IsActive()) << "no request when the spot opened";
    FishingCustomerBehavior* customer = spot.FishingCustomer();
    ASSERT_TRUE(customer->IsActive());
    EXPECT_TRUE(customer->IsCharacterShown());
    const FishingRequest request = customer->ActiveRequest();
    EXPECT_EQ(request.FishAmount(), 3);
    EXPECT_GT(request.Reward(), 0);

    ASSERT_NO_FATAL_FAILURE(FishFromTheZone());
    EXPECT_NE(PlayerFishing::Rod(), nullptr) << "no rod in the player's hands";
    EXPECT_FALSE(Brightwell::HarborFalcon::PlayerBehavior::Instance()->IsInputActive())
        << "the player walks off while fishing";
    UIFishing* page = spot.FishingPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Until([page] { return page->IsPageDisplayed(); }, kSecond));
    EXPECT_EQ(page->Rows().size(), request.Fish().size());
    EXPECT_EQ(spot.HooksAmount(), 4) << "the first rod's hooks";
    // Four fish swim: every requested one and as many others as make four.
    EXPECT_EQ(spot.SwimmingFish().size(), 4u);

    ASSERT_NO_FATAL_FAILURE(CatchTheRequest());
    ASSERT_TRUE(Until([] { return !Spot().IsFishing(); }, kSecond * 3)) << "a filled request did not end the trip";
    EXPECT_EQ(spot.CaughtFishes().size(), 3u);
    ASSERT_TRUE(Until([] { return PlayerFishing::Rod() == nullptr; }, kSecond * 2)) << "the rod was not put away";
    EXPECT_TRUE(Brightwell::HarborFalcon::PlayerBehavior::Instance()->IsInputActive());

    ASSERT_NO_FATAL_FAILURE(PickUpThePayment(request.Reward()));
    EXPECT_FALSE(spot.IsActive()) << "the request is still on";
    const auto events = DesignEvents();
    EXPECT_EQ(CountOf(events, "Fishing:Started"), 1);
    EXPECT_EQ(CountOf(events, "Fishing:Completed"), 1);
    bool statistic = false;
    for (const auto& e : bridge_test::StatisticsEvents(Kit()))
        if (e.name == "self_game" && e.attributes == engine::JavaMap{{"fishing", "1"}, {"hooks", "0"}})
            statistic = true;
    EXPECT_TRUE(statistic) << "the trip's statistic was not sent";

    const std::int32_t landed = spot.caughtFishCounterVariable.Get()->Value();
    EXPECT_EQ(landed, 3);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Spot().IsUnlocked()) << "the spot closed again";
    EXPECT_EQ(Spot().caughtFishCounterVariable.Get()->Value(), landed);
    EXPECT_EQ(Spot().FishingCustomer()->MoneyStack()->Amount(), 0);
}

// Landing the last hook on a wrong fish offers two more for a video; the video's hooks come
// once, and the trip's statistic says so.
TEST_F(FishingPlayTest, HooksRunOutOnWrongFishAndAVideoGivesTwoMoreOnce) {
    // A game whose water keeps other kinds than the request's (the others may be of a
    // requested kind too).
    ASSERT_NO_FATAL_FAILURE(OpenSpot(2));
    ASSERT_NO_FATAL_FAILURE(FishFromTheZone());
    FishingController& spot = Spot();
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    ASSERT_NE(window, nullptr);
    while (spot.HooksAmount() > 0) {
        ASSERT_TRUE(Until([] { return Float() && Float()->IsActive(); }, kSecond * 5));
        FishBehavior* wrong = SwimmingFish(false);
        ASSERT_NE(wrong, nullptr) << "no other fish in the water";
        ASSERT_TRUE(SteerOnto(wrong));
    }
    EXPECT_TRUE(spot.CaughtFishes().empty());
    ASSERT_TRUE(Until([window] { return window->IsPageDisplayed(); }, kSecond * 3)) << "no offer of more hooks";
    EXPECT_EQ(window->Type(), RVType::FishingHooks);
    Frames(kSecond);  // the panel slides up first
    Tap(window->rewardButton.Get());
    Tap(window->rewardButton.Get());
    ASSERT_TRUE(Until([] { return Spot().HooksAmount() == FishingController::EXTRA_HOOKS; }, kSecond * 5));
    Frames(kSecond * 2);
    EXPECT_EQ(spot.HooksAmount(), FishingController::EXTRA_HOOKS) << "the hooks came more than once";
    EXPECT_TRUE(spot.IsFishing());

    // The close button ends the trip: the customer leaves unpaid.
    ASSERT_TRUE(Until([] { return Float() && Float()->IsActive(); }, kSecond * 5));
    Tap(spot.FishingPage()->closeButton.Get());
    ASSERT_TRUE(Until([] { return !Spot().IsFishing(); }, kSecond));
    bool statistic = false;
    for (const auto& e : bridge_test::StatisticsEvents(Kit()))
        if (e.name == "self_game" && e.attributes == engine::JavaMap{{"fishing", "1"}, {"hooks", "1"}})
            statistic = true;
    EXPECT_TRUE(statistic) << "the trip's statistic does not count the extra hooks";
    ASSERT_TRUE(Until([] { return !Spot().IsActive(); }, kSecond * 15)) << "the customer never left";
    EXPECT_EQ(spot.FishingCustomer()->MoneyStack()->Amount(), 0) << "paid for nothing";
    EXPECT_EQ(CountOf(DesignEvents(), "Fishing:Failed"), 1);
}

// A fresh spot's first trip, guided: the camera shows the customer, walking up to it posts a
// one-fish request, the camera shows the zone under an arrow, the trip has four hooks among
// three boots and one marked fish, and picking up the money ends the tutorial and starts the
// timed requests. Each step's analytics goes out once.
TEST_F(FishingPlayTest, AFreshSpotsFirstTripIsGuidedByItsTutorial) {
    FishingTutorial* tutorial = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSpotGuided(tutorial));
    EXPECT_FALSE(Spot().IsActive()) << "a normal request instead of the tutorial's";
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 15)) << "the camera never came back";
    EXPECT_TRUE(Spot().FishingCustomer()->IsCharacterShown()) << "the camera showed no customer";

    // Step 0: walk up to the customer.
    ASSERT_NO_FATAL_FAILURE(ApproachUntil(Spot().FishingCustomer()->GetTransform()->Position(),
                                          [] { return FishingController::Instance()->IsActive(); }));
    EXPECT_EQ(tutorial->Progress(), FishingTutorial::STAGE_FISHING);
    EXPECT_EQ(Spot().FishingCustomer()->ActiveRequest().FishAmount(), 1);
    ASSERT_TRUE(Until([tutorial] { return tutorial->ZoneArrow() != nullptr; }, kSecond * 10))
        << "no arrow over the zone";
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));

    // Step 1: the trip.
    ASSERT_NO_FATAL_FAILURE(FishFromTheZone());
    EXPECT_EQ(tutorial->ZoneArrow(), nullptr) << "the zone's arrow stays during the trip";
    EXPECT_EQ(Spot().HooksAmount(), 4);
    int boots = 0, marked = 0;
    for (FishBehavior* fish : Spot().SwimmingFish()) {
        boots += fish->Type() == FishType::Boot;
        marked += fish->HasTutorArrow();
    }
    EXPECT_EQ(boots, 3);
    EXPECT_EQ(marked, 1);
    EXPECT_FALSE(Spot().FishingPage()->IsCloseButtonShown()) << "the guided trip can be closed";
    ASSERT_NO_FATAL_FAILURE(CatchTheRequest());
    ASSERT_TRUE(Until([] { return !Spot().IsFishing(); }, kSecond * 3));
    EXPECT_EQ(tutorial->Progress(), FishingTutorial::STAGE_MONEY_PICKUP);
    EXPECT_FALSE(Spot().RequestSpawner().IsActive()) << "timed requests before the tutorial is done";

    // Step 2: the money.
    ASSERT_NO_FATAL_FAILURE(PickUpThePayment(Spot().FishingCustomer()->ActiveRequest().Reward()));
    EXPECT_TRUE(tutorial->IsFinished());
    EXPECT_TRUE(Spot().RequestSpawner().IsActive()) << "the timed requests did not start";
    const auto events = DesignEvents();
    for (const char* step :
         {"TutorialStarted", "RequestActivated", "FishingStarted", "FishingFinished", "TutorialFinished"})
        EXPECT_EQ(CountOf(events, std::string("Fishing:Tutorial:") + step), 1) << step;
}

// A guided player who quits at the trip's step of the spot's first tutorial comes back to that
// step: the tutorial's record, the one the spot's offer reads, keeps its step and the analytics
// already sent; the camera shows the zone under its arrow again with the one-fish request, the
// trip ends the tutorial, and no step's analytics goes out twice.
TEST_F(FishingPlayTest, AGuidedPlayerWhoQuitsAtTheTripsStepResumesThereAfterARestart) {
    FishingTutorial* tutorial = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSpotGuided(tutorial));
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 15));
    ASSERT_NO_FATAL_FAILURE(ApproachUntil(Spot().FishingCustomer()->GetTransform()->Position(),
                                          [] { return FishingController::Instance()->IsActive(); }));
    ASSERT_EQ(tutorial->Progress(), FishingTutorial::STAGE_FISHING);
    const auto record = SaveController::GetSaveObject<FishingTutorialSave>(FishingTutorialSave::SAVE_NAME);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(tutorial->SaveData(), record.get()) << "the tutorial and the offer keep two records";
    EXPECT_EQ(record->lastAnalyticsProgressSent, 1);
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));
    // What went out before the restart, counted once whether or not the kit keeps its calls.
    std::vector<std::string> events = DesignEvents();
    if (auto* kit = dynamic_cast<kits::oriel::OrielKitStandIn*>(&kits::oriel::OrielKit::Analytics())) kit->ClearCalls();

    guided_ = true;  // the game comes back with its tutorials on, as a guided player's does
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* resumed = dynamic_cast<FishingTutorial*>(Spot().FishingTutorial());
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(resumed->IsActive());
    EXPECT_FALSE(resumed->IsFinished());
    EXPECT_EQ(resumed->Progress(), FishingTutorial::STAGE_FISHING);
    ASSERT_NE(resumed->FishingSaveData(), nullptr);
    EXPECT_EQ(resumed->FishingSaveData()->lastAnalyticsProgressSent, 1) << "the record lost its own fields";
    ASSERT_TRUE(Until([resumed] { return resumed->ZoneArrow() != nullptr; }, kSecond * 10)) << "no arrow over the zone";
    EXPECT_EQ(Spot().FishingCustomer()->ActiveRequest().FishAmount(), 1);
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));
    ASSERT_NO_FATAL_FAILURE(FishFromTheZone());
    ASSERT_NO_FATAL_FAILURE(CatchTheRequest());
    ASSERT_TRUE(Until([] { return !Spot().IsFishing(); }, kSecond * 3));
    EXPECT_EQ(resumed->Progress(), FishingTutorial::STAGE_MONEY_PICKUP);
    ASSERT_NO_FATAL_FAILURE(PickUpThePayment(Spot().FishingCustomer()->ActiveRequest().Reward()));
    EXPECT_TRUE(resumed->IsFinished());
    EXPECT_TRUE(Spot().RequestSpawner().IsActive()) << "the timed requests did not start";
    for (const std::string& e : DesignEvents()) events.push_back(e);
    for (const char* step :
         {"TutorialStarted", "RequestActivated", "FishingStarted", "FishingFinished", "TutorialFinished"})
        EXPECT_EQ(CountOf(events, std::string("Fishing:Tutorial:") + step), 1) << step;
}

// The offer beside the customer: with the free one used, a video buys a rich request of three
// fish at the offer's amount, once. While a request runs the offer takes nothing: walking
// into it opens no window and keeps the free offer for later.
TEST_F(FishingPlayTest, TheFishingOfferGivesItsRichRequestOnceAndNeverIntoARunningOne) {
    ASSERT_NO_FATAL_FAILURE(OpenSpot());
    FishingController& spot = Spot();
    auto save = SaveController::GetSaveObject<FishingTutorialSave>(FishingTutorialSave::SAVE_NAME);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(spot.IsActive());
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();

    // A request runs: the offer, shown, is walked into and takes nothing.
    spot.SpawnFishingRV();
    ASSERT_TRUE(spot.RV().IsActive());
    const engine::Vector3 offer = spot.fishingRV.rvObject->GetTransform()->Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(offer));
    Frames(kSecond);
    EXPECT_FALSE(window->IsPageDisplayed()) << "the offer opened into a running request";
    EXPECT_FALSE(save->isRVUsed) << "the free offer was used up for nothing";
    EXPECT_TRUE(spot.RV().IsActive());
    ASSERT_NO_FATAL_FAILURE(WalkTo(offer + engine::Vector3{0, 0, -5}));

    // The trip closed at once: the customer leaves unpaid and the offer comes back.
    ASSERT_NO_FATAL_FAILURE(FishFromTheZone());
    ASSERT_TRUE(Until([] { return Spot().FishingPage()->IsCloseButtonShown(); }, kSecond));
    Tap(spot.FishingPage()->closeButton.Get());
    ASSERT_TRUE(Until([] { return !Spot().IsActive(); }, kSecond * 15)) << "the customer never left";
    ASSERT_TRUE(Until([] { return Spot().RV().IsActive(); }, kSecond * 5)) << "the offer did not come back";
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));

    // The free one is used: this one needs a video.
    save->isRVUsed = true;
    ASSERT_NO_FATAL_FAILURE(ApproachUntil(offer, [window] { return window->IsPageDisplayed(); }));
    EXPECT_EQ(window->Type(), RVType::Fishing);
    Frames(kSecond);  // the panel slides up first
    EXPECT_FALSE(window->IsTutor());
    const std::int32_t amount = spot.RV().RewardAmount();
    EXPECT_GT(amount, 0);
    EXPECT_EQ(amount % 50, 0);
    Tap(window->rewardButton.Get());
    Tap(window->rewardButton.Get());
    ASSERT_TRUE(Until([] { return FishingController::Instance()->IsActive(); }, kSecond * 5)) << "no rich request";
    EXPECT_EQ(spot.FishingCustomer()->ActiveRequest().Reward(), amount);
    EXPECT_EQ(spot.FishingCustomer()->ActiveRequest().FishAmount(), 3);
    // Once: the offer is gone, and walking out and in again gives nothing more.
    Frames(kSecond);
    EXPECT_FALSE(spot.RV().IsActive());
    EXPECT_FALSE(spot.fishingRV.rvObject->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(WalkTo(offer + engine::Vector3{0, 0, -5}));
    ASSERT_NO_FATAL_FAILURE(WalkTo(offer));
    Frames(kSecond);
    EXPECT_FALSE(window->IsPageDisplayed());
    EXPECT_EQ(spot.FishingCustomer()->ActiveRequest().Reward(), amount);
}

// The guide's last texts lead a guided player through the spot's first trip: a line to the spot
// when it opens, a line to the cast while the tutorial shows the zone, and the banner over the
// marked fish until it is landed. Each text is marked once and the guide's step moves on.
TEST_F(FishingPlayTest, TheGuideLeadsToTheSpotToTheCastAndToTheMarkedFish) {
    using KPTOOL::GuideData;
    using KPTOOL::GuideType;
    ASSERT_NO_FATAL_FAILURE(Start());
    TutorialController::Instance()->skipTutorials = false;
    auto* tutorial = dynamic_cast<FishingTutorial*>(Spot().FishingTutorial());
    ASSERT_NE(tutorial, nullptr);
    tutorial->ResetTutorial();
    // The docks' texts are behind the player.
    GuideData::SetUnlock(static_cast<std::int32_t>(GuideType::LEVEL_Guide6));
    const auto done = [](GuideType type) {
        const KPTOOL::TitleConfig* text = GuideData::Find(type);
        return text && text->GetLocalUnlock();
    };
    const auto lineTo = [](engine::Vector3 end) -> Brightwell::HarborFalcon::BaseNavigationArrowCase* {
        for (const auto& arrow : Brightwell::HarborFalcon::NavigationArrowController::ActiveArrows())
            if (dynamic_cast<Brightwell::HarborFalcon::LineNavigationArrowCase*>(arrow.get()) &&
                !arrow->IsTargetReached() && (arrow->TargetPosition() - end).Magnitude() < 1e-3f)
                return arrow.get();
        return nullptr;
    };
    const engine::Vector3 spotEnd = GuideData::Find(GuideType::LEVEL_Guide6)->GetEndPos();
    const engine::Vector3 castEnd = GuideData::Find(GuideType::LEVEL_Guide7)->GetEndPos();

    ASSERT_TRUE(GainLevel(3));
    ASSERT_TRUE(Until([] { return FishingController::Instance()->IsUnlocked(); }, kSecond * 10));
    EXPECT_TRUE(done(GuideType::LEVEL_Guide6));
    EXPECT_EQ(GuideData::GetUnlock(), 6);
    Brightwell::HarborFalcon::BaseNavigationArrowCase* toSpot = lineTo(spotEnd);
    ASSERT_NE(toSpot, nullptr) << "no line to the spot when it opened";
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 15));

    // Taking the request takes the line to the spot down; the zone's view draws the cast's.
    ASSERT_NO_FATAL_FAILURE(ApproachUntil(Spot().FishingCustomer()->GetTransform()->Position(),
                                          [] { return FishingController::Instance()->IsActive(); }));
    EXPECT_TRUE(toSpot->IsTargetReached()) << "the line to the spot stays with the request taken";
    ASSERT_TRUE(Until([tutorial] { return tutorial->GuideLine() != nullptr; }, kSecond * 10)) << "no line to the cast";
    EXPECT_EQ(tutorial->GuideLine()->TargetPosition(), castEnd);
    EXPECT_FALSE(done(GuideType::LEVEL_Guide7)) << "the cast's text is marked before the cast";
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));

    // The marked fish in the water: the cast's text is done, the fish's banner shows top right.
    ASSERT_NO_FATAL_FAILURE(FishFromTheZone());
    EXPECT_EQ(tutorial->GuideLine(), nullptr) << "the line to the cast stays during the trip";
    EXPECT_TRUE(done(GuideType::LEVEL_Guide7));
    EXPECT_EQ(GuideData::GetUnlock(), 7);
    KPTOOL::GuidePanel* banner = KPTOOL::KpUIManager::Inst()->Panel<KPTOOL::GuidePanel>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShown()) << "no banner over the marked fish";
    EXPECT_EQ(banner->Shown().guideType, GuideType::LEVEL_Guide8);
    EXPECT_EQ(banner->Shown().anchors, KPTOOL::UIAnchors::TopRight);
    EXPECT_FALSE(done(GuideType::LEVEL_Guide8));

    // Landing it marks the fish's text and takes the banner down.
    ASSERT_NO_FATAL_FAILURE(CatchTheRequest());
    EXPECT_TRUE(done(GuideType::LEVEL_Guide8));
    EXPECT_FALSE(banner->IsShown()) << "the banner outlives the marked fish";

    // A restart never brings any of the three back.
    ASSERT_NO_FATAL_FAILURE(Start());
    for (std::int32_t step : {5, 6, 7}) {
        GuideData::SetUnlock(step);
        EXPECT_EQ(GuideData::ShowableStep(step), nullptr) << step;
    }
}

}  // namespace
