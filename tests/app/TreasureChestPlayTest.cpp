// The treasure chest beside the first dock, played as a person plays it: walk to it, stand still,
// watch the video in its window, close the window on the reward. What the chest gives depends on
// the skins still locked, down to the last one and past it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/store/StoreController.h"
#include "framework/store/StoreDatabase.h"
#include "framework/store/StoreProduct.h"
#include "framework/ui/UIController.h"
#include "game/hud/TreasureChestBehaviour.h"
#include "game/hud/UITreasureWindow.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::StoreController;
using Brightwell::StoreProduct;
using Brightwell::StoreProductType;
using Brightwell::UIController;
using Brightwell::HarborFalcon::TreasureChestBehaviour;
using Brightwell::HarborFalcon::TreasureReward;

// Waits are counted in frames, so Frames(kSecond / 2) runs 30 of them.
constexpr int kSecond = 60;

// These three read the live store and purse at each call, so a test that checks a change has to
// keep the value from before it.
std::int32_t Locked() { return StoreController::GetAmountOfLockedProductsByType(StoreProductType::PlayerSkin); }
std::int32_t Unlocked() { return StoreController::GetAmountOfUnlockedProductsByType(StoreProductType::PlayerSkin); }
std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }

// Unlocks skins until only `left` stay locked.
void LeaveLocked(std::int32_t left) {
    // The locked count is read again before each product, so the loop stops as soon as `left` is
    // reached. It can only unlock, and it passes over skins that are sold as IAP or cannot be
    // unlocked. The count may therefore end above `left`, and the caller has to check it.
    for (const auto& ref : StoreController::Database()->Products()) {
        if (Locked() <= left) return;
        StoreProduct* product = ref.Get();
        if (product && product->type == StoreProductType::PlayerSkin && !StoreController::IsProductUnlocked(product) &&
            product->CanBeUnlocked() && !product->isIAP)
            StoreController::UnlockProduct(product);
    }
}

