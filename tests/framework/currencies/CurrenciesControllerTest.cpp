/*
 * Exercises the static currencies service together with its save records, on-screen counters and
 * price button. The fixture builds a small world with a tween runner and a fresh save, and
 * StartService then wires a database and counter panel into a new controller. Tests change amounts
 * through the static calls and read the results back from the service, the recorded change events,
 * the save or the widgets. Service, save and tween state are static, so the fixture resets them on
 * teardown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesDatabase.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyRegistration.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/currencies/UICurrencyButton.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using engine::LogCapture;
using Type = Currency::Type;

namespace {

// The limits of the 32-bit amounts, 2147483647 and -2147483648, used to build the saturation
// cases.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

Currency Entry(Type type, bool displayAlways, const char* icon) {
    Currency c;
    c.currencyType = type;
    c.displayAlways = displayAlways;
    c.icon = icon;
    return c;
}

// A running game scene: the tween runner, a save in the test's own folder, the counter panel
// with a live counter template, and the currencies service over a database made here.
class CurrenciesControllerTest : public ::testing::Test {
protected:
    // The order matters: the data folder is set before the save starts, so the save works in this
    // test's own folder, and the tween state is cleared before a new runner is initialised.
    CurrenciesControllerTest() {
        dir = test_support::FreshTestFolder("currencies");
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterCurrencyTypes();
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        // A fixed clock keeps wall time from depending on when the test runs.
        world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        test_support::StartTestSave();
        CurrenciesController::ResetState();

        counterTemplate = world.CreateGameObject("Counter");
        auto* ui = counterTemplate->AddComponent<CurrencyUI>();
        ui->text = counterTemplate->AddComponent<engine::Text>();
        ui->icon = counterTemplate->AddComponent<engine::Image>();
        ui->canvasGroup = counterTemplate->AddComponent<engine::CanvasGroup>();
        ui->layoutElement = counterTemplate->AddComponent<engine::LayoutElement>();
        // The template is only a pattern for pooled counters, so it is kept inactive and never
        // counts as one itself.
        counterTemplate->SetActive(false);
        panelParent = world.CreateGameObject("Panel");
    }
    // The body runs before the members are destroyed, so the static services are reset while the
    // world and its components still exist.
    ~CurrenciesControllerTest() override {
        CurrenciesController::ResetState();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // Starts the service over the given entries; by default Money is always displayed and Gems is
    // not. A test that needs stored amounts must put them in the save before calling this. Calling
    // it again after a reset acts as a restart, and ui and controller then point at the new
    // components.
    void StartService(std::vector<Currency> currencies = {Entry(Type::Money, true, "money"),
                                                          Entry(Type::Gems, false, "gem")}) {
        auto db = std::make_shared<CurrenciesDatabase>();
        db->currencies = std::move(currencies);
        engine::GameObject* g = world.CreateGameObject("Currencies");
        ui = g->AddComponent<CurrenciesUIController>();
        // The panel needs its pool and parent before Initialise, which already creates the
        // counters of currencies displayed always.
        ui->panelObject = PoolPrefab(counterTemplate);
        ui->parentTrasnform = panelParent->GetTransform();
        controller = g->AddComponent<CurrenciesController>();
        controller->currenciesDatabase = engine::AssetRef<CurrenciesDatabase>("currencies", db);
        controller->Initialise(ui);
        // Added after Initialise, so events holds only changes made by the test itself. The
        // handler captures this and must not be called once the fixture is gone.
        CurrenciesController::OnCurrencyAmountChanged.Add([this](Type t, std::int32_t amount, std::int32_t diff) {
            events.emplace_back(t, amount, diff);
        });
    }
    // Advances in frames of 0.05 s instead of one big step, so tweens and delays run as they would
    // in play; Step(0.5f) gives ten frames.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) world.Step(0.05f);
    }

    engine::World world;
    fs::path dir;
    engine::GameObject* counterTemplate = nullptr;
    engine::GameObject* panelParent = nullptr;
    CurrenciesUIController* ui = nullptr;
    CurrenciesController* controller = nullptr;
    // One tuple per change: the type, the amount after it and the difference reported.
    std::vector<std::tuple<Type, std::int32_t, std::int32_t>> events;
};

}  // namespace

TEST_F(CurrenciesControllerTest, ChangesMarkTheSaveAndRaiseOneEventWithTheDifference) {
    StartService();
    // Starting the service alone must not mark the save, otherwise the check after Add would prove
    // nothing.
    ASSERT_FALSE(SaveController::IsSaveRequired());
    CurrenciesController::Add(Type::Money, 50, true);
    EXPECT_TRUE(SaveController::IsSaveRequired());
    CurrenciesController::Set(Type::Gems, 7, false);
    CurrenciesController::Substract(Type::Money, 80, true);  // no lower bound
    // Set reports a difference of 0 although Gems went from 0 to 7; only Add and Substract report
    // one. Money goes 0 + 50 = 50, then 50 - 80 = -30 with a difference of -80.
    EXPECT_EQ(events, (std::vector<std::tuple<Type, std::int32_t, std::int32_t>>{
                          {Type::Money, 50, 50}, {Type::Gems, 7, 0}, {Type::Money, -30, -80}}));
    EXPECT_EQ(CurrenciesController::Get(Type::Money), -30);
    EXPECT_TRUE(CurrenciesController::HasAmount(Type::Gems, 7));
    EXPECT_FALSE(CurrenciesController::HasAmount(Type::Gems, 8));
}

TEST_F(CurrenciesControllerTest, AddingAndSubtractingSaturateAtTheIntegerRange) {
    StartService();
    struct Case {
        std::int32_t start;
        bool add;
        std::int32_t amount;
        std::int32_t result;
        std::int32_t difference;
    };
    // The last column is the change really applied, not the one asked for: kMax - 10 plus 100
    // stops at kMax, so the difference is 10. Negative amounts reverse the direction, so adding
    // -100 to kMin + 5 stops at kMin with -5.
    const Case cases[] = {
        {kMax - 10, true, 100, kMax, 10}, {kMax, true, kMax, kMax, 0},  {kMin + 5, false, 100, kMin, -5},
        {kMin + 5, true, -100, kMin, -5}, {0, false, kMin, kMax, kMax},  // 0 - (-2^31) does not fit either
        {kMax, false, -1, kMax, 0},       {-10, true, 5, -5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << (c.add ? " + " : " - ") << c.amount);
        CurrenciesController::Set(Type::Money, c.start, false);
        // Set raises an event too, so it is dropped here to leave just the one under test.
        events.clear();
        if (c.add) CurrenciesController::Add(Type::Money, c.amount, false);
        else CurrenciesController::Substract(Type::Money, c.amount, false);
        EXPECT_EQ(CurrenciesController::Get(Type::Money), c.result);
        // An event is raised even when saturation leaves the amount unchanged, as for kMax + kMax.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(std::get<2>(events[0]), c.difference);
    }
}

TEST_F(CurrenciesControllerTest, AmountsLiveInOneRecordPerCurrencyAndSurviveARestart) {
    StartService();
    CurrenciesController::Add(Type::Money, 1234, false);
    CurrenciesController::Add(Type::Gems, 5, false);
    // The amounts must be written out before the reset below discards the save held in memory.
    ASSERT_TRUE(SaveController::ForceSave());
    // The record name ends in the number of the type: 0 holds Money and 1 holds Gems.
    EXPECT_EQ(SaveController::GetSaveObject<Currency::Save>("currency:0")->amount, 1234);
    EXPECT_EQ(SaveController::GetSaveObject<Currency::Save>("currency:1")->amount, 5);

    // Plays a restart: the save is dropped and loaded again, then the service is reset and started
    // over a newly built database. The amounts can therefore come only from the stored records.
    SaveController::Reset();
    SaveController::Initialise(0, false);
    CurrenciesController::ResetState();
    StartService();
    EXPECT_EQ(CurrenciesController::Get(Type::Money), 1234);
    EXPECT_EQ(CurrenciesController::Get(Type::Gems), 5);
}

TEST_F(CurrenciesControllerTest, ADoubledTypeIsLoggedAndBothEntriesShareTheAmount) {
    // Capturing starts before the service because the duplicate is reported while it initialises.
    LogCapture log;
    StartService({Entry(Type::Money, false, "first"), Entry(Type::Money, false, "second")});
    EXPECT_TRUE(log.Contains("[Currency Syste]: Currency with type Money added to database twice!"));
    CurrenciesController::Add(Type::Money, 3, false);
    // Lookup by type finds the first entry, while the second, at index 1, still sees the 3 added
    // because both use the same save record.
    EXPECT_EQ(CurrenciesController::GetCurrency(Type::Money)->Icon(), "first");
    EXPECT_EQ(CurrenciesController::Currencies()[1].Amount(), 3);
}

TEST_F(CurrenciesControllerTest, ATypeMissingFromTheDatabaseIsLoggedAndChangesNothing) {
    StartService({Entry(Type::Money, false, "money")});
    LogCapture log;
    CurrenciesController::Add(Type::Gems, 3, true);
    EXPECT_EQ(CurrenciesController::Get(Type::Gems), 0);
    // An unknown currency fails even a check for 0, although Get answers 0 for it.
    EXPECT_FALSE(CurrenciesController::HasAmount(Type::Gems, 0));
    EXPECT_EQ(CurrenciesController::GetCurrency(Type::Gems), nullptr);
    // One message for each of the four calls above: Add, Get, HasAmount and GetCurrency.
    EXPECT_EQ(log.Count("[Currency Syste]: Currency with type Gems is not in the database!"), 4);
    EXPECT_TRUE(events.empty());
}

TEST_F(CurrenciesControllerTest, OnlyCurrenciesDisplayedAlwaysHaveACounterThatFollowsRedraws) {
    // Stored before the service starts, so the counter's first text must already show the saved
    // 2500.
    SaveController::GetSaveObject<Currency::Save>("currency:0")->amount = 2500;
    StartService();
    CurrencyUI* money = ui->GetCurrencyUI(Type::Money);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(ui->GetCurrencyUI(Type::Gems), nullptr);
    EXPECT_EQ(money->GetTransform()->Parent(), panelParent->GetTransform());
    EXPECT_EQ(money->text->GetText(), "2.5K");
    EXPECT_EQ(money->icon->Sprite(), "money");
    EXPECT_EQ(money->layoutElement->PreferredHeight(), CurrencyUI::PREFERRED_HEIGHT);
    Step(0.5f);
    EXPECT_EQ(money->canvasGroup->Alpha(), 1.0f);  // faded in

    int bounces = 0;
    money->bounce.Add([&] { ++bounces; });
    CurrenciesController::Add(Type::Money, 10000, true);
    EXPECT_EQ(money->text->GetText(), "12.5K");
    CurrenciesController::Add(Type::Money, 1, false);  // no redraw asked
    EXPECT_EQ(money->text->GetText(), "12.5K");
    CurrenciesController::Add(Type::Gems, 1, true);  // no counter: nothing to draw
    // Only the first Add bounced the counter. The text alone could not show that the second was
    // not drawn, since 12501 also shortens to 12.5K.
    EXPECT_EQ(bounces, 1);
}

TEST_F(CurrenciesControllerTest, ACounterActivatedForAWhileGoesAwayAfterTenSeconds) {
    StartService();
    // Gems is not displayed always, so it has no counter until this call asks for one.
    ui->ActivateCurrency(Type::Gems, false);
    CurrencyUI* gems = ui->GetCurrencyUI(Type::Gems);
    ASSERT_NE(gems, nullptr);
    Step(9.5f);
    EXPECT_EQ(ui->GetCurrencyUI(Type::Gems), gems);
    // Brings the total to about 11 s: past the ten-second limit, with time left for the counter to
    // fade and fold.
    Step(1.5f);
    EXPECT_EQ(ui->GetCurrencyUI(Type::Gems), nullptr);
    // The pointer is still usable because the counter object is switched off, not destroyed.
    EXPECT_FALSE(gems->GetGameObject()->ActiveSelf());  // faded and folded away
    EXPECT_EQ(gems->layoutElement->PreferredHeight(), 0.0f);
}

TEST_F(CurrenciesControllerTest, APriceButtonFollowsItsCurrencyWhileEnabled) {
    StartService();
    engine::GameObject* g = world.CreateGameObject("Buy");
    auto* button = g->AddComponent<UICurrencyButton>();
    button->buttonText = g->AddComponent<engine::Text>();
    button->textAndIconCanvasGroup = g->AddComponent<engine::CanvasGroup>();
    button->activeButtonSprite = "on";
    button->disabledButtonSprite = "off";
    button->buttonImage = g->AddComponent<engine::Image>();
    // Init draws the button at once, so its text, image, canvas group and sprites are assigned
    // first. With a balance of 0 against a price of 1500 it starts disabled and dimmed.
    button->Init(1500, Type::Money);
    EXPECT_EQ(button->buttonText->GetText(), "1.5K");
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->buttonImage->Sprite(), "off");
    EXPECT_FLOAT_EQ(button->textAndIconCanvasGroup->Alpha(), 0.6f);

    // The balance now equals the price exactly, which is enough to buy.
    CurrenciesController::Add(Type::Money, 1500, true);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(button->buttonImage->Sprite(), "on");
    g->SetActive(false);
    // Leaves 1499, one short of the price, so a button still listening would have turned itself
    // off.
    CurrenciesController::Substract(Type::Money, 1, true);
    EXPECT_TRUE(button->Interactable());  // not listening while disabled
}
