/*
 * Exercises the page controller through its static functions: registering pages, choosing the
 * first one, opening and closing, tablet detection, notch panels and placing widgets over world
 * targets. The main canvas is built in a batch, so the controller's fields are filled before Awake
 * registers the pages, and the first world step runs Start, which initialises and hides them and
 * then shows the starting page. Tests then call the static functions and compare page state with
 * the list of events that the fixture records. Controller and screen state outlive a test, so the
 * fixture removes its listeners and resets the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGame.h"

using namespace Brightwell;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A window with no closing animation that counts its calls.
class ShopPage final : public UIPage {
public:
    // The counters tell a page that was asked to hide from one that was merely switched off: Start
    // hides the shop without calling Hide(), so hides stays 0 until a test closes it.
    int inits = 0, shows = 0, hides = 0;
    void Init() override { ++inits; }
    void Show() override { ++shows; }
    // With no animation to wait for, the page finishes closing here by disabling its canvas.
    // Show() only counts, so activating the object on opening is done outside it.
    void Hide() override {
        ++hides;
        DisableCanvas();
    }
};

class UIPageControllerTest : public ::testing::Test {
protected:
    // Both kinds of event share one record and one list, which keeps their order relative to each
    // other.
    struct Event {
        bool opened;
        UIPage* page;
        std::type_index type;
    };

    // The game page type is static and is set before a controller is built, because it decides
    // which page Start shows when the scene names no default. Both listeners capture this, so
    // their handles are kept.
    UIPageControllerTest() {
        engine::Screen::Reset();
        RegisterUIPageComponents();
        engine::ComponentRegistry::Register<HarborFalcon::UIGame>("UIGame");
        UIController::SetGamePageType(typeid(HarborFalcon::UIGame));
        opened_ = UIController::OnPageOpenedEvent.Add([this](UIPage* p, std::type_index t) {
            events.push_back({true, p, t});
        });
        closed_ = UIController::OnPageClosedEvent.Add([this](UIPage* p, std::type_index t) {
            events.push_back({false, p, t});
        });
    }
    // The events are static; a listener left behind would append to the vector of a destroyed
    // fixture.
    ~UIPageControllerTest() override {
        UIController::OnPageOpenedEvent.Remove(opened_);
        UIController::OnPageClosedEvent.Remove(closed_);
        engine::Screen::Reset();
    }

    // Needs root to exist, so Build creates the main canvas first. The raycaster handed to the
    // page is the one that SetGameUIInputState switches off and on for the game page.
    template <class T>
    T* MakePage(const char* name) {
        engine::GameObject* go = world.CreateGameObject(name, root->GetTransform());
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        auto* raycaster = go->AddComponent<engine::GraphicRaycaster>();
        T* page = go->AddComponent<T>();
        page->SetGraphicRaycaster(raycaster);
        return page;
    }

    // The main canvas with its controller, the game page and a shop page, created the way a
    // scene loader does (fields first, Awake after). Start runs with the first step.
    void Build(bool withShop = true, bool start = true) {
        // Awake waits for EndBatch. Without the batch the controller would wake with an empty page
        // list and have nothing to register.
        world.BeginBatch();
        root = world.CreateGameObject("MainCanvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        scaler = root->AddComponent<engine::CanvasScaler>();
        // Lies between the 0 and 1 that the controller chooses from, so either choice is a visible
        // change.
        scaler->SetMatchWidthOrHeight(0.5f);
        controller = root->AddComponent<UIController>();
        game = MakePage<HarborFalcon::UIGame>("UIGame");
        // The order matters to the bad list test: the game is page 0 and the shop page 1, which
        // fixes the index named in the log.
        controller->pages.push_back(game);
        if (withShop) {
            shop = MakePage<ShopPage>("UIShop");
            controller->pages.push_back(shop);
        }
        world.EndBatch();
        // Leaving the step out lets a test change the page list or the notch panels between Awake
        // and Start.
        if (start) world.Step(kDt);
    }

    engine::World world;
    engine::GameObject* root = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    UIController* controller = nullptr;
    HarborFalcon::UIGame* game = nullptr;
    ShopPage* shop = nullptr;
    // Already holds the opening of the game page once Build() has run Start, so tests that count
    // later events clear it first.
    std::vector<Event> events;

private:
    UIController::OnPageOpenedCallback::Handle opened_ = 0;
    UIController::OnPageClosedCallback::Handle closed_ = 0;
};

void ExpectNear(float actual, float expected) { EXPECT_NEAR(actual, expected, 1e-5f); }

// Wrapped in std::type_index so that they compare directly with the recorded events and with
// CurrentPage().
const std::type_index kGameType(typeid(HarborFalcon::UIGame));
const std::type_index kShopType(typeid(ShopPage));

// The ratio is the long side over the short one and must be below 1.7; the size is the diagonal in
// pixels over the dpi. For 2048 by 1536 the diagonal is 2560 pixels, so 264 dpi gives 9.7 inches
// and a tablet, while 400 dpi gives 6.4 and a phone. At 50 dpi the 2340 by 1080 screen measures
// over 51 inches and still fails on its ratio.
TEST_F(UIPageControllerTest, TabletIsAnAlmostSquareScreenOfMoreThanSixAndAHalfInches) {
    struct Row {
        int width, height;
        float dpi;
        bool tablet;
    };
    const Row rows[] = {
        {2048, 1536, 264, true},   // ratio 1.33, 9.7 in
        {1536, 2048, 264, true},   // the same held upright
        {2048, 1536, 400, false},  // ratio fits but 6.4 in
        {2340, 1080, 264, false},  // ratio 2.17
        {2340, 1080, 50, false},   // a phone stays a phone however large it claims to be
        {1700, 1000, 50, false},   // ratio exactly 1.7
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + "@" + std::to_string(row.dpi));
        // Each row gets a world and a controller of its own, because the decision falls when the
        // batch ends, without a step. Screen size and dpi therefore have to be set before that.
        engine::World w;
        engine::Screen::SetSize(row.width, row.height);
        engine::Screen::SetDpi(row.dpi);
        w.BeginBatch();
        engine::GameObject* go = w.CreateGameObject("MainCanvas");
        go->AddComponent<engine::Canvas>();
        auto* s = go->AddComponent<engine::CanvasScaler>();
        s->SetMatchWidthOrHeight(0.5f);
        go->AddComponent<UIController>();
        w.EndBatch();
        EXPECT_EQ(UIController::IsTablet(), row.tablet);
        EXPECT_EQ(s->MatchWidthOrHeight(), row.tablet ? 1.0f : 0.0f);
        // The static accessor follows the newest controller, here the one of this row.
        EXPECT_EQ(UIController::CanvasScaler(), s);
    }
}

TEST_F(UIPageControllerTest, StartInitialisesAndHidesEveryPageThenShowsTheGamePage) {
    Build();
    EXPECT_EQ(UIController::Instance(), controller);
    EXPECT_EQ(UIController::MainCanvas(), root->GetComponent<engine::Canvas>());
    EXPECT_EQ(UIController::GamePage(), game);
    EXPECT_EQ(UIController::PagesLink().size(), 2u);
    EXPECT_EQ(UIController::GetPage<ShopPage>(), shop);
    EXPECT_EQ(shop->Canvas(), shop->GetComponent<engine::Canvas>());

    // The shop was initialised but never shown, and both its object and its canvas are off.
    EXPECT_EQ(shop->inits, 1);
    EXPECT_EQ(shop->shows, 0);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(shop->Canvas()->Enabled());
    EXPECT_TRUE(game->IsPageDisplayed());
    EXPECT_TRUE(game->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(game->Canvas()->Enabled());
    // Hiding the pages at start raises no closed events, so the game page's opening is the only
    // one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].opened);
    EXPECT_EQ(events[0].page, game);
    EXPECT_EQ(events[0].type, kGameType);
    EXPECT_EQ(UIController::CurrentPage(), kGameType);
}

TEST_F(UIPageControllerTest, ShowAndHideRaiseOneEventPerChangeAndHidingReturnsToTheGamePage) {
    Build();
    events.clear();

    UIController::ShowPage<ShopPage>();
    // The page is displayed already, so this second call neither runs Show() again nor raises an
    // event.
    UIController::ShowPage<ShopPage>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].opened);
    EXPECT_EQ(events[0].page, shop);
    EXPECT_EQ(events[0].type, kShopType);
    EXPECT_EQ(shop->shows, 1);
    EXPECT_TRUE(shop->IsPageDisplayed());
    EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UIController::CurrentPage(), kShopType);

    UIController::HidePage<ShopPage>();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].opened);
    EXPECT_EQ(events[1].page, shop);
    EXPECT_EQ(events[1].type, kShopType);
    // Closing a window makes the game page current again, without an opened event for it: the list
    // holds just the shop's opening and closing.
    EXPECT_EQ(UIController::CurrentPage(), kGameType);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());

    // Hiding a page that is not displayed changes nothing.
    UIController::ShowPage<ShopPage>();
    // Clears the flag without going through the controller, so the next HidePage meets a page that
    // counts as closed. The current page then stays the shop, and hides keeps the 1 from the
    // earlier HidePage.
    shop->SetPageDisplayed(false);
    events.clear();
    UIController::HidePage<ShopPage>();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shop->hides, 1);
    EXPECT_EQ(UIController::CurrentPage(), kShopType);
}

TEST_F(UIPageControllerTest, WindowsSwitchTheGameInputAndClosingGivesItBack) {
    Build();
    engine::GraphicRaycaster* input = game->GraphicRaycaster();
    UIController::ShowPage<ShopPage>();
    // Turned off by hand while the shop is open, so that the closing alone can account for the
    // raycaster being on again.
    UIController::SetGameUIInputState(false);
    EXPECT_FALSE(input->Enabled());
    UIController::HidePage<ShopPage>();
    EXPECT_TRUE(input->Enabled());
}

// A reset calls Hide() on a displayed page, as closing does, but raises no closed event. Unlike
// HidePage it also takes down the game page and leaves nothing displayed.
TEST_F(UIPageControllerTest, ResetPagesUnloadsTheDisplayedPagesWithoutEvents) {
    Build();
    UIController::ShowPage<ShopPage>();
    events.clear();
    UIController::ResetPages();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shop->hides, 1);
    EXPECT_FALSE(shop->IsPageDisplayed());
    EXPECT_FALSE(game->IsPageDisplayed());
    EXPECT_FALSE(game->GetGameObject()->ActiveSelf());
    // Displayed no more: a second reset hides nothing.
    UIController::ResetPages();
    EXPECT_EQ(shop->hides, 1);
}

TEST_F(UIPageControllerTest, BadPageListsAreLoggedAndSkipped) {
    engine::LogCapture log;
    // Start is held back so that the bad entries can be added before registration is repeated by
    // hand.
    Build(/*withShop=*/true, /*start=*/false);
    ShopPage* second = MakePage<ShopPage>("UIShop2");
    controller->pages.push_back(second);
    controller->pages.push_back(nullptr);
    // Awake now finds the game, the shop, a second page of the shop's type and a null. Only the
    // last two are errors: the game and the shop register again without complaint, which keeps the
    // count at 2. The index in the message starts at 0, so the null is page 3.
    controller->Awake();  // registration again, now with the bad entries
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsSubstring(" is already registered"));
    EXPECT_TRUE(log.Contains("UIController: page 3 is missing"));
    // The first page of a type keeps its place and the duplicate is ignored.
    EXPECT_EQ(UIController::GetPage<ShopPage>(), shop);

    // A type that was never registered is not found.
    EXPECT_EQ(UIController::GetPage(std::type_index(typeid(int))), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("no page of type"));
    // Showing an unknown type is harmless to the state: the current page remains what it was.
    UIController::ShowPage(std::type_index(typeid(int)));
    EXPECT_EQ(UIController::CurrentPage(), kGameType);
}

