// The shop page in the running game from a fresh data folder, opened with the main screen's
// shop button and played with taps: the daily gems, the weekly pass bought with videos (through
// the desktop kit stand-in) and its gems day after day, and the gallery's roulette. The wall
// clock is the test's own; days pass by moving it, and restarts are real restarts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/panels/VideoIcons.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/UIController.h"
#include "game/hud/HoverboardSpawner.h"
#include "game/hud/IAPShopWeek.h"
#include "game/hud/StoreCharactersPreview.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIIAPShop.h"
#include "kits/android/AndroidKitStandIn.h"
#include "services/meta/IWeeklyPass.h"
#include "services/meta/shop/DailyGems.h"
#include "services/meta/shop/DayManager.h"
#include "services/meta/shop/ShopDates.h"
#include "services/meta/shop/WeekManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using IAPShop::IAPShopWeek;
using IAPShop::UIIAPShop;
using IAPShop::WeekManager;

constexpr int kSecond = 60;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kDayMs = 24 * 60 * kMinuteMs;
constexpr const char* kPassAdvert = "sign_mfzs";

class ShopPlayTest : public test_support::HeadlessGameTest {
protected:
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    engine::FixedWallClock& Clock() { return *std::static_pointer_cast<engine::FixedWallClock>(clock_); }
    static std::int32_t Gems() { return CurrenciesController::Get(Currency::Type::Gems); }
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

    UIIAPShop& OpenShop() {
        UIGame* screen = UIGame::Instance();
        EXPECT_NE(screen, nullptr);
        Tap(screen->iapButtonRectTransform->GetComponent<engine::Button>());
        Frames(kSecond / 2);
        auto* page = UIController::GetPage<UIIAPShop>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page->IsPageDisplayed()) << "the shop button opened no shop";
        return *page;
    }
    void CloseShop(UIIAPShop& page) {
        Tap(page.closeButton.Get());
        Frames(kSecond / 2);
        EXPECT_FALSE(page.IsPageDisplayed());
    }
    static IAPShopWeek& Pass(UIIAPShop& page) {
        auto* pass = page.GetGameObject()->GetComponentInChildren<IAPShopWeek>(true);
        EXPECT_NE(pass, nullptr);
        return *pass;
    }
    // A tap on the pass's button and the whole video, until the stand-in answers.
    void TapPass(UIIAPShop& page) {
        Tap(Pass(page).payButton.Get());
        Frames(kSecond * 6);
        EXPECT_FALSE(Kit().IsAdvertPlaying(kPassAdvert));
    }
    // A finger's tap in the middle of what the rectangle draws.
    void TapOn(engine::RectTransform* rect) {
        ASSERT_NE(rect, nullptr);
        engine::UISystem::UpdateLayout(World());
        const engine::Rect r = rect->ScreenRect();
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(centre);
        Frames(1);
        engine::Input::InjectPointerUp(centre);
        Frames(1);
    }
    static bool DailyMarked() {
        UIGame* screen = UIGame::Instance();
        return screen && Shown(screen->iapRewardObject.Get());
    }
};

// With the clock standing still and then moved on: the daily gems once, then not again until a
// day later; they are the player's from the tap, even when the game is closed with the page
// still open.
TEST_F(ShopPlayTest, TheDailyGemsComeOncePerDayAndAreKeptFromTheTap) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(DailyMarked()) << "a new game has its daily gems waiting";
    UIIAPShop& page = OpenShop();
    engine::Button* claim = page._dailyRewardButton.Get();
    ASSERT_TRUE(claim->Interactable());
    EXPECT_TRUE(Shown(page._dailyNotifications[0]->GetGameObject()));

    const std::int32_t before = Gems();
    Tap(claim);
    EXPECT_EQ(Gems(), before + 5) << "granted when claimed, not when the page closes";
    EXPECT_FALSE(claim->Interactable());
    EXPECT_FLOAT_EQ(claim->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FALSE(Shown(page._dailyNotifications[0]->GetGameObject()));
    EXPECT_FALSE(DailyMarked());
    Tap(claim);
    EXPECT_EQ(Gems(), before + 5) << "a second tap gave more";
    // The moment it comes back, stored in the one invariant form.
    const std::string stored = engine::Prefs::GetString(IAPShop::DailyGems::kKey);
    EXPECT_EQ(stored, IAPShop::InstantText(engine::Time::UtcNowMs() + kDayMs));

    // Closed with the page still open: the gems stay, and so does the cooldown.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Gems(), before + 5);
    EXPECT_FALSE(DailyMarked());

    struct Row {
        std::int64_t later;  // after the claim
        bool available;
    };
    const Row rows[] = {{kDayMs - kMinuteMs, false}, {kDayMs + kMinuteMs, true}};
    std::int64_t moved = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.later);
        Clock().AdvanceMs(row.later - moved);
        moved = row.later;
        ASSERT_NO_FATAL_FAILURE(Start());
        EXPECT_EQ(DailyMarked(), row.available);
        UIIAPShop& again = OpenShop();
        EXPECT_EQ(again._dailyRewardButton->Interactable(), row.available);
        const std::int32_t had = Gems();
        Tap(again._dailyRewardButton.Get());
        EXPECT_EQ(Gems(), had + (row.available ? 5 : 0));
        CloseShop(again);
    }
}

