// The game screen's buttons in the running game, tapped where they are drawn: the drop button,
// the settings button, the collect-all-money button past level 3, the buttons of pages still to
// come, the fishing button's rhythm, and the screen itself after the journey to the second world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "bridge/KitEvents.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/hud/SettingsPanelUI.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIIAPShop.h"
#include "game/hud/UIMap.h"
#include "game/hud/UIStore.h"
#include "game/port/IFishing.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "tests/support/Collaborators.h"
#include "tests/support/FirstDockHold.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MoneyStacks.h"
#include "tests/support/NewLevelPanel.h"

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::TutorialCamera;
using Brightwell::UIController;
using namespace Brightwell::HarborFalcon;

// Frames in one second of headless play at 1/60 s a frame; waits are multiples or integer
// fractions of it, so kSecond / 2 is 30 frames.
constexpr int kSecond = 60;
// One id serves both to check which advert a tap opened and to script that advert's failure, so
// the two collect-money tests speak of the same advert.
constexpr const char* kCollectAdvert = "home_mfzs";

class MainScreenPlayTest : public test_support::HeadlessGameTest {
protected:
    // Looks the page up on each call. The page must exist, so call it after Start(), and call it
    // again after a change of world instead of keeping the old reference.
    static UIGame& Screen() {
        UIGame* page = UIGame::Instance();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The cast is made on a pointer, so a host of another type gives null and a failed expectation
    // instead of an exception.
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    // Null goes in and null comes out, which lets a field's lookup be nested straight into a Tap
    // call.
    static engine::Button* ButtonOf(engine::GameObject* object) {
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // The same lookup for fields that hold a component instead of its object, such as the shop
    // button's iapButtonRectTransform.
    static engine::Button* ButtonOf(engine::Component* component) {
        return component ? component->GetComponent<engine::Button>() : nullptr;
    }
    // An active object under an inactive parent counts as hidden. So does null, which means a
    // false result alone does not prove that the object exists.
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    // A player without a storage counts as carrying nothing, so this can be polled from a wait
    // condition at any time.
    static int Carried() {
        SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
        return stack ? stack->Count() : 0;
    }
    std::vector<MoneyStackBehaviour*> MoneyStacks() { return test_support::ActiveMoneyStacks(World()); }
};

TEST_F(MainScreenPlayTest, TheDropButtonShowsWithTheFirstCarriedFishAndEmptiesTheStack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGame& screen = Screen();
    EXPECT_FALSE(Shown(screen.dropButton.Get())) << "a drop button with nothing carried";

    // The boat comes in with a full hold; the player stands on its deck in the pick-up zone.
    ASSERT_TRUE(Until(test_support::FirstDockShipHasFish, kSecond * 60)) << "no boat moored at the first dock";
    // The points are walked in order. A fatal failure inside WalkTo only leaves WalkTo, so the
    // wrapper is what ends the test at the first point not reached.
    for (const engine::Vector3& at : test_support::FirstDockWayToTheHold()) ASSERT_NO_FATAL_FAILURE(WalkTo(at));
    ASSERT_TRUE(Until([] { return Carried() > 0; }, kSecond * 5)) << "nothing was picked up";
    EXPECT_TRUE(Shown(screen.dropButton.Get())) << "the drop button did not come with the first fish";
    // One more second in the zone lets the stack grow beyond its first fish.
    Frames(kSecond);
    // Off the deck, so the hold gives no more.
    ASSERT_NO_FATAL_FAILURE(WalkTo({0, 0, 3}));
    ASSERT_NO_FATAL_FAILURE(WalkTo({0, 0, -1.5f}));
    // At least two fish are needed: with one, a button that drops a single fish would pass as one
    // that empties the stack.
    ASSERT_GT(Carried(), 1);
    // Counted after the player has left the deck and before the tap, as an upper limit. With 12
    // aboard, 12 or 9 later passes and 13 fails; the hold may shrink meanwhile but must not grow.
    const int aboard = test_support::FirstDockShip()->Hold()->Count();

    Tap(ButtonOf(screen.dropButton.Get()));
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(Shown(screen.dropButton.Get()));
    // Discarded: nothing goes back aboard, and nothing comes back onto the stack.
    Frames(kSecond);
    EXPECT_LE(test_support::FirstDockShip()->Hold()->Count(), aboard) << "the dropped fish went back aboard";
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(Shown(screen.dropButton.Get()));
}

TEST_F(MainScreenPlayTest, TheSettingsAndStoreButtonsOpenTheirPages) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* store = UIController::GetPage<UIStore>();
    ASSERT_NE(store, nullptr);
    Tap(ButtonOf(Screen().storeButton.Get()));
    Frames(kSecond / 2);
    EXPECT_TRUE(store->IsPageDisplayed());
    UIController::HidePage<UIStore>();
    Frames(kSecond);
    EXPECT_FALSE(store->IsPageDisplayed());

    auto* settings = UIController::GetPage<SettingsPanelUI>();
    ASSERT_NE(settings, nullptr);
    // Makes sure that the page seen open below was opened by the tap and not left open from
    // before.
    ASSERT_FALSE(settings->IsPageDisplayed());
    Tap(Screen().settingsButton.Get());
    Frames(kSecond / 2);
    EXPECT_TRUE(settings->IsPageDisplayed());
    // Closing it gives the screen its buttons back.
    Tap(settings->closeBut.Get());
    Frames(kSecond);
    EXPECT_FALSE(settings->IsPageDisplayed());
    // The second opening shows that closing the page left the settings button usable.
    Tap(Screen().settingsButton.Get());
    Frames(kSecond / 2);
    EXPECT_TRUE(settings->IsPageDisplayed());
}

// The shop and map buttons open their pages over the game screen; the gem counter's icon opens
// the shop scrolled down to its gem packs.
TEST_F(MainScreenPlayTest, TheShopAndMapButtonsOpenTheirPagesAndTheGemIconOpensTheGemPacks) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGame& screen = Screen();
    // The page is held by its base type so that one loop can drive both rows.
    struct Row {
        const char* name;
        engine::Button* button;
        Brightwell::UIPage* page;
    };
    const Row rows[] = {
        {"shop", ButtonOf(screen.iapButtonRectTransform.Get()), UIController::GetPage<IAPShop::UIIAPShop>()},
        {"map", ButtonOf(screen.mapButton.Get()), UIController::GetPage<Brightwell::UIMap>()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.page, nullptr);
        // Made anew for each row and before the tap, so it holds only the lines that this row's
        // button causes.
        engine::LogCapture log;
        Tap(row.button);
        Frames(kSecond / 2);
        EXPECT_FALSE(log.ContainsSubstring("is not built yet"));
        EXPECT_TRUE(row.page->IsPageDisplayed());
        // Applied to the object behind the base pointer, typeid gives the concrete page type,
        // UIMap in the second row; HidePage below takes the same key.
        EXPECT_EQ(UIController::CurrentPage(), std::type_index(typeid(*row.page)));
        UIController::HidePage(std::type_index(typeid(*row.page)));
        Frames(kSecond / 2);
        EXPECT_FALSE(row.page->IsPageDisplayed());
        // The game page must be current again before the next row taps its own button on it.
        EXPECT_EQ(UIController::CurrentPage(), UIController::GamePageType());
    }
    // A tap on the gem counter's icon: the shop, moved down to the gem packs.
    Brightwell::CurrencyUI* gems = CurrenciesController::UIController()->GetCurrencyUI(Currency::Type::Gems);
    ASSERT_NE(gems, nullptr);
    ASSERT_TRUE(gems->icon);
    const engine::Rect r = gems->icon->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
    // The middle of the icon on the screen: an icon at x 100 with width 40 is pressed at x 120.
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::InjectPointerDown(centre);
    // A frame runs between press and release, so the two reach the game as separate steps of one
    // tap.
    Frames(1);
    engine::Input::InjectPointerUp(centre);
    Frames(1);
    auto* shop = UIController::GetPage<IAPShop::UIIAPShop>();
    EXPECT_TRUE(shop->IsPageDisplayed());
    EXPECT_EQ(shop->contentRect->AnchoredPosition().y, IAPShop::UIIAPShop::kGemPacksY);
}

