#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/ui/CurrencyCloud.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/hud/UIGame.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MoneyStacks.h"

// The game screen's collect-all: every money stack of the level picks up at once and pays when
// its money icons reach the counter. Each stack's burst of icons recalls the one before it, and
// every stack's money must land all the same.
namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::CurrencyCloud;
using Brightwell::HarborFalcon::MoneyStackBehaviour;
using Brightwell::HarborFalcon::MoneyStackCredit;
using Brightwell::HarborFalcon::UIGame;

class CollectAllMoneyTest : public test_support::HeadlessGameTest {
protected:
    std::vector<MoneyStackBehaviour*> Stacks() { return test_support::ActiveMoneyStacks(World()); }
};

TEST_F(CollectAllMoneyTest, CollectingSeveralStacksAtOnceCreditsEveryOne) {
    Start();
    std::vector<MoneyStackBehaviour*> stacks = Stacks();
    ASSERT_GE(stacks.size(), 2u) << "the first world has money stacks at more than one place";
    stacks.resize(3 < stacks.size() ? 3 : stacks.size());
    const int purse = CurrenciesController::Get(Currency::Type::Money);
    int total = 0, amount = 40;
    for (MoneyStackBehaviour* s : stacks) {
        s->AddMoney(amount);
        total += s->Amount();
        amount += 15;
    }
    Frames(30);  // the bills slide in

    for (MoneyStackBehaviour* s : stacks) s->PickMoney(true);
    for (int i = 0; i < 60 && CurrencyCloud::IconsOut(UIGame::CURRENCY_CLOUD_MONEY_HASH) == 0; ++i) Frames(1);
    EXPECT_GT(CurrencyCloud::IconsOut(UIGame::CURRENCY_CLOUD_MONEY_HASH), 0) << "no money icons flew";
    Frames(60 * 3);  // the icons arrive

    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), purse + total);
    EXPECT_EQ(MoneyStackCredit::InFlight(), 0);
    for (MoneyStackBehaviour* s : stacks) EXPECT_EQ(s->Amount(), 0);
}

// A tap on the money counter's icon is the counter's icon-clicked event; the joystick under it
// takes no part.
TEST_F(CollectAllMoneyTest, TappingTheMoneyCountersIconRaisesItsEvent) {
    Start();
    Brightwell::CurrencyUI* counter = CurrenciesController::UIController()->GetCurrencyUI(Currency::Type::Money);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->icon);
    int taps = 0, steered = 0;
    const auto handle = counter->OnCurrencyIconClicked.Add([&] { ++taps; });
    const int touch = Brightwell::FloatingJoystick::OnJoystickTouched.AddListener([&] { ++steered; });
    const engine::Rect r = counter->icon->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::InjectPointerDown(centre);
    Frames(1);
    engine::Input::InjectPointerUp(centre);
    Frames(1);
    counter->OnCurrencyIconClicked.Remove(handle);
    Brightwell::FloatingJoystick::OnJoystickTouched.RemoveListener(touch);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(steered, 0) << "the tap steered the player";
}

}  // namespace