// Two videos, a restart, the third video: the pass. It pays 5 gems at once and 5 more on each of
// its seven days, once a day however often the button is tapped, and then it is over.
TEST_F(ShopPlayTest, TheWeeklyPassPaysOnEachOfItsSevenDaysAndNeverTwiceOnOne) {
    ASSERT_NO_FATAL_FAILURE(Start());
    IWeeklyPass* granted = Collaborator<IWeeklyPass>::Get();
    ASSERT_NE(granted, nullptr) << "nobody answers for the weekly pass";
    UIIAPShop* page = &OpenShop();
    IAPShopWeek* pass = &Pass(*page);
    EXPECT_EQ(pass->timeText->GetText(), "享受7天特权");
    EXPECT_EQ(pass->adText->GetText(), "购买(0/3)");
    EXPECT_EQ(Shown(pass->adIcon.Get()), !KPTOOL::IsAdVidieoManager::AdCoinText().empty()) << "the video mark";
    TapPass(*page);
    TapPass(*page);
    EXPECT_EQ(pass->adText->GetText(), "购买(2/3)");
    EXPECT_FALSE(granted->WeekPurchase());

    ASSERT_NO_FATAL_FAILURE(Start());
    page = &OpenShop();
    pass = &Pass(*page);
    EXPECT_EQ(pass->adText->GetText(), "购买(2/3)") << "the count was lost in the restart";
    const std::int32_t before = Gems();
    const std::int64_t bought = engine::Time::UtcNowMs();
    TapPass(*page);
    granted = Collaborator<IWeeklyPass>::Get();
    EXPECT_TRUE(granted->WeekPurchase());
    EXPECT_TRUE(granted->InfiniteHoverboard()) << "the pass grants the endless hoverboard";
    EXPECT_EQ(Gems(), before + 5);
    EXPECT_EQ(KpPlayerPrefs::GetInt(IAPShopWeek::PrefsName, -1), 0);
    EXPECT_FALSE(Shown(pass->adText->GetGameObject()));
    EXPECT_TRUE(Shown(pass->gemObj.Get()));
    EXPECT_EQ(KpPlayerPrefs::GetStr(WeekManager::PrefsDayName, ""), IAPShop::InstantText(bought + 7 * kDayMs));
    Frames(kSecond * 2);
    EXPECT_EQ(pass->timeText->GetText(), "剩余: 07天 00时 00分") << "the clock stands still: all seven days left";

    // Day 1 is the day it was bought; restarts on days 3 and 6 change nothing.
    std::int32_t expected = before + 5;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        if (day > 1) Clock().AdvanceMs(kDayMs);
        if (day == 3 || day == 6) {
            ASSERT_NO_FATAL_FAILURE(Start());
            page = &OpenShop();
            pass = &Pass(*page);
        }
        Frames(kSecond * 2);
        ASSERT_TRUE(Collaborator<IWeeklyPass>::Get()->WeekPurchase());
        EXPECT_TRUE(Shown(pass->gemObj.Get()));
        Tap(pass->payButton.Get());
        Tap(pass->payButton.Get());
        expected += 5;
        EXPECT_EQ(Gems(), expected);
        EXPECT_EQ(KpPlayerPrefs::GetStr(WeekManager::PrefsGemName, ""), IAPShop::DayText(engine::Time::LocalNowMs()));
        Frames(kSecond * 2);
        EXPECT_FALSE(Shown(pass->gemObj.Get()));
        EXPECT_TRUE(Shown(pass->purchasedObj.Get()));
    }
    // Seven days on from the purchase it is over: no gems, the endless board gone, and the button
    // asks for videos again.
    Clock().AdvanceMs(kDayMs);
    Frames(kSecond * 2);
    IWeeklyPass* over = Collaborator<IWeeklyPass>::Get();
    EXPECT_FALSE(over->WeekPurchase());
    EXPECT_FALSE(over->InfiniteHoverboard());
    EXPECT_EQ(pass->timeText->GetText(), "享受7天特权");
    const std::int32_t last = Gems();
    Tap(pass->payButton.Get());
    EXPECT_TRUE(Kit().IsAdvertPlaying(kPassAdvert)) << "an expired pass asks for a video";
    Frames(kSecond * 6);
    EXPECT_EQ(Gems(), last);
    EXPECT_EQ(KpPlayerPrefs::GetInt(IAPShopWeek::PrefsName, -1), 1);
    EXPECT_FALSE(HoverboardSpawner::IsInifiteModeEnabled()) << "the endless board ends with the pass";
    EXPECT_FALSE(HoverboardSpawner::IsActive());
}

