#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/EnumNames.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/SpriteLibrary.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/hud/ExperienceUIController.h"
#include "game/hud/UIGame.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "game/session/GameRegistry.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "tests/support/ExperienceTable.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

// The main screen of the authored game scene: the currency counters and the experience display
// follow the services they show.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using kits::oriel::OrielKit;
using kits::oriel::OrielKitConfig;
using kits::oriel::OrielKitStandIn;

constexpr float kFrame = 1.0f / 60.0f;

class UIGameTest : public ::testing::Test {
protected:
    UIGameTest() {
        dir = test_support::FreshTestFolder("uigame");
        engine::ProcessState::ResetAll();
        RegisterGame();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::DataFolder::Set(dir);
        test_support::UseFastSaveWrites();
        world = std::make_unique<engine::World>();
        world->SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 3600));
        OrielKitConfig config;
        config.initialization = kits::AnswerScript::Never();
        config.remoteConfig = kits::AnswerScript::Never();
        config.analyticsEnabled = false;
        kit = std::make_shared<OrielKitStandIn>(config);
        OrielKit::InstallAll(kit);

        // The game scene on a tween runner that outlives it, as the boot scene's does.
        engine::GameObject* runner = world->CreateGameObject("Initialiser");
        world->DontDestroyOnLoad(runner);
        runner->AddComponent<Tween>()->Init(32, 8, 8, false);
        world->BeginBatch();
        scene = engine::SceneManager::LoadScene("Game");
        world->EndBatch();
        // The page controller initialises and shows the pages in its Start.
        world->StepFrames(2, kFrame);
    }
    ~UIGameTest() override {
        world.reset();
        engine::ProcessState::ResetAll();
        kit.reset();
        SaveController::SetWriteOptions({});
    }

    static std::string CounterText(Currency::Type type) {
        CurrenciesUIController* panel = CurrenciesController::UIController();
        CurrencyUI* counter = panel ? panel->GetCurrencyUI(type) : nullptr;
        return counter && counter->text ? counter->text->GetText() : "<no counter>";
    }
    // The screen's experience bar.
    static ExperienceUIController* Bar() {
        UIGame* page = UIGame::Instance();
        return page ? page->experienceUIController.Get() : nullptr;
    }
    static std::string LevelText() {
        ExperienceUIController* bar = Bar();
        return bar && bar->expLevelText ? bar->expLevelText->GetText() : "<no level text>";
    }
    static std::string PointsText() {
        ExperienceUIController* bar = Bar();
        return bar && bar->expProgressText ? bar->expProgressText->GetText() : "<no points text>";
    }
    static float Fill() {
        ExperienceUIController* bar = Bar();
        return bar && bar->expProgressFillImage ? bar->expProgressFillImage->FillAmount() : -1.0f;
    }
    // The stars of a gain land and the bar fills behind them.
    void StarsLand() { world->StepFrames(60 * 3, kFrame); }

    engine::LogCapture log;  // before the world, so it sees the whole boot
    fs::path dir;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<OrielKitStandIn> kit;
    engine::Scene* scene = nullptr;
};

TEST_F(UIGameTest, TheScreenShowsAVisibleCounterForEachCurrency) {
    ASSERT_NE(scene, nullptr);
    for (const char* warning : {"[Currency Syste]: Currency Money has no model, so it has no pool.",
                                "[Currency Syste]: Currency Gems has no model, so it has no pool.",
                                "[Currency Syste]: The counter template is missing, so no counter is shown."})
        EXPECT_FALSE(log.Contains(warning)) << warning;

    UIGame* page = UIGame::Instance();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsPageDisplayed());
    CurrenciesUIController* panel = CurrenciesController::UIController();
    ASSERT_NE(panel, nullptr);
    world->StepFrames(30, kFrame);  // the counters fade in over 0.3 s
    for (Currency::Type type : {Currency::Type::Money, Currency::Type::Gems}) {
        CurrencyUI* counter = panel->GetCurrencyUI(type);
        ASSERT_NE(counter, nullptr) << engine::EnumToString(type);
        // On the screen's canvas, shown, with the currency's own picture.
        EXPECT_EQ(counter->GetTransform()->Parent()->GetGameObject()->Name(), "Currencies");
        EXPECT_TRUE(counter->GetGameObject()->ActiveInHierarchy());
        EXPECT_NE(counter->GetGameObject()->GetComponentInParent<UIGame>(), nullptr);
        ASSERT_TRUE(counter->canvasGroup);
        EXPECT_FLOAT_EQ(counter->canvasGroup->Alpha(), 1.0f);
        ASSERT_TRUE(counter->icon);
        EXPECT_GE(engine::SpriteLibrary::Find(counter->icon->Sprite()), 0);
        EXPECT_EQ(counter->text->GetText(), "0");
    }
    EXPECT_NE(panel->GetCurrencyUI(Currency::Type::Money)->icon->Sprite(),
              panel->GetCurrencyUI(Currency::Type::Gems)->icon->Sprite());
}