TEST_F(MainScreenPlayTest, TheCollectMoneyButtonComesPastLevelThreeAndCollectsEveryStackOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGame& screen = Screen();
    engine::GameObject* button = screen.shouQianButton->GetGameObject();
    EXPECT_EQ(screen.shouQianText->GetText(), UIGame::COLLECT_MONEY_TEXT);
    EXPECT_FALSE(Shown(button)) << "shown at level 1";
    // Levels 3 and 4 are checked in turn to pin the limit from both sides: still hidden at 3,
    // shown at 4.
    ASSERT_TRUE(GainLevel(3));
    EXPECT_FALSE(Shown(button)) << "shown at level 3";
    ASSERT_TRUE(GainLevel(4));
    Frames(1);
    ASSERT_TRUE(Shown(button)) << "not shown at level 4 with its advert ready";

    std::vector<MoneyStackBehaviour*> stacks = MoneyStacks();
    ASSERT_GE(stacks.size(), 2u);
    // The smaller of the two sizes keeps resize from growing the list: five stacks become three,
    // while two stay two and no null pointers are appended.
    stacks.resize(std::min<size_t>(stacks.size(), 3));
    std::int32_t total = 0;
    for (MoneyStackBehaviour* s : stacks) {
        s->AddMoney(60);
        // Reads the amount back instead of adding 60, so money already lying there counts too: a
        // stack that held 15 adds 75.
        total += s->Amount();
    }
    Frames(kSecond / 2);
    const std::int32_t before = CurrenciesController::Get(Currency::Type::Money);
    // Adverts are compared with this earlier count, so any opened before the tap do not matter.
    const size_t adverts = bridge_test::TextArgs(Kit(), "openAd").size();
    Tap(screen.shouQianButton.Get());
    Tap(screen.shouQianButton.Get());  // while the advert plays
    std::vector<std::string> opened = bridge_test::TextArgs(Kit(), "openAd");
    ASSERT_EQ(opened.size(), adverts + 1) << "one tap, one advert";
    EXPECT_EQ(opened.back(), kCollectAdvert);

    ASSERT_TRUE(Until([&] { return !Shown(button); }, kSecond * 3)) << "the advert's reward never came";
    Frames(kSecond * 3);  // the icons fly to the counter
    // An exact sum also rules out a double payout: three stacks of 60 must add 180, and collecting
    // twice would add 360.
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), before + total);
    for (MoneyStackBehaviour* s : stacks) EXPECT_EQ(s->Amount(), 0);
    // Back five seconds after the collection.
    EXPECT_FALSE(Shown(button));
    // Three of the five seconds have already passed above, so a wait of up to three more covers
    // the rest with a second to spare.
    ASSERT_TRUE(Until([&] { return Shown(button); }, kSecond * 3));
}

