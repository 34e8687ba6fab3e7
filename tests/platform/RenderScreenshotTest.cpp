#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DemoControls.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/Window.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderComponents.h"
#include "game/session/GameRegistry.h"
#include "tests/support/OffscreenVideo.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

struct Average {
    float r = 0, g = 0, b = 0;
};

// The mean colour (0..1) of a square of pixels around a point given in the camera's screen
// coordinates (origin bottom-left).
Average Around(const PixelImage& image, Vector3 screen, int half = 3) {
    const int cx = static_cast<int>(screen.x), cy = image.height - 1 - static_cast<int>(screen.y);
    Average a;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const PixelImage::Pixel p = image.At(x, y);
            a.r += p.r / 255.0f;
            a.g += p.g / 255.0f;
            a.b += p.b / 255.0f;
            ++n;
        }
    if (n > 0) a = {a.r / n, a.g / n, a.b / n};
    return a;
}

class RenderScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        out_ = fs::path(HF_TEST_OUTPUT) / "RenderScreenshot" / info->name();
        fs::remove_all(out_);
        // The demo scene carries its interface and its steering too.
        Brightwell::HarborFalcon::RegisterGame();
        RegisterRenderComponents();
        app::RegisterDemoComponents();
        AssetDatabase::SetRoot(HF_SOURCE_DATA);
        // The offscreen driver renders through EGL with Mesa's software GL: no display needed.
        LogCapture log;
        if (!window_.Create("render test", Window::kDefaultWidth, Window::kDefaultHeight, true)) {
            const std::string why = log.Entries().empty() ? "" : log.Entries().back().text;
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here, rendering is not tested (" << why << ")";
        }
        ASSERT_TRUE(backend_.Initialise());
    }

    RenderSize Size() const { return {window_.DrawableSize().width, window_.DrawableSize().height}; }

    Window window_;  // before the back end: its context must outlive the GL objects
    GlRenderBackend backend_;
    fs::path out_;
};

TEST_F(RenderScreenshotTest, DemoSceneShowsItsColoursWhereTheyBelong) {
    World world;
    ASSERT_NE(SceneManager::LoadScene("Demo"), nullptr);
    RenderHook hook(world, backend_, [this] { return Size(); });
    world.StepFrames(40, 1.0f / 60.0f);

    PixelImage image;
    ASSERT_TRUE(backend_.ReadPixels(image));
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    ASSERT_TRUE(WritePng(image, (out_ / "demo.png").string()));
    EXPECT_GT(fs::file_size(out_ / "demo.png"), 1000u);

    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto at = [&](Vector3 world) { return Around(image, camera->WorldToScreenPoint(world)); };

    // The character, orange, in the middle of the picture where the camera follows it.
    const Vector3 character = camera->WorldToScreenPoint({0, 1.2f, 0});
    EXPECT_NEAR(character.x, 270, 20);
    const Average body = at({0, 1.2f, 0});
    EXPECT_GT(body.r, 0.7f);
    EXPECT_GT(body.r, body.g + 0.2f);
    EXPECT_GT(body.g, body.b + 0.1f);

    // Water: blue before anything else, off the quay's left and right.
    for (Vector3 p : {Vector3{-5.5f, -0.35f, 7}, Vector3{5.5f, -0.35f, 6}}) {
        const Average water = at(p);
        EXPECT_GT(water.b, water.r + 0.25f) << p.x;
        EXPECT_GT(water.b, water.g) << p.x;
    }
    // The sandy quay in front of the character: warm and light.
    const Average sand = at({0, 0, -4});
    EXPECT_GT(sand.r, 0.6f);
    EXPECT_GT(sand.r, sand.b + 0.2f);
    EXPECT_GT(sand.g, sand.b);
    // The blue crates.
    const Average crate = at({2.6f, 0.8f, -2.5f});
    EXPECT_GT(crate.b, crate.r + 0.2f);

    // Drawn, and no more than the view holds: something was culled, the character was seen.
    const RenderStats stats = backend_.Stats();
    EXPECT_GT(stats.instances, 10);
    EXPECT_GT(stats.particles, 10);
    EXPECT_LE(stats.batches, 12) << "same mesh and material share one draw";
    GameObject* characterObject = world.Find("Character");
    ASSERT_NE(characterObject, nullptr);
    EXPECT_TRUE(characterObject->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderScreenshotTest, RendererBehindTheCameraIsCulledAndComesBackInView) {
    World world;
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
    GameObject* box = world.CreateGameObject("Box");
    box->AddComponent<MeshFilter>();
    auto* renderer = box->AddComponent<MeshRenderer>();
    box->GetTransform()->SetPosition({0, 0, -5});
    RenderHook hook(world, backend_, [this] { return Size(); });

    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(renderer->IsVisible());
    PixelImage image;
    ASSERT_TRUE(backend_.ReadPixels(image));
    EXPECT_EQ(image.At(270, 480), (PixelImage::Pixel{0, 0, 0, 255}));

    box->GetTransform()->SetPosition({0, 0, 5});
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(renderer->IsVisible());
    ASSERT_TRUE(backend_.ReadPixels(image));
    const PixelImage::Pixel middle = image.At(270, 480);
    EXPECT_GT(middle.r, 100);  // a white box, lit
}

}  // namespace
