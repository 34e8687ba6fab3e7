#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/DemoControls.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/GLUIRenderer.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/Window.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/hud/WorldSpaceRaycaster.h"
#include "game/session/GameRegistry.h"
#include "tests/support/TestFolder.h"

// The demo scene as a person meets it in the window: the interface drawn over the 3D picture,
// a drag anywhere steering the character, the sound button taking its own touches.
namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

bool IsInk(const engine::PixelImage::Pixel& p) { return p.r > 235 && p.g > 225 && p.b > 190 && p.b < 245; }

// Columns of the picture (x) holding title-coloured pixels between two rows counted from the top.
std::vector<int> InkPerColumn(const engine::PixelImage& image, int top, int bottom) {
    std::vector<int> ink(static_cast<size_t>(image.width), 0);
    for (int y = top; y < bottom && y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) ink[static_cast<size_t>(x)] += IsInk(image.At(x, y));
    return ink;
}

// Runs of inked columns split by empty ones, each with its ink total.
std::vector<int> InkRuns(const std::vector<int>& columns) {
    std::vector<int> runs;
    bool inRun = false;
    for (int c : columns) {
        if (c > 0) {
            if (!inRun) runs.push_back(0);
            runs.back() += c;
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return runs;
}

class DemoInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = test_support::FreshTestFolder("DemoInterface");
        Brightwell::HarborFalcon::RegisterGame();
        engine::RegisterRenderComponents();
        app::RegisterDemoComponents();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::LogCapture log;
        if (!window_.Create("demo test", engine::Window::kDefaultWidth, engine::Window::kDefaultHeight, true)) {
            const std::string why = log.Entries().empty() ? "" : log.Entries().back().text;
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here, drawing is not tested (" << why << ")";
        }
        ASSERT_TRUE(backend_.Initialise());
        ASSERT_TRUE(ui_.Initialise());
    }
    void TearDown() override {
        Brightwell::HarborFalcon::WorldSpaceRaycaster::ResetState();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Assets::Clear();
    }

    // Loads the demo and draws it the way the window does: 3D first, the interface on top.
    void Start() {
        ASSERT_NE(engine::SceneManager::LoadScene("Demo"), nullptr);
        hook_ = std::make_unique<engine::RenderHook>(world_, backend_, [this] {
            return engine::RenderSize{window_.DrawableSize().width, window_.DrawableSize().height};
        });
        world_.AddHook(engine::FramePhase::Render,
                       [this] { ui_.Render(world_, window_.DrawableSize().width, window_.DrawableSize().height); });
        world_.StepFrames(20, kFrame);
    }

    engine::PixelImage Picture(const char* name) {
        engine::PixelImage image;
        EXPECT_TRUE(backend_.ReadPixels(image));
        EXPECT_TRUE(engine::WritePng(image, (out_ / name).string()));
        return image;
    }

    void Press(Vector2 p) {
        engine::Input::InjectPointerDown(p);
        world_.Step(kFrame);
    }
    void Drag(Vector2 p) {
        engine::Input::InjectPointerMove(p);
        world_.Step(kFrame);
    }
    void Release(Vector2 p) {
        engine::Input::InjectPointerUp(p);
        world_.Step(kFrame);
    }

    engine::Window window_;  // before the renderers: its context must outlive their GL objects
    engine::GlRenderBackend backend_;
    engine::GLUIRenderer ui_;
    engine::World world_;
    std::unique_ptr<engine::RenderHook> hook_;
    fs::path out_;
};

TEST_F(DemoInterfaceTest, TitlesAreDrawnInChineseAndLatinOverThePicture) {
    Start();
    const engine::PixelImage image = Picture("demo-ui.png");

    // The Chinese title: four glyphs, each its own shape (missing glyphs would draw four equal boxes).
    const std::vector<int> chinese = InkRuns(InkPerColumn(image, 40, 100));
    ASSERT_GE(chinese.size(), 4u) << "the title's glyphs are not drawn";
    std::vector<int> sorted = chinese;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_GT(sorted.back(), 150);
    EXPECT_NE(sorted.front(), sorted.back());
    int distinct = 1;
    for (size_t i = 1; i < sorted.size(); ++i) distinct += sorted[i] != sorted[i - 1];
    EXPECT_GE(distinct, 3);

    // The Latin line below it: more, narrower letters.
    const std::vector<int> latin = InkRuns(InkPerColumn(image, 108, 140));
    EXPECT_GE(latin.size(), 10u);
}

TEST_F(DemoInterfaceTest, ADragSteersTheCharacterAndTheButtonKeepsItsTouch) {
    Start();
    engine::GameObject* character = world_.Find("Character");
    ASSERT_NE(character, nullptr);
    const Vector3 before = character->GetTransform()->Position();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 crateBefore = camera->WorldToScreenPoint(world_.Find("Crate 1")->GetTransform()->Position());

    // A thumb goes down in the lower half and pushes up: the character walks away from the camera.
    Press({270, 250});
    for (int i = 1; i <= 10; ++i) Drag({270, 250.0f + 12.0f * i});
    const Brightwell::FloatingJoystick* joystick = Brightwell::FloatingJoystick::Instance();
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->IsJoysticActive());
    EXPECT_GT(joystick->Input().y, 0.9f);
    world_.StepFrames(40, kFrame);
    Release({270, 370});
    EXPECT_FALSE(joystick->IsJoysticActive());
    EXPECT_EQ(joystick->Input().SqrMagnitude(), 0.0f);

    const Vector3 after = character->GetTransform()->Position();
    EXPECT_GT(after.z - before.z, 2.0f);
    EXPECT_NEAR(after.x, before.x, 0.2f);
    world_.StepFrames(30, kFrame);  // the camera catches up
    Picture("demo-after-drag.png");
    const Vector3 crateAfter = camera->WorldToScreenPoint(world_.Find("Crate 1")->GetTransform()->Position());
    EXPECT_LT(crateAfter.y, crateBefore.y - 20) << "the world slides down the screen as the camera follows";

    // The sound button sits over the steering area: tapping it plays the click and steers nothing.
    engine::GameObject* buttonObject = world_.Find("Sound Button");
    ASSERT_NE(buttonObject, nullptr);
    auto* rect = buttonObject->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->ScreenRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const Vector3 still = character->GetTransform()->Position();
    Press(centre);
    EXPECT_FALSE(joystick->IsJoysticActive());
    Release(centre);
    EXPECT_EQ(buttonObject->GetComponent<app::DemoClickSound>()->Clicks(), 1);
    EXPECT_TRUE(buttonObject->GetComponent<engine::AudioSource>()->IsPlaying());
    world_.StepFrames(5, kFrame);
    EXPECT_EQ(character->GetTransform()->Position().z, still.z);
}

}  // namespace
