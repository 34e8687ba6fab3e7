// The money cans beside the docks played as a person plays them: wait for one, walk up to it,
// stand still, tap the video button on its panel, and watch the purse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bridge/KitEvents.h"
#include "engine/assets/Instantiate.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "game/hud/MoneyRVBehavior.h"
#include "game/hud/MoneyRVPanelUI.h"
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

    // The money sprays on show (a pooled one is named after its template and a number).
    int Sprays() {
        return static_cast<int>(World()
                                    .FindAll([](engine::GameObject* g) {
                                        return g->Name().starts_with(MoneyRVBehavior::PARTICLE_MONEY_SPLASH);
                                    })
                                    .size());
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

    // The payout: the can's issuance animation and its spray of money, then its hide
    // animation, whose last frame sends it back to its pool.
    engine::Animator* animator = can->animator.Get();
    ASSERT_NE(animator, nullptr);
    bool issued = false, sprayed = false, hid = false;
    for (int f = 0; f < kSecond * 4; ++f) {
        Frames(1);
        issued |= animator->IsInState(MoneyRVBehavior::ISSUANCE_HASH);
        sprayed |= Sprays() > 0;
        hid |= can->GetGameObject()->ActiveSelf() && animator->IsInState(MoneyRVBehavior::HIDE_HASH);
    }
    EXPECT_TRUE(issued);
    EXPECT_TRUE(sprayed) << "no money spray";
    EXPECT_TRUE(hid) << "the can went without its hide animation";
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

TEST_F(MoneyRVPlayTest, ACanPaysItsAmountInFourEqualSlicesAndTheRestAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Start());
    MoneyRVBehavior* can = WaitForCan();
    ASSERT_NE(can, nullptr);
    struct Case {
        std::int32_t amount;
        std::vector<std::int32_t> slices;
    };
    // Handed out once each: the can goes after paying, so each case takes the next can.
    const Case cases[] = {{1003, {200, 200, 200, 200, 203}}, {4, {0, 0, 0, 0, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        if (!can) can = WaitForCan();
        ASSERT_NE(can, nullptr);
        can->Init(can->GetTransform()->Position(), c.amount);
        ASSERT_NO_FATAL_FAILURE(StandAt(*can));
        ASSERT_TRUE(can->IsBusy());
        CurrenciesController::Set(Currency::Type::Gems, can->gems);
        TapWorld(can->wsRVPanel.Get()->gemButton.Get());
        ASSERT_TRUE(can->IsIssuance());
        // A slice of 0 adds nothing the purse shows.
        std::vector<std::int32_t> paid;
        std::int32_t last = Money();
        for (int f = 0; f < kSecond * 3 && can->IsIssuance(); ++f) {
            Frames(1);
            if (Money() != last) paid.push_back(Money() - last);
            last = Money();
        }
        EXPECT_FALSE(can->IsIssuance());
        std::vector<std::int32_t> expected;
        for (std::int32_t v : c.slices)
            if (v != 0) expected.push_back(v);
        EXPECT_EQ(paid, expected);
        Frames(kSecond);
        can = nullptr;
    }
}

TEST_F(MoneyRVPlayTest, OpeningTheNextOffersPanelCollapsesTheOneOpenBeside) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstCan());
    MoneyRVBehavior* first = can_;
    // A second can four units along, well within the first one's ten.
    engine::GameObject* copy = engine::Instantiate(first->GetGameObject());
    ASSERT_NE(copy, nullptr);
    auto* second = copy->GetComponent<MoneyRVBehavior>();
    ASSERT_NE(second, nullptr);
    second->Init(first->GetTransform()->Position() + engine::Vector3{4, 0, 0}, first->Amount());
    Frames(2);
    ASSERT_TRUE(first->IsBusy());
    ASSERT_NO_FATAL_FAILURE(StandAt(*second));
    EXPECT_TRUE(second->IsBusy());
    EXPECT_TRUE(second->wsRVPanel.Get()->IsOpen());
    EXPECT_FALSE(first->IsBusy()) << "the first panel stayed open beside the second";
    EXPECT_FALSE(first->wsRVPanel.Get()->IsOpen());
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf()) << "collapsed, not gone";
    // Back at the first one, standing still opens it again and collapses the second.
    ASSERT_NO_FATAL_FAILURE(StandAt(*first));
    EXPECT_TRUE(first->IsBusy());
    EXPECT_FALSE(second->IsBusy());
}

TEST_F(MoneyRVPlayTest, TheCansScreenPanelIsPresentShutAndPaysOnceThroughItsVideoWhenOpened) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* panel = World().FindObjectOfType<Brightwell::HarborFalcon::MoneyRVPanelUI>(true);
    ASSERT_NE(panel, nullptr) << "the game screen has no money-can panel";
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "the system opened the screen panel";
    MoneyRVBehavior* can = WaitForCan();
    ASSERT_NE(can, nullptr);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());

    // Opened as an authored alternative would open it: the amount, the video line.
    panel->Open(can);
    Frames(kSecond / 2);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->moneyRewardText.Get()->GetText(), Brightwell::CurrenciesHelper::Format(can->Amount()));
    EXPECT_TRUE(panel->buttonInfo.Get()->ActiveSelf());
    EXPECT_FALSE(panel->tutorButtonInfo.Get()->ActiveSelf());
    const std::int32_t before = Money();
    const int adverts = MoneyAdverts();
    Tap(panel->rewardButton.Get());
    Tap(panel->rewardButton.Get());
    EXPECT_EQ(MoneyAdverts(), adverts + 1);
    Frames(kSecond * 4);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Money(), before + can->Amount());

    // A tutorial can's panel grants without a video.
    MoneyRVBehavior* next = WaitForCan();
    ASSERT_NE(next, nullptr);
    next->InitTutorial(next->Amount());
    panel->Open(next);
    Frames(kSecond / 2);
    EXPECT_TRUE(panel->tutorButtonInfo.Get()->ActiveSelf());
    EXPECT_FALSE(panel->loseIt.Get()->ActiveSelf());
    const std::int32_t again = Money();
    Tap(panel->rewardButton.Get());
    EXPECT_EQ(MoneyAdverts(), adverts + 1);
    Frames(kSecond * 4);
    EXPECT_EQ(Money(), again + next->Amount());
}

}  // namespace
