// Level-ups played as a person plays them: a purchase crosses the next level's threshold, the
// stars fly to the bar, the new-level panel opens over the port, and its reward is claimed with
// a tap (or doubled by a video first).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "bridge/panels/KitPanels.h"
#include "bridge/panels/KpUIManager.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/store/StoreController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/ExperienceUIController.h"
#include "game/hud/UnlockedXPItemBehUI.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using namespace Brightwell::HarborFalcon;

constexpr int kSecond = 60;
// The kit's advert position behind the doubled level reward.
constexpr const char* kDoubleAdvert = "double_mfzs";

class NewLevelPanelPlayTest : public test_support::HeadlessGameTest {
protected:
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }
    static const ExperienceLevelData& Row(std::int32_t level) {
        return *ExperienceController::Instance()->Database()->GetDataForLevel(level);
    }
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    // Points that bring the player to one short of the next level, their stars landed.
    void GainToJustBelowNextLevel() {
        const std::int32_t missing = Row(ExperienceController::CurrentLevel() + 1).experienceRequired -
                                     ExperienceController::ExperiencePoints() - 1;
        if (missing > 0) ExperienceController::GainXPPoints(missing);
        Frames(kSecond * 3);
    }
    // Plays until the panel is open and its reveal is over; `eachFrame` looks at every frame on
    // the way.
    bool UntilClaimable(const std::function<void()>& eachFrame = {}) {
        ExperienceUIController* panel = test_support::NewLevelPanel();
        for (int i = 0; i < kSecond * 8 && !(panel && panel->IsClaimable()); ++i) {
            Frames(1);
            if (eachFrame) eachFrame();
        }
        return panel && panel->IsClaimable();
    }
    // The claim button is on the screen with no label on it.
    static bool ClaimButtonIsBlank(const ExperienceUIController& panel) {
        const engine::Button* button = panel.claimCloseButton.Get();
        const engine::Text* label = panel.claimText.Get();
        return button && button->GetGameObject()->ActiveInHierarchy() &&
               !(label && label->GetGameObject()->ActiveInHierarchy() && !label->GetText().empty());
    }
    // The shown claim button says what it does: its label has every glyph in the interface
    // font, fits on the button and stands out from the button's face.
    static void ExpectClaimButtonReadable(const ExperienceUIController& panel) {
        const engine::Button* button = panel.claimCloseButton.Get();
        const engine::Text* label = panel.claimText.Get();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(button->GetGameObject()->ActiveInHierarchy());
        EXPECT_TRUE(label->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(label->GetText(), "领取");
        const engine::Font* font = engine::Font::Default();
        ASSERT_NE(font, nullptr) << "no interface font";
        for (size_t i = 0; i < label->GetText().size();) {
            const uint32_t c = engine::TextLayout::DecodeUtf8(label->GetText(), i);
            EXPECT_TRUE(font->HasGlyph(c)) << "the font has no glyph U+" << std::hex << c;
        }
        const engine::Rect face = button->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect text = label->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GT(label->PreferredWidth(), 0.0f);
        EXPECT_LE(label->PreferredWidth(), text.width) << "the label runs off the button";
        EXPECT_TRUE(face.x <= text.x && text.x + text.width <= face.x + face.width) << "the label is off the button";
        const engine::Image* image = button->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        const engine::Color a = label->GetColor(), b = image->GetColor();
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.6f)
            << "the label's colour is lost on the button's face";
        EXPECT_GT(a.a, 0.99f) << "the label has not faded in";
    }
};