TEST_F(MainScreenPlayTest, AFailedCollectMoneyAdvertCollectsNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(GainLevel(4));
    Frames(1);
    UIGame& screen = Screen();
    ASSERT_TRUE(Shown(screen.shouQianButton->GetGameObject()));
    MoneyStackBehaviour* stack = MoneyStacks().front();
    stack->AddMoney(80);
    Frames(kSecond / 2);
    const std::int32_t before = CurrenciesController::Get(Currency::Type::Money);
    // The answer has to be scripted before the tap that opens the advert.
    Kit().ScriptAdvert(kCollectAdvert, true, kits::AnswerScript::LaterWith(20, kits::AnswerOutcome::Failure));
    Tap(screen.shouQianButton.Get());
    Frames(kSecond * 3);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), before);
    EXPECT_GE(stack->Amount(), 80) << "the stack was collected";  // the port's trade may add to it
    EXPECT_TRUE(Shown(screen.shouQianButton->GetGameObject()));
    // And it takes the next tap.
    const size_t adverts = bridge_test::TextArgs(Kit(), "openAd").size();
    // The count is taken again just before this tap because the failed advert is already part of
    // it.
    Tap(screen.shouQianButton.Get());
    EXPECT_EQ(bridge_test::TextArgs(Kit(), "openAd").size(), adverts + 1);
}

