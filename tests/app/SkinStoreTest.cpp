#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/store/StoreController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/hud/VideoPreviewController.h"
#include "game/port/LevelController.h"
#include "tests/support/HeadlessGame.h"

// The skin store on the authored products: a skin unlocked the way the new-level panel does it
// is worn at once, is still worn after the game is closed and started again on the same data
// folder, and its boost is in place once the level has loaded.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

constexpr std::int32_t kFisher = 1;    // the default skin, no boost
constexpr std::int32_t kSailor = 2;    // player speed x1.1
constexpr std::int32_t kMerchant = 3;  // income x1.1

class SkinStoreTest : public test_support::HeadlessGameTest {
protected:
    static std::int32_t Selected() { return StoreController::GetSelectedProductSkinID(StoreProductType::PlayerSkin); }
    static const PlayerSkinProduct& Skin(std::int32_t id) {
        return *dynamic_cast<const PlayerSkinProduct*>(StoreController::GetProduct(id));
    }
    static std::string WornModel() {
        PlayerGraphics* graphics = PlayerBehavior::Instance()->Graphics();
        return graphics ? graphics->GetGameObject()->Name() : std::string();
    }
};

TEST_F(SkinStoreTest, AnUnlockedSkinIsKeptOverARestartAndItsBoostIsAppliedAtTheNextLoad) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(StoreController::IsInitialized());
    EXPECT_EQ(Selected(), kFisher);
    EXPECT_EQ(WornModel(), "Skin_Fisher(Clone)");
    ASSERT_EQ(Skin(kSailor).boostType, BoostType::SpeedBoost);
    ASSERT_EQ(Skin(kMerchant).boostType, BoostType::IncomeBoost);
    const float sailorSpeed = Skin(kSailor).boostValue;
    const float merchantIncome = Skin(kMerchant).boostValue;
    ASSERT_GT(sailorSpeed, 1.0f);
    ASSERT_GT(merchantIncome, 1.0f);
    EXPECT_FLOAT_EQ(PlayerBehavior::Instance()->SpeedBoost(), 1.0f);

    // A level-up's skin reward: unlocked, worn and boosting at once.
    StoreController::UnlockProduct(kSailor);
    Frames(2);
    EXPECT_EQ(Selected(), kSailor);
    EXPECT_EQ(WornModel(), "Skin_Sailor(Clone)");
    EXPECT_FLOAT_EQ(PlayerBehavior::Instance()->SpeedBoost(), sailorSpeed);
    const float baseSpeed = PlayerBehavior::Instance()->MaxSpeed() / sailorSpeed;

    // Closed and started again on the same data: the level load applies the kept skin's boost.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Selected(), kSailor);
    EXPECT_EQ(StoreController::Save()->unlockedProductsIds, (std::vector<std::int32_t>{kFisher, kSailor}));
    EXPECT_EQ(WornModel(), "Skin_Sailor(Clone)");
    EXPECT_FLOAT_EQ(PlayerBehavior::Instance()->SpeedBoost(), sailorSpeed);
    EXPECT_NEAR(PlayerBehavior::Instance()->MaxSpeed(), baseSpeed * sailorSpeed, 1e-4f);
    EXPECT_FLOAT_EQ(MoneyStackBehaviour::BoostIncomeMultiplier(), 1.0f);

    // An income skin: after the next restart its multiplier is on and the speed factor is back to 1.
    StoreController::UnlockProduct(kMerchant);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Selected(), kMerchant);
    EXPECT_FLOAT_EQ(MoneyStackBehaviour::BoostIncomeMultiplier(), merchantIncome);
    EXPECT_FLOAT_EQ(PlayerBehavior::Instance()->SpeedBoost(), 1.0f);
    EXPECT_NEAR(PlayerBehavior::Instance()->MaxSpeed(), baseSpeed, 1e-4f);

    // Back to the default skin from the store's tile: kept, and no boost left anywhere.
    ASSERT_TRUE(StoreController::TryToSelectProduct(kFisher));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Selected(), kFisher);
    EXPECT_EQ(WornModel(), "Skin_Fisher(Clone)");
    EXPECT_FLOAT_EQ(MoneyStackBehaviour::BoostIncomeMultiplier(), 1.0f);
}

// The offers' previews are there from the start, found by name; none has a video on desktop, so
// each shows its still picture.
TEST_F(SkinStoreTest, TheOffersPreviewsAreRegisteredAtStartWithTheirStillPictures) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const char* name : {"Seagull", "Pirate", "Hoverboard"}) {
        VideoPreviewCase* preview = VideoPreviewController::GetPreview(VideoPreviewController::GetHash(name));
        ASSERT_NE(preview, nullptr) << name;
        EXPECT_FALSE(preview->IsActive()) << name;
        EXPECT_FALSE(preview->Sprite().empty()) << name;
    }
}

}  // namespace