TEST_F(NewLevelPanelPlayTest, APurchaseThatLevelsUpOpensThePanelAndItsRewardIsPaidOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ExperienceUIController* panel = test_support::NewLevelPanel();
    ASSERT_NE(panel, nullptr) << "the game screen has no experience bar";
    EXPECT_FALSE(panel->IsPanelOpen());
    GainToJustBelowNextLevel();
    const std::int32_t level = ExperienceController::CurrentLevel();
    EXPECT_FALSE(panel->IsPanelOpen()) << "a gain short of the threshold opened the panel";

    // The first dock's workers stage, paid by standing in its zone.
    PierBehavior* dock = LevelController::Harbor()->GetPier(0);
    ASSERT_NE(dock, nullptr);
    UpgradePurchaseZoneBehavior* workers = dock->WorkersUpgradePoint();
    ASSERT_NE(workers, nullptr);
    CurrenciesController::Set(Currency::Type::Money, workers->AmountLeft() + 10);
    const int next = workers->NextLevel();
    WalkTo(workers->GetTransform()->Position());
    for (int i = 0; i < kSecond * 10 && workers->NextLevel() == next; ++i) Frames(1);
    ASSERT_GT(workers->NextLevel(), next) << "the workers stage was not bought";
    int blankClaimFrames = 0;
    ASSERT_TRUE(UntilClaimable([&] { blankClaimFrames += ClaimButtonIsBlank(*panel); }))
        << "the level-up opened no new-level panel";
    EXPECT_EQ(blankClaimFrames, 0) << "the claim button stood blank on the panel while it revealed itself";
    EXPECT_EQ(ExperienceController::CurrentLevel(), level + 1);
    EXPECT_EQ(panel->newlyReachedLevelText->GetText(), std::to_string(level + 1));
    EXPECT_EQ(panel->expLevelText->GetText(), std::to_string(level + 1)) << "the bar shows the old level";
    EXPECT_TRUE(PlayerBehavior::IsPurchasePaused()) << "purchases go on behind the panel";
    // Over a dimmed port.
    EXPECT_NEAR(panel->fadePanelImage->Alpha(), ExperienceUIController::FADE_ALPHA, 1e-4f);
    EXPECT_EQ(panel->newLevelPanelRectTransform->AnchoredPosition().y, ExperienceUIController::DEFAULT_POSITION.y);
    const std::int32_t reward = Row(level + 1).moneyReward;
    ASSERT_GT(reward, 0);
    EXPECT_EQ(panel->rewardText->GetText(), "+" + std::to_string(reward));
    // A look at the panel: its claim button says what it does.
    Frames(kSecond / 2);
    ASSERT_NO_FATAL_FAILURE(ExpectClaimButtonReadable(*panel));

    // Two impatient taps: the panel closes once and pays once, when the bills have landed.
    const std::int32_t before = Money();
    ASSERT_TRUE(test_support::TapOnScreen(panel->claimCloseButton.Get(), [this](int n) { Frames(n); }));
    test_support::TapOnScreen(panel->closeFullscreenButton.Get(), [this](int n) { Frames(n); });
    EXPECT_EQ(Money(), before) << "paid before the bills landed";
    for (int i = 0; i < kSecond * 5 && panel->IsPanelOpen(); ++i) Frames(1);
    EXPECT_FALSE(panel->IsPanelOpen());
    EXPECT_FALSE(panel->newLevelPanel->ActiveSelf());
    Frames(kSecond * 3);
    EXPECT_EQ(Money(), before + reward);
    // The camera shows what the level opened; purchases resume after it.
    for (int i = 0; i < kSecond * 10 && PlayerBehavior::IsPurchasePaused(); ++i) Frames(1);
    EXPECT_FALSE(PlayerBehavior::IsPurchasePaused());

    // A restart keeps the level and the money.
    const std::int32_t money = Money();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(ExperienceController::CurrentLevel(), level + 1);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(test_support::NewLevelPanel()->expLevelText->GetText(), std::to_string(level + 1));
    EXPECT_FALSE(test_support::NewLevelPanel()->IsPanelOpen()) << "the panel came back after a restart";
}

TEST_F(NewLevelPanelPlayTest, TheDoubleButtonPaysTwiceAfterAWatchedVideoAndNothingExtraAfterAFailedOne) {
    struct Case {
        const char* what;
        kits::AnswerOutcome outcome;
        int times;
    };
    const Case cases[] = {{"watched", kits::AnswerOutcome::Success, 2},
                          {"failed", kits::AnswerOutcome::Failure, 1},
                          {"not ready", kits::AnswerOutcome::NotReady, 1}};
    ASSERT_NO_FATAL_FAILURE(Start());
    ExperienceUIController* panel = test_support::NewLevelPanel();
    ASSERT_NE(panel, nullptr);
    const auto frames = [this](int n) { Frames(n); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kit().ScriptAdvert(kDoubleAdvert, true, kits::AnswerScript::LaterWith(20, c.outcome));
        GainToJustBelowNextLevel();
        ExperienceController::GainXPPoints(1);
        ASSERT_TRUE(UntilClaimable());
        const std::int32_t reward = Row(ExperienceController::CurrentLevel()).moneyReward;
        ASSERT_TRUE(panel->multiplyRewardButton->GetGameObject()->ActiveSelf()) << "no double button";
        const std::int32_t before = Money();
        ASSERT_TRUE(test_support::TapOnScreen(panel->multiplyRewardButton.Get(), frames));
        test_support::TapOnScreen(panel->multiplyRewardButton.Get(), frames);  // a second tap asks nothing
        Frames(kSecond * 4);
        if (c.times == 1) {
            EXPECT_TRUE(panel->IsPanelOpen()) << "the panel closed without the video";
            EXPECT_FALSE(panel->multiplyRewardButton->Interactable());
            ASSERT_TRUE(ClaimNewLevelPanel());
        }
        for (int i = 0; i < kSecond * 5 && panel->IsPanelOpen(); ++i) Frames(1);
        Frames(kSecond * 3);
        EXPECT_EQ(Money(), before + c.times * reward);
        Frames(kSecond * 2);
        EXPECT_EQ(Money(), before + c.times * reward) << "more arrived later";
    }
}