// The anchors are the safe area's edges divided by the screen height. The bottom is 80 / 2400 =
// 0.0333 and the top is (80 + 2200) / 2400 = 0.95.
TEST_F(UIPageControllerTest, StartFitsTheNotchPanels) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 80, 1080, 2200});
    // Start does the fitting, so it has to wait until the panel is in the list.
    Build(true, false);
    engine::GameObject* panelObject = world.CreateGameObject("Top", root->GetTransform());
    auto* panel = panelObject->AddComponent<engine::RectTransform>();
    controller->notchSaveArea.safePanels.push_back(panel);
    world.Step(kDt);
    EXPECT_NEAR(panel->AnchorMin().y, 80.0f / 2400.0f, 1e-6f);
    EXPECT_NEAR(panel->AnchorMax().y, 0.95f, 1e-6f);
}

TEST_F(UIPageControllerTest, SceneFilesAuthorTheControllerItsPagesAndTheNotchArea) {
    engine::RegisterEngineComponents();
    // The scene text refers to the page by this name, both as a component type and as defaultPage.
    ASSERT_TRUE(engine::ComponentRegistry::Register<ShopPage>("TestShopPage"));
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({40, 80, 1000, 2200});
    engine::LogCapture log;
    // References point forward to ids of children that come later in the text, so the loader has
    // to create the objects before it links them. Id 11 names a component, while 10, 20 and 30
    // name objects whose fitting component is looked up. The shop has no raycaster, which a page
    // may lack.
    const auto r = engine::SceneLoader::LoadFromText(R"({"objects": [
      {"id": 1, "name": "MainCanvas",
       "components": [
         {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"},
         {"type": "UIController", "fields": {
            "defaultPage": "TestShopPage",
            "pages": [{"ref": 10}, {"ref": 20}],
            "currencyCloud": {"floatingCloudCases": [
                {"name": "Money", "cloudRadius": 120}, {"name": "Gems"}, {"name": "Money", "cloudRadius": 5}]},
            "notchSaveArea": {"safePanels": [{"ref": 30}], "ConformX": false}}}],
       "children": [
         {"id": 10, "name": "UIGame", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster", "id": 11},
            {"type": "UIGame", "fields": {"graphicRaycaster": {"ref": 11}}}]},
         {"id": 20, "name": "UIShop", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "TestShopPage"}]},
         {"id": 30, "name": "SafePanel", "components": [{"type": "RectTransform"}]}]}
    ]})",
                                                     "pages.json");
    ASSERT_TRUE(r.ok) << r.error;
    world.Step(kDt);
    auto* uiGame = UIController::GetPage<HarborFalcon::UIGame>();
    auto* uiShop = UIController::GetPage<ShopPage>();
    ASSERT_NE(uiGame, nullptr);
    ASSERT_NE(uiShop, nullptr);
    ASSERT_NE(uiGame->GraphicRaycaster(), nullptr);
    // The defaultPage in the scene takes precedence over the game page type set by the fixture, so
    // the shop opens first and the game page stays hidden.
    EXPECT_TRUE(uiShop->IsPageDisplayed());
    EXPECT_FALSE(uiGame->IsPageDisplayed());
    EXPECT_EQ(UIController::CurrentPage(), kShopType);
    // Clouds are registered by name when the controller starts; the first of a name wins.
    const CurrencyCloud::FloatingCloudCase* money = CurrencyCloud::GetCloud(CurrencyCloud::StringToHash("Money"));
    ASSERT_NE(money, nullptr);
    // The second Money entry, with radius 5, is dropped and logged once.
    EXPECT_EQ(money->cloudRadius, 120);
    EXPECT_NE(CurrencyCloud::GetCloud(CurrencyCloud::StringToHash("Gems")), nullptr);
    EXPECT_EQ(log.Count("Cloud Money already registered!"), 1);
    // With ConformX off, the 40 pixel cut at the side is ignored and x runs from 0 to 1 instead of
    // from 0.037 to 0.963. The height still conforms, giving the top at 0.95.
    auto* panel = world.Find("SafePanel")->GetComponent<engine::RectTransform>();
    ExpectNear(panel->AnchorMin().x, 0.0f);
    ExpectNear(panel->AnchorMax().x, 1.0f);
    ExpectNear(panel->AnchorMax().y, 0.95f);
}

