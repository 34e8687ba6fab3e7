// The money cans beside the docks played as a person plays them: wait for one, walk up to it,
// stand still, tap the video button on its panel, and watch the purse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "bridge/KitEvents.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/hud/MoneyRVBehavior.h"
#include "game/hud/MoneyRVSpawner.h"
#include "game/port/LevelController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::AdsManager;
using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::MoneyRVBehavior;
using Brightwell::HarborFalcon::MoneyRVSpawner;
using Brightwell::HarborFalcon::WorldSpaceRVPanel;

constexpr int kSecond = 60;
// The kit's advert position behind the money reward.
constexpr const char* kMoneyAdvert = "coin_mfzs";

class MoneyRVPlayTest : public test_support::HeadlessGameTest {
protected:
    // HF_RECORD_MONEY_CAN names a file for this play's input (tools/screenshots draws the can's
    // panel from data/replays/MoneyCan.replay, the first play cut before its taps).
    void Configure(app::AppOptions& o) override {
        if (const char* to = std::getenv("HF_RECORD_MONEY_CAN")) o.record = to;
    }
    static kits::AndroidKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }

    // Plays until the spawner shows a can (offers wait for two minutes of play) and returns it.
    MoneyRVBehavior* WaitForCan() {
        const auto shown = [] {
            MoneyRVSpawner* spawner = MoneyRVSpawner::Instance();
            if (!spawner) return false;
            for (const auto& c : spawner->Cases())
                if (c->isOccupied) return true;
            return false;
        };
        game_->RunHeadless(kSecond * 200, shown);
        if (!shown()) return nullptr;
        for (const auto& c : MoneyRVSpawner::Instance()->Cases())
            if (c->isOccupied) return c->moneyRV.Get()->GetComponent<MoneyRVBehavior>();
        return nullptr;
    }
    // Walks onto the can (beside its middle, inside its trigger) and stands there.
    void StandAt(MoneyRVBehavior& can) {
        WalkTo(can.GetTransform()->Position() + engine::Vector3{0, 0, -1.0f});
        Frames(10);
    }
    // A fresh game played until the first can shows, and the player standing by it with its
    // panel open (can_).
    void OpenFirstCan() {
        ASSERT_NO_FATAL_FAILURE(Start());
        can_ = WaitForCan();
        ASSERT_NE(can_, nullptr) << "no money can appeared at the docks";
        ASSERT_NO_FATAL_FAILURE(StandAt(*can_));
        ASSERT_TRUE(can_->IsBusy()) << "standing still by the can did not open its panel";
    }
    MoneyRVBehavior* can_ = nullptr;

    void TapWorld(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::Camera* cam = engine::Camera::Main();
        ASSERT_NE(cam, nullptr);
        // The middle of the button as drawn (its rectangle's corners in the world).
        engine::Vector3 corners[4];
        button->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 p = cam->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        engine::Input::InjectPointerDown({p.x, p.y});
        Frames(1);
        engine::Input::InjectPointerUp({p.x, p.y});
        Frames(1);
    }
    static int MoneyAdverts() {
        int n = 0;
        for (const std::string& position : bridge_test::TextArgs(Kit(), "openAd")) n += position == kMoneyAdvert;
        return n;
    }
};