// A level whose bonus is a skin unlocks one of the locked skins as the panel opens and shows it
// as the new look; the panel's star button opens the kit's rating panel.
TEST_F(NewLevelPanelPlayTest, ASkinBonusUnlocksALockedSkinAndTheStarButtonOpensTheRatingPanel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ExperienceUIController* panel = test_support::NewLevelPanel();
    ASSERT_NE(panel, nullptr);
    // The first level whose row brings a skin.
    std::int32_t skinLevel = 0;
    const auto& rows = ExperienceController::Instance()->Database()->ExperienceData();
    for (size_t i = 1; i < rows.size() && !skinLevel; ++i)
        for (const UnlockedXPItemData& item : rows[i].unlockedBonusItems)
            if (item.IsSkin()) skinLevel = static_cast<std::int32_t>(i) + 1;
    ASSERT_GT(skinLevel, 1) << "no level brings a skin";
    ExperienceController::SetLevelDev(skinLevel - 1);
    Frames(kSecond * 3);  // what the level opened comes in
    const std::int32_t locked =
        Brightwell::StoreController::GetAmountOfLockedProductsByType(Brightwell::StoreProductType::PlayerSkin);
    ASSERT_GT(locked, 0);
    GainToJustBelowNextLevel();
    ExperienceController::GainXPPoints(1);
    ASSERT_TRUE(UntilClaimable());
    ASSERT_EQ(ExperienceController::CurrentLevel(), skinLevel);
    EXPECT_EQ(Brightwell::StoreController::GetAmountOfLockedProductsByType(Brightwell::StoreProductType::PlayerSkin),
              locked - 1);
    bool shown = false;
    for (const auto& row : panel->RewardPanels())
        if (row && row->Data().IsSkin()) {
            shown = true;
            EXPECT_TRUE(row->IsShown());
            EXPECT_EQ(row->descriptionText->GetText(), UnlockedXPItemBehUI::NEW_SKIN_TEXT);
            EXPECT_EQ(Brightwell::StoreController::GetSelectedProductSkinID(Brightwell::StoreProductType::PlayerSkin),
                      row->UnlockedSkinId())
                << "the new skin is not the one worn";
        }
    EXPECT_TRUE(shown) << "no skin row on the panel";

    ASSERT_NE(KPTOOL::KpUIManager::Inst(), nullptr);
    ASSERT_TRUE(test_support::TapOnScreen(panel->StarButton.Get(), [this](int n) { Frames(n); }));
    KPTOOL::StarPanel* rating = KPTOOL::KpUIManager::Inst()->Panel<KPTOOL::StarPanel>();
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(rating->IsShown());
    rating->Hide();
    Frames(5);
    EXPECT_TRUE(ClaimNewLevelPanel());
}

// The second world caps the level at its own cap: from its save, experience rises past level 10
// and the level's lock opens.
TEST_F(NewLevelPanelPlayTest, InTheSecondWorldExperienceRisesPastLevelTen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    LevelController::LoadSecondWorld();
    game_->RunHeadless(kSecond * 30,
                       [] { return LevelController::LevelNumber() == 2 && !LevelController::IsLoading(); });
    ASSERT_EQ(LevelController::LevelNumber(), 2);
    ASSERT_NO_FATAL_FAILURE(Start());  // the save brings the player back to the second world
    ASSERT_EQ(LevelController::LevelNumber(), 2);

    ExperienceController::SetLevelDev(10);
    Frames(kSecond);
    EXPECT_FALSE(ExperienceController::IsMax()) << "the second world is capped as the first";
    const LockedByXPItem opened = Row(11).lockedItem;
    EXPECT_FALSE(ExperienceController::IsItemUnlocked(opened));
    GainToJustBelowNextLevel();
    ExperienceController::GainXPPoints(1);
    ASSERT_TRUE(ClaimNewLevelPanel()) << "no new-level panel for level 11";
    EXPECT_EQ(ExperienceController::CurrentLevel(), 11);
    EXPECT_EQ(test_support::NewLevelPanel()->expLevelText->GetText(), "11");
    for (int i = 0; i < kSecond * 6 && !ExperienceController::IsItemUnlocked(opened); ++i) Frames(1);
    EXPECT_TRUE(ExperienceController::IsItemUnlocked(opened));
}

}  // namespace