class TreasureChestPlayTest : public test_support::HeadlessGameTest {
protected:
    static UITreasureWindow& Window() {
        UITreasureWindow* window = UIController::GetPage<UITreasureWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Searches the world at each call, so after a new Start() it finds that world's chest. The
    // result may be null.
    TreasureChestBehaviour* Chest() { return World().FindObjectOfType<TreasureChestBehaviour>(); }

    // Walks to the chest, stands, watches the video and waits for the reward to show.
    void OpenTheChest() {
        // A failed ASSERT returns from this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops too.
        TreasureChestBehaviour* chest = Chest();
        ASSERT_NE(chest, nullptr) << "no chest in the first world";
        ASSERT_TRUE(chest->IsArmed());
        ASSERT_NO_FATAL_FAILURE(WalkTo(chest->GetTransform()->Position() + engine::Vector3{0, 0, 1.0f}));
        ASSERT_TRUE(Until([] { return Window().IsPageDisplayed(); }, kSecond))
            << "standing by the chest opened nothing";
        Frames(kSecond / 2);
        Tap(Window().videoButton.Get());
        // The big close button turning active is the sign that the reward is up. The window is
        // left open, so the caller can look at the reward and then close it, which is when it is
        // paid.
        ASSERT_TRUE(Until([] { return Window().closeButtonBig->GetGameObject()->ActiveInHierarchy(); }, kSecond * 5))
            << "the reward never showed";
    }
};

TEST(TreasureRewardTest, TheSkinsLeftDecideBeforeTheDraw) {
    struct Case {
        const char* what;
        float draw;
        std::int32_t unlocked, locked;
        TreasureReward reward;
    };
    // The chance is 0.5 in every row. A draw equal to it still gives money, while 0.51 gives a
    // skin. The row with 1 unlocked and 0 locked fixes the order of the rules: having no skin left
    // must win over the rule for the starting skin, or the chest would promise a skin that does
    // not exist.
    const Case cases[] = {
        {"only the starting skin: a skin whatever the draw", 0.0f, 1, 14, TreasureReward::Skin},
        {"a draw within the chance: money", 0.5f, 3, 12, TreasureReward::Money},
        {"a draw past the chance: a skin", 0.51f, 3, 12, TreasureReward::Skin},
        {"every skin unlocked: money whatever the draw", 1.0f, 15, 0, TreasureReward::Money},
        {"one skin in the whole store: money, there is no skin to give", 1.0f, 1, 0, TreasureReward::Money},
        {"the last locked skin past the chance: that skin", 1.0f, 14, 1, TreasureReward::Skin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreasureChestBehaviour::ChooseReward(c.draw, 0.5f, c.unlocked, c.locked), c.reward) << c.what;
}

TEST_F(TreasureChestPlayTest, AFirstChestGivesASkinThatIsUnlockedWhenTheWindowCloses) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // No draw is set up here: the test leans on the rule that with only the starting skin unlocked
    // the chest gives a skin whatever the draw.
    const std::int32_t unlocked = Unlocked();
    ASSERT_NO_FATAL_FAILURE(OpenTheChest());
    EXPECT_EQ(Window().CurrentRewardPanel(), Window().treasureSkinRewardPanel.Get());
    EXPECT_EQ(Unlocked(), unlocked) << "the skin is given on closing, not before";
    Tap(Window().closeButtonBig.Get());
    Frames(kSecond);
    EXPECT_FALSE(Window().IsPageDisplayed());
    EXPECT_EQ(Unlocked(), unlocked + 1);
    // Passes whether the chest is gone from the world or merely inactive.
    EXPECT_FALSE(Chest() && Chest()->GetGameObject()->ActiveInHierarchy()) << "an opened chest goes away";
}

TEST_F(TreasureChestPlayTest, TheLastLockedSkinIsGivenAndAStoreWithNoneLeftPaysMoneyWithoutFailing) {
    // One comes before none because LeaveLocked cannot lock a skin again. Start() gets 10 in the
    // first pass and 9 in the second.
    for (const std::int32_t left : {1, 0}) {
        SCOPED_TRACE(testing::Message() << left << " skin(s) left locked");
        ASSERT_NO_FATAL_FAILURE(Start(9 + static_cast<unsigned>(left)));
        LeaveLocked(left);
        ASSERT_EQ(Locked(), left);
        const std::int32_t money = Money();
        ASSERT_NO_FATAL_FAILURE(OpenTheChest());
        // With one skin left the draw may still choose money, so the checks after closing follow
        // the panel that was shown. With none left only money is accepted.
        const bool skin = Window().CurrentRewardPanel() == Window().treasureSkinRewardPanel.Get();
        if (left == 0) {
            EXPECT_FALSE(skin);
            EXPECT_EQ(Window().moneyRewardText->GetText().empty(), false);
        }
        // Read before the closing tap, so the payment is compared with the amount that held while
        // the reward was on show.
        const std::int32_t amount = TreasureChestBehaviour::CurrentMoneyReward();
        Tap(Window().closeButtonBig.Get());
        ASSERT_TRUE(Until([] { return !Window().IsPageDisplayed(); }, kSecond));
        Frames(kSecond * 3);  // the coins fly to the counter
        if (skin) {
            EXPECT_EQ(Locked(), 0) << "the last skin was not given";
            EXPECT_EQ(Money(), money);
        } else {
            EXPECT_GT(amount, 0);
            EXPECT_EQ(Money(), money + amount);
        }
    }
}

TEST_F(TreasureChestPlayTest, ClosingTheOfferRemovesTheChestAndGivesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::int32_t unlocked = Unlocked(), money = Money();
    TreasureChestBehaviour* chest = Chest();
    ASSERT_NE(chest, nullptr);
    // The approach is repeated here because OpenTheChest would go on to watch the video, and this
    // test has to leave while the offer is still open.
    ASSERT_NO_FATAL_FAILURE(WalkTo(chest->GetTransform()->Position() + engine::Vector3{0, 0, 1.0f}));
    ASSERT_TRUE(Until([] { return Window().IsPageDisplayed(); }, kSecond));
    Frames(kSecond / 2);
    Tap(Window().closeButtonCross.Get());
    Frames(kSecond);
    EXPECT_FALSE(Window().IsPageDisplayed());
    EXPECT_EQ(Unlocked(), unlocked);
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(chest->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