// Fishing asks for its button once per request; a tap shows the fishing customer and the
// button stays away until the next request.
TEST_F(MainScreenPlayTest, TheFishingButtonComesOncePerRequestAndATapFocusesTheCustomer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Stands in for the fishing spot and only counts how often the customer is focused.
    struct Spot final : IFishing {
        int focused = 0;
        void Initialise(engine::GameObject&) override {}
        void FocusCustomer() override { ++focused; }
    } spot;
    // Declared after spot and therefore destroyed before it, so the registered object outlives its
    // registration.
    test_support::Answering<IFishing> answering(spot);
    UIGame& screen = Screen();
    engine::GameObject* button = screen.fishingButtonObject.Get();
    ASSERT_FALSE(Shown(button));

    screen.ShowFishingButton();
    EXPECT_TRUE(Shown(button));
    // No frame has run since the request, so the button is already active while its scale is still
    // zero.
    EXPECT_EQ(button->GetTransform()->LocalScale().x, 0.0f) << "the button pops in from nothing";
    // Multiplying first matters in integers: 60 * 3 / 10 is 18 frames, plus one, whereas 3 / 10 on
    // its own would be 0.
    Frames(kSecond * 3 / 10 + 1);  // 0.3 s up to full size, then the pulse starts from there
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.0f, 0.02f);
    float smallest = 1.0f;
    // The scale is sampled on each of 120 frames and the smallest kept, so the test need not know
    // when the pulse is at its lowest.
    for (int i = 0; i < kSecond * 2; ++i) {
        Frames(1);
        smallest = std::min(smallest, button->GetTransform()->LocalScale().x);
    }
    EXPECT_LT(smallest, 0.85f) << "the button does not pulse";

    // Not while the tutorial camera shows something.
    TutorialCamera::Focus(PlayerBehavior::Position() + engine::Vector3{0, 0, 5}, 0.5f);
    ASSERT_TRUE(TutorialCamera::IsActive());
    Tap(ButtonOf(button));
    EXPECT_EQ(spot.focused, 0);
    EXPECT_TRUE(Shown(button));
    // The refused tap must leave the request open, so the same button is tapped again once the
    // camera is done.
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 10));

    Tap(ButtonOf(button));
    // Exactly one also shows that the earlier tap was dropped and not kept for later.
    EXPECT_EQ(spot.focused, 1);
    Frames(kSecond / 2);
    EXPECT_FALSE(Shown(button)) << "the button stays after its tap";
    screen.ShowFishingButton();
    EXPECT_FALSE(Shown(button)) << "back for the request already shown";
    // Clears the mark that the request was already shown; without this call ShowFishingButton does
    // nothing, as the check above shows.
    screen.ResetFishingPreviewState();
    screen.ShowFishingButton();
    EXPECT_TRUE(Shown(button)) << "not back for a new request";
    screen.DisableFishingButton();
    EXPECT_FALSE(Shown(button));
}

// Every page is unloaded for the journey; the screen, its joystick with it, comes back with the
// new world.
TEST_F(MainScreenPlayTest, AfterTheJourneyToTheSecondWorldTheScreenSteersThePlayerAgain) {
    ASSERT_NO_FATAL_FAILURE(Start());
    LevelController::LoadSecondWorld();
    // Waits at most 1800 frames for both conditions, since the level number alone does not say
    // that loading has ended. The result is not used here; the assertion after it catches a wait
    // that ran out.
    game_->RunHeadless(kSecond * 30,
                       [] { return LevelController::LevelNumber() == 2 && !LevelController::IsLoading(); });
    ASSERT_EQ(LevelController::LevelNumber(), 2);
    Frames(kSecond);
    UIGame& screen = Screen();
    EXPECT_TRUE(screen.IsPageDisplayed());
    EXPECT_TRUE(screen.GetGameObject()->ActiveInHierarchy());
    const engine::Vector3 from = PlayerBehavior::Position();
    // The target is relative to wherever the player stands in the new world, two units along
    // negative z, and must be reached within five seconds.
    ASSERT_NO_FATAL_FAILURE(WalkTo(from + engine::Vector3{0, 0, -2.0f}, kSecond * 5));
}

}  // namespace