TEST_F(UIGameTest, CounterTextsFollowEveryChangeThatAsksForARedraw) {
    struct Case {
        const char* what;
        void (*change)();
        std::string money, gems;
    };
    const Case cases[] = {
        {"add money", [] { CurrenciesController::Add(Currency::Type::Money, 1500); }, "1.5K", "0"},
        {"set gems", [] { CurrenciesController::Set(Currency::Type::Gems, 7); }, "1.5K", "7"},
        {"take money", [] { CurrenciesController::Substract(Currency::Type::Money, 500); }, "1K", "7"},
        // A flight that pays on arrival redraws itself later: the text waits.
        {"add without redraw", [] { CurrenciesController::Add(Currency::Type::Gems, 5, false); }, "1K", "7"},
        {"large amount", [] { CurrenciesController::Set(Currency::Type::Money, 2'500'000); }, "2.5M", "7"},
    };
    for (const Case& c : cases) {
        c.change();
        world->StepFrames(1, kFrame);
        EXPECT_EQ(CounterText(Currency::Type::Money), c.money) << c.what;
        EXPECT_EQ(CounterText(Currency::Type::Gems), c.gems) << c.what;
    }
}

TEST_F(UIGameTest, ExperienceTextsFollowTheExperienceController) {
    ASSERT_NE(ExperienceController::Instance(), nullptr);
    const ExperienceDatabase* db = ExperienceController::Instance()->Database();
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->ExperienceData().size(), 3u);
    const std::int32_t second = db->ExperienceData()[1].experienceRequired;
    const std::int32_t third = db->ExperienceData()[2].experienceRequired;
    ASSERT_GT(second, 1);
    ASSERT_GT(third, second);

    // A new game: level 1, nothing gathered.
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(PointsText(), "0/" + std::to_string(second));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);

    ExperienceController::GainXPPoints(1);
    StarsLand();
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(PointsText(), "1/" + std::to_string(second));
    EXPECT_NEAR(Fill(), 1.0f / static_cast<float>(second), 1e-5f);

    // Reaching the next threshold: the level goes up and the points count from its threshold.
    ExperienceController::GainXPPoints(second);  // one point past it
    StarsLand();
    EXPECT_EQ(LevelText(), "2");
    EXPECT_EQ(PointsText(), "1/" + std::to_string(third - second));

    // The developer shortcut to the world's cap: a full bar and no points.
    const std::int32_t cap = db->GetMaxExpLevelForWorld(1);
    ExperienceController::SetLevelDev(cap);
    EXPECT_EQ(LevelText(), std::to_string(cap));
    EXPECT_EQ(PointsText(), ExperienceUIController::MAX_LEVEL_TEXT);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(UIGameTest, ALevelWithNoSpanShowsAnEmptyBar) {
    ExperienceController* experience = ExperienceController::Instance();
    ASSERT_NE(experience, nullptr);
    auto db = test_support::ExperienceTable({0, 0, 10});
    db->worldExperienceData = {{1, 3}};
    db->Init();
    experience->database = engine::AssetRef<ExperienceDatabase>("no span", db);
    ASSERT_NE(Bar(), nullptr);
    Bar()->expProgressFillImage->SetFillAmount(0.5f);
    Bar()->UpdateUI(true);
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(PointsText(), "0/0");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

// An animated redraw carries the level-up check; one that replaces it before it has finished
// (a world loaded, the developer level set) runs that check all the same, once.
TEST_F(UIGameTest, ARedrawThatReplacesARunningOneKeepsItsCompletion) {
    ExperienceUIController* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // A world that finishes loading redraws the bar at once: let that happen first.
    for (int i = 0; i < 600 && !LevelController::IsLevelLoaded(); ++i) world->StepFrames(1, kFrame);
    world->StepFrames(2, kFrame);
    int animated = 0, instant = 0;
    bar->UpdateUI(false, [&animated] { ++animated; });
    world->StepFrames(10, kFrame);
    EXPECT_EQ(animated, 0) << "the fill waits half a second";
    bar->UpdateUI(true, [&instant] { ++instant; });
    EXPECT_EQ(animated, 1);
    EXPECT_EQ(instant, 1);
    world->StepFrames(60, kFrame);
    EXPECT_EQ(animated, 1);
    EXPECT_EQ(instant, 1);

    // Left alone, it completes once its fill has moved: 0.5 s and then 0.3 s.
    bar->UpdateUI(false, [&animated] { ++animated; });
    world->StepFrames(45, kFrame);
    EXPECT_EQ(animated, 1);
    world->StepFrames(10, kFrame);
    EXPECT_EQ(animated, 2);
}

}  // namespace
