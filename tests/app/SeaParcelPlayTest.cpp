// The sea-parcel offer of the running game opens by itself: the boot scene's kit
// configuration fetch sets its interval, and each interval after the player closed the last
// one the reward window comes up with the sea parcel, unless the skin store is open then.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/UIStore.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::UIController;
using Brightwell::HarborFalcon::UIGame;
using Brightwell::HarborFalcon::UIStore;

constexpr int kSecond = 60;

class SeaParcelPlayTest : public test_support::HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        automaticSeaParcel = true;
    }
    // The kit stand-in's "zdcp", in frames.
    static int Interval() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return kit ? std::stoi(kit->Config().configValues.at("zdcp")) * kSecond : 0;
    }
    static UIRewardWindow& Window() {
        UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static bool WindowUp() { return Window().GetGameObject()->ActiveInHierarchy(); }
    // Declines the sea parcel the way a player does and plays until the window is gone; the
    // frame it went.
    std::int64_t Decline() {
        EXPECT_EQ(Window().Type(), RVType::HaiShangBaoGuo);
        Frames(kSecond / 2);
        Tap(Window().closeButtonObject->GetComponent<engine::Button>());
        EXPECT_TRUE(Until([] { return !WindowUp(); }, 5 * kSecond));
        return World().FrameCount();
    }
    static engine::Button* StoreButton() {
        engine::RectTransform* rect = UIGame::Instance()->storeButton.Get();
        return rect ? rect->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(SeaParcelPlayTest, TheSeaParcelOpensItselfEachIntervalAfterTheLastClosedAndNotOverTheSkinStore) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const int kInterval = Interval();
    ASSERT_GT(kInterval, 0);
    // The first comes one interval after the offer found the game screen.
    ASSERT_TRUE(Until(WindowUp, kInterval + 5 * kSecond));
    std::int64_t closed = Decline();

    // The next one a full interval after that window closed, not earlier.
    EXPECT_FALSE(Until(WindowUp, kInterval - (World().FrameCount() - closed) - 1));
    EXPECT_TRUE(Until(WindowUp, 5));
    closed = Decline();

    // The player has the skin store open when the interval ends: no window over it, and the
    // next try comes one interval later.
    Frames(kInterval - 5 * kSecond);
    Tap(StoreButton());
    UIStore* store = UIController::GetPage<UIStore>();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(Until([store] { return store->IsPageDisplayed(); }, kSecond));
    Frames(10 * kSecond);
    EXPECT_FALSE(WindowUp());
    UIController::HidePage<UIStore>();
    EXPECT_FALSE(Until(WindowUp, 2 * kInterval - (World().FrameCount() - closed) - 5 * kSecond));
    EXPECT_TRUE(Until(WindowUp, 10 * kSecond));
    EXPECT_EQ(Window().Type(), RVType::HaiShangBaoGuo);
}

}  // namespace