TEST_F(MoneyRVPlayTest, AWatchedVideoPaysTheCansRoundedAmountOnceAndTheCanGoes) {
    ASSERT_NO_FATAL_FAILURE(Start());
    MoneyRVBehavior* can = WaitForCan();
    ASSERT_NE(can, nullptr) << "no money can appeared at the docks";
    EXPECT_TRUE(LevelController::CanShowRVs());
    const std::int32_t amount = can->Amount();
    ASSERT_GT(amount, 0);
    // A can pays the shared reward amount, a briefcase twice that: both already rounded.
    EXPECT_TRUE(LevelController::RoundRVReward(static_cast<float>(amount)) == amount ||
                LevelController::RoundRVReward(static_cast<float>(amount / 2)) * 2 == amount);

    ASSERT_NO_FATAL_FAILURE(StandAt(*can));
    ASSERT_TRUE(can->IsBusy()) << "standing still by the can did not open its panel";
    WorldSpaceRVPanel* panel = can->wsRVPanel.Get();
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_TRUE(panel->IsAdButtonShown());

    const std::int32_t before = Money();
    const int advertsBefore = MoneyAdverts();
    // Impatient taps while the video plays ask for one video and pay once.
    TapWorld(panel->adButton.Get());
    TapWorld(panel->adButton.Get());
    TapWorld(panel->adButton.Get());
    EXPECT_EQ(MoneyAdverts(), advertsBefore + 1);
    EXPECT_TRUE(AdsManager::IsRewardedVideoShowing());
    EXPECT_TRUE(Kit().IsAdvertPlaying(kMoneyAdvert)) << "the desktop shows nothing of the video";
    EXPECT_EQ(Money(), before) << "paid before the video ended";

    Frames(kSecond * 4);
    EXPECT_FALSE(AdsManager::IsRewardedVideoShowing());
    EXPECT_FALSE(Kit().IsAdvertPlaying(kMoneyAdvert));
    EXPECT_EQ(Money(), before + amount);
    EXPECT_FALSE(can->GetGameObject()->ActiveSelf()) << "the can stays after paying";
    // Nothing more arrives later.
    Frames(kSecond * 2);
    EXPECT_EQ(Money(), before + amount);
    if (std::getenv("HF_RECORD_MONEY_CAN")) game_->Quit();  // writes the recording
}

TEST_F(MoneyRVPlayTest, AFailedVideoPaysNothingAndTheCanStaysUntilThePlayerWalksOff) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstCan());
    MoneyRVBehavior* can = can_;
    WorldSpaceRVPanel* panel = can->wsRVPanel.Get();

    for (const kits::AnswerOutcome outcome : {kits::AnswerOutcome::Failure, kits::AnswerOutcome::NotReady}) {
        SCOPED_TRACE(kits::AnswerOutcomeName(outcome));
        Kit().ScriptAdvert(kMoneyAdvert, true, kits::AnswerScript::LaterWith(20, outcome));
        const std::int32_t before = Money();
        TapWorld(panel->adButton.Get());
        Frames(kSecond * 3);
        EXPECT_EQ(Money(), before);
        EXPECT_TRUE(can->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(can->IsBusy()) << "the panel stays open after a failed video";
        EXPECT_FALSE(AdsManager::IsRewardedVideoShowing());
    }

    // Walking off collapses the panel; the can stays on show.
    const engine::Vector3 at = can->GetTransform()->Position();
    WalkTo(at + engine::Vector3{0, 0, -11.0f});
    Frames(5);
    EXPECT_FALSE(can->IsBusy());
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(can->GetGameObject()->ActiveSelf());
}

TEST_F(MoneyRVPlayTest, TheGemButtonBuysTheMoneyWithExactlyItsPriceAndNotWithLess) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstCan());
    MoneyRVBehavior* can = can_;
    WorldSpaceRVPanel* panel = can->wsRVPanel.Get();
    const std::int32_t price = can->gems;
    const std::int32_t amount = can->Amount();

    CurrenciesController::Set(Currency::Type::Gems, price - 1);
    const std::int32_t before = Money();
    TapWorld(panel->gemButton.Get());
    Frames(kSecond * 3);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Gems), price - 1);
    EXPECT_TRUE(can->IsBusy());

    CurrenciesController::Set(Currency::Type::Gems, price);
    TapWorld(panel->gemButton.Get());
    TapWorld(panel->gemButton.Get());  // the panel has closed: a second tap buys nothing
    Frames(kSecond * 3);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Gems), 0);
    EXPECT_EQ(Money(), before + amount);
    EXPECT_FALSE(can->GetGameObject()->ActiveSelf());
}

}  // namespace
