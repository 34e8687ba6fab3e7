// The chest room, opened from its developer key at the desk and played with taps on its chests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "framework/chestroom/ChestRoomController.h"
#include "tests/support/HeadlessGame.h"

using Brightwell::ChestRoomController;
using Brightwell::ChestUIBehaviour;

namespace {

class ChestRoomPlayTest : public test_support::HeadlessGameTest {
protected:
    void Configure(app::AppOptions& o) override { o.developerKeys = true; }  // the room's desk key
    void PressDeveloperKey() {
        engine::Input::InjectKey(engine::KeyCode::K, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::K, false);
        Frames(1);
    }
    ChestUIBehaviour* Chest(int i) {
        return ChestRoomController::ChestsBehavioursArray().at(static_cast<size_t>(i)).Get();
    }
    void TapChest(int i) { Tap(Chest(i)->buttonRef.Get()); }
    bool ChestShowsPrize(int i) {
        ChestUIBehaviour* c = Chest(i);
        return c->itemRewardPanel->ActiveSelf() && !c->coinsRewardPanel->ActiveSelf();
    }
    bool ChestShowsCoins(int i) {
        ChestUIBehaviour* c = Chest(i);
        return c->coinsRewardPanel->ActiveSelf() && !c->itemRewardPanel->ActiveSelf();
    }
    std::string Coins() { return ChestRoomController::CoinsText()->GetText(); }
};

TEST_F(ChestRoomPlayTest, TheFirstRoomGivesCoinsTwiceThenThePrizeThenOneExtraKey) {
    Start();
    ASSERT_NE(ChestRoomController::Instance(), nullptr);
    EXPECT_FALSE(ChestRoomController::IsChestRoomOpened());
    ASSERT_EQ(ChestRoomController::ChestsBehavioursArray().size(), 9u);

    PressDeveloperKey();
    ASSERT_TRUE(ChestRoomController::IsChestRoomOpened());
    EXPECT_EQ(ChestRoomController::KeysLeft(), 3);
    EXPECT_EQ(Coins(), "20");
    EXPECT_FALSE(ChestRoomController::ExtraKeysButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ChestRoomController::CloseChestRoomButtonObject()->ActiveSelf());

    // The keys go from right to left; the first two chests hold coins.
    int coins = 20;
    for (int chest : {4, 0}) {
        engine::LogCapture log;
        TapChest(chest);
        ASSERT_TRUE(ChestShowsCoins(chest)) << chest;
        coins += std::stoi(Chest(chest)->coinRewardText->GetText());
        EXPECT_EQ(Coins(), std::to_string(coins));
        EXPECT_TRUE(log.Contains("[UI Module] Chest opened. Please add reward to current balance or unlock new item."));
    }
    EXPECT_EQ(ChestRoomController::RightKeyImage()->Sprite(), ChestRoomController::KeyUncollectedSprite());
    EXPECT_EQ(ChestRoomController::MiddleKeyImage()->Sprite(), ChestRoomController::KeyUncollectedSprite());
    EXPECT_EQ(ChestRoomController::LeftKeyImage()->Sprite(), ChestRoomController::KeySprite());

    // An opened chest does not take a key again.
    TapChest(4);
    EXPECT_EQ(ChestRoomController::KeysLeft(), 1);

    // The guarantee: the last key of a first opening wins the prize, and that is remembered.
    TapChest(8);
    EXPECT_TRUE(ChestShowsPrize(8));
    EXPECT_EQ(Coins(), std::to_string(coins));
    EXPECT_EQ(engine::Prefs::GetInt(ChestRoomController::WAS_CHEST_ROOM_LAUNCHED), 1);

    // The keys are spent: the extra keys are offered, and the close button follows 2 s later.
    ASSERT_TRUE(ChestRoomController::ExtraKeysButton()->GetGameObject()->ActiveSelf());
    Frames(60);
    EXPECT_FALSE(ChestRoomController::CloseChestRoomButtonObject()->ActiveSelf());
    Frames(75);
    EXPECT_TRUE(ChestRoomController::CloseChestRoomButtonObject()->ActiveSelf());

    {
        engine::LogCapture log;
        Tap(ChestRoomController::ExtraKeysButton());
        EXPECT_TRUE(log.Contains("[UI Module] Get extra keys button pressed. Please implement rewarded video here."));
    }
    EXPECT_EQ(ChestRoomController::KeysLeft(), 1);
    EXPECT_FALSE(ChestRoomController::ExtraKeysButton()->Interactable());
    TapChest(2);
    EXPECT_TRUE(ChestShowsCoins(2)) << "the prize is won once an opening";
    EXPECT_TRUE(ChestRoomController::IsChestRoomOpened());

    // The extra key spent, the room closes by itself 2.5 s later.
    Frames(140);
    EXPECT_TRUE(ChestRoomController::IsChestRoomOpened());
    Frames(20);
    EXPECT_FALSE(ChestRoomController::IsChestRoomOpened());

    // Won once, the prize is left to chance in later runs.
    Start();
    EXPECT_TRUE(ChestRoomController::WasLaunched());
}

TEST_F(ChestRoomPlayTest, WithThePrizeWonAndNoChanceEveryChestHoldsCoins) {
    Start();
    engine::Prefs::SetInt(ChestRoomController::WAS_CHEST_ROOM_LAUNCHED, 1);
    engine::Prefs::Save();
    Start();
    ChestRoomController::Instance()->mainPrizeChance = 0;
    PressDeveloperKey();
    for (int chest : {0, 1, 2}) {
        TapChest(chest);
        EXPECT_TRUE(ChestShowsCoins(chest)) << chest;
    }
    EXPECT_FALSE(ChestRoomController::IsTopPrizeOwned());
}

TEST_F(ChestRoomPlayTest, ExtraKeysAreCappedAtThreeAndTheRoomStaysWhileKeysAreLeft) {
    Start();
    PressDeveloperKey();
    TapChest(0);
    ASSERT_EQ(ChestRoomController::KeysLeft(), 2);

    ChestRoomController::AddExtraKeys(5);
    EXPECT_EQ(ChestRoomController::KeysLeft(), 3);
    for (auto* key : {ChestRoomController::LeftKeyImage(), ChestRoomController::MiddleKeyImage(),
                      ChestRoomController::RightKeyImage()})
        EXPECT_EQ(key->Sprite(), ChestRoomController::KeySprite());
    ChestRoomController::AddExtraKeys(0);
    ChestRoomController::AddExtraKeys(-2);
    EXPECT_EQ(ChestRoomController::KeysLeft(), 3);

    ChestRoomController::CloseChestRoom();
    EXPECT_TRUE(ChestRoomController::IsChestRoomOpened());
    // The developer key does not reopen (and refill) a room that is open.
    TapChest(1);
    PressDeveloperKey();
    EXPECT_EQ(ChestRoomController::KeysLeft(), 2);
}

TEST_F(ChestRoomPlayTest, AChestWithNoAmountsToDrawFromOpensEmpty) {
    Start();
    engine::Prefs::SetInt(ChestRoomController::WAS_CHEST_ROOM_LAUNCHED, 1);
    engine::Prefs::Save();
    Start();
    ChestRoomController::Instance()->mainPrizeChance = 0;
    ChestRoomController::Instance()->coinsRewardsList.clear();
    PressDeveloperKey();
    engine::LogCapture log;
    TapChest(3);
    EXPECT_TRUE(ChestShowsCoins(3));
    EXPECT_EQ(Chest(3)->coinRewardText->GetText(), "0");
    EXPECT_EQ(Coins(), "20");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

    // The amounts can be drawn afresh: nine of 25 r + 1.
    ChestRoomController::InitCoinsReward();
    ASSERT_EQ(ChestRoomController::CoinsRewardsList().size(), 9u);
    for (int amount : ChestRoomController::CoinsRewardsList()) {
        EXPECT_EQ((amount - 1) % 25, 0) << amount;
        EXPECT_GE(amount, 26);
        EXPECT_LE(amount, 376);
    }
}

}  // namespace