// The anchor is the target's position plus the offset, with x and y kept. Depths of 0 and -5 are
// raised to 1 before projecting, and a depth of exactly 1 is left alone.
TEST_F(UIPageControllerTest, WorldAnchoredWidgetsStayOnScreenForTargetsBehindTheCamera) {
    engine::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    eye->GetTransform()->SetPosition({0, 0, 0});  // looking along +Z
    engine::GameObject* target = world.CreateGameObject("Target");
    const float w = static_cast<float>(camera->PixelWidth()), h = static_cast<float>(camera->PixelHeight());

    struct Row {
        const char* name;
        Vector3 position, offset;
        Vector3 expectedWorld;  // what the camera is asked to project
    };
    // In the first row (0.5, 0.2, 8) plus (0, 0.3, 2) gives (0.5, 0.5, 10), already ahead of the
    // camera and used as it is.
    const Row rows[] = {
        {"in front", {0.5f, 0.2f, 8}, {0, 0.3f, 2}, {0.5f, 0.5f, 10}},
        {"on the plane", {0.1f, 0, 1}, {0, 0, 0}, {0.1f, 0, 1}},
        {"behind", {0.2f, 0.1f, -5}, {0, 0, 0}, {0.2f, 0.1f, 1}},
        {"at the eye", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        target->GetTransform()->SetPosition(row.position);
        const Vector3 screen = UIController::FixUIElementToWorld(target->GetTransform(), row.offset);
        // The expected value goes through the same projection, so the test checks which world
        // point was chosen, not the camera's arithmetic.
        const Vector3 expected = camera->WorldToScreenPoint(row.expectedWorld);
        EXPECT_NEAR(screen.x, expected.x, 1e-3f);
        EXPECT_NEAR(screen.y, expected.y, 1e-3f);
        EXPECT_NEAR(screen.z, expected.z, 1e-4f);
        EXPECT_GT(screen.z, 0);
        EXPECT_GE(screen.x, 0);
        EXPECT_LE(screen.x, w);
        EXPECT_GE(screen.y, 0);
        EXPECT_LE(screen.y, h);
    }
    // The behind case keeps its side: up and to the right of the centre, as seen.
    target->GetTransform()->SetPosition({0.2f, 0.1f, -5});
    // Projected directly, a point behind the camera would appear mirrored through the centre, and
    // the widget would sit on the wrong side.
    const Vector3 behind = UIController::FixUIElementToWorld(target->GetTransform(), {0, 0, 0});
    EXPECT_GT(behind.x, w / 2);
    EXPECT_GT(behind.y, h / 2);
    // A missing target gives zero, and the offset is not applied.
    EXPECT_EQ(UIController::FixUIElementToWorld(nullptr, {1, 2, 3}), Vector3(0, 0, 0));
}

}  // namespace