// The shop's hoverboard switch shows only with the pass, and turns the endless ride off and on.
TEST_F(ShopPlayTest, TheHoverboardSwitchShowsWithThePassAndTurnsTheEndlessRideOffAndOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIIAPShop* page = &OpenShop();
    EXPECT_FALSE(Shown(page->hoverboardToggle->GetGameObject()));
    for (int video = 0; video < 3; ++video) TapPass(*page);
    CloseShop(*page);
    page = &OpenShop();
    engine::Toggle* ride = page->hoverboardToggle.Get();
    ASSERT_TRUE(Shown(ride->GetGameObject()));
    EXPECT_TRUE(ride->IsOn());
    IWeeklyPass* granted = Collaborator<IWeeklyPass>::Get();
    EXPECT_TRUE(granted->InfiniteHoverboard());
    Frames(2);
    // The player rides the endless board: no countdown runs it out.
    EXPECT_TRUE(HoverboardSpawner::IsInifiteModeEnabled());
    EXPECT_TRUE(HoverboardSpawner::IsActive());
    TapOn(ride->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(ride->IsOn());
    EXPECT_FALSE(granted->InfiniteHoverboard());
    EXPECT_TRUE(granted->WeekPurchase()) << "the switch turns the ride off, not the pass";
    Frames(2);
    EXPECT_FALSE(HoverboardSpawner::IsActive()) << "the switch takes the board away";
    EXPECT_TRUE(HoverboardSpawner::IsInifiteModeEnabled());

    // The choice outlives a restart, and the switch turns it back on.
    ASSERT_NO_FATAL_FAILURE(Start());
    page = &OpenShop();
    ride = page->hoverboardToggle.Get();
    EXPECT_FALSE(ride->IsOn());
    EXPECT_FALSE(Collaborator<IWeeklyPass>::Get()->InfiniteHoverboard());
    TapOn(ride->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(Collaborator<IWeeklyPass>::Get()->InfiniteHoverboard());
    Frames(2);
    EXPECT_TRUE(HoverboardSpawner::IsActive());
}

// The shop's two character previews shown one at a time for their pictures, half a second each,
// then both back on the page as before; a second start while it runs changes nothing.
TEST_F(ShopPlayTest, ThePreviewCaptureShowsEachCharacterAloneThenGivesThePageItsPicturesBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIIAPShop& page = OpenShop();
    auto* capture = page.GetGameObject()->GetComponentInChildren<StoreCharactersPreview>(true);
    ASSERT_NE(capture, nullptr);
    ASSERT_EQ(capture->previews.size(), 2u);
    engine::GameObject* pirate = capture->previews[0].Get();
    engine::GameObject* board = capture->previews[1].Get();
    ASSERT_TRUE(Shown(pirate) && Shown(board));

    const auto alone = [&](engine::GameObject* one) {
        return Shown(pirate) == (one == pirate) && Shown(board) == (one == board);
    };
    capture->TakeScreenshots();
    EXPECT_TRUE(capture->isProceeding);
    EXPECT_TRUE(Until([&] { return alone(pirate); }, 3));
    Frames(kSecond / 4);
    EXPECT_TRUE(alone(pirate));
    capture->TakeScreenshots();  // ignored: the run goes on where it was
    EXPECT_TRUE(Until([&] { return alone(board); }, kSecond / 2));
    Frames(kSecond / 4);
    EXPECT_TRUE(alone(board));
    EXPECT_TRUE(Until([&] { return !capture->isProceeding; }, kSecond / 2));
    EXPECT_TRUE(Shown(pirate) && Shown(board)) << "the page lost its pictures";

    // Cut short by closing the page: the pictures come back and a new run can start.
    capture->TakeScreenshots();
    Frames(kSecond / 4);
    ASSERT_TRUE(alone(pirate));
    CloseShop(page);
    UIIAPShop& again = OpenShop();
    EXPECT_EQ(&again, &page);
    EXPECT_FALSE(capture->isProceeding);
    EXPECT_TRUE(Shown(pirate) && Shown(board)) << "a cut run kept the pictures hidden";
    capture->TakeScreenshots();
    EXPECT_TRUE(Until([&] { return alone(pirate); }, 3)) << "a cut run stopped every later one";
}

// The day count in the running game: the first start is day 1 of week 1, and a start eight
// days later is day 2 of week 2, counted from the stored first day.
TEST_F(ShopPlayTest, TheDayCountRunsFromTheFirstStartAcrossRestarts) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(log.Contains("Days since first launch: 0, current week: 1, current day: 1"));
    const std::string first = engine::Prefs::GetString(IAPShop::DayManager::kFirstLaunchKey);
    EXPECT_FALSE(first.empty());
    Clock().AdvanceMs(8 * kDayMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(log.Contains("Days since first launch: 8, current week: 2, current day: 2"));
    IAPShop::DayManager* days = IAPShop::DayManager::Instance();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->TotalDays(), 9);
    EXPECT_EQ(engine::Prefs::GetString(IAPShop::DayManager::kFirstLaunchKey), first);
}

}  // namespace
