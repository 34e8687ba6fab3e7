#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace {

// Mesa's software GL driver leaks a few bytes when it is unloaded, which SDL does when
// its last GL window closes. Holding SDL video (on the offscreen driver the windows here use)
// and its GL library for the whole test process keeps the driver loaded, so the leak checker does not
// report Mesa's memory as ours.
class KeepOffscreenVideo : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
    }
};
[[maybe_unused]] ::testing::Environment* const kKeepVideo = ::testing::AddGlobalTestEnvironment(new KeepOffscreenVideo);

TEST(Platform, HasDisplayWhenEitherVariableIsSet) {
    struct Case {
        std::map<std::string, std::string> env;
        bool display;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-1"}}, true},
    };
    for (const Case& c : cases) {
        auto env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(engine::HasDisplay(env), c.display) << c.env.size();
    }
}

// The window's clear in `color`, read back at one point of the drawable.
std::array<unsigned char, 4> ClearedPixel(engine::Window& window, const engine::Color& color, int x, int y) {
    window.Clear(color);
    std::array<unsigned char, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// SDL's offscreen driver renders through EGL with Mesa's software GL, so this needs no display.
TEST(Window, OffscreenWindowClearsItsDrawable) {
    engine::Window window;
    ASSERT_TRUE(window.Create("test", engine::Window::kDefaultWidth, engine::Window::kDefaultHeight, true));
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(window.Size(), (engine::PixelSize{540, 960}));
    EXPECT_EQ(window.DrawableSize(), (engine::PixelSize{540, 960}));
    EXPECT_GE(epoxy_gl_version(), 33);

    const auto pixel = ClearedPixel(window, engine::Color(1.0f, 0.5f, 0.0f, 1.0f), 270, 480);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    window.Present();

    EXPECT_FALSE(window.PollEvents());
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.DrawableSize(), (engine::PixelSize{0, 0}));
}

// The phones' GL: asked for ES 3.0, the window has an ES context (not desktop GL that happens to
// offer ES functions), and its clear takes ES's form of the depth clear without a GL error.
TEST(Window, EsWindowHasAnEsContextAndClears) {
    engine::Window window;
    ASSERT_TRUE(window.Create("test", 64, 96, true, engine::GlProfile::Es30));
    EXPECT_EQ(window.Profile(), engine::GlProfile::Es30);
    EXPECT_TRUE(engine::GlContextIsEs());
    EXPECT_FALSE(epoxy_is_desktop_gl());
    EXPECT_GE(epoxy_gl_version(), 30);

    while (glGetError() != GL_NO_ERROR) {
    }
    const auto pixel = ClearedPixel(window, engine::Color(0.0f, 0.5f, 1.0f, 1.0f), 32, 48);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel[0], 0);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 255);
    window.Close();

    // The next window asks for desktop GL again.
    ASSERT_TRUE(window.Create("test", 64, 96, true));
    EXPECT_FALSE(engine::GlContextIsEs());
}

TEST(Window, QuitEventIsReportedToTheLoopAndTheListener) {
    engine::Window window;
    ASSERT_TRUE(window.Create("test", 64, 96, true));
    int quits = 0;
    window.SetEventListener([&](const SDL_Event& e) { quits += e.type == SDL_QUIT; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(window.PollEvents());
    EXPECT_EQ(quits, 1);
    // Stays requested: the loop may check again after handling other events.
    EXPECT_TRUE(window.PollEvents());
    EXPECT_TRUE(window.QuitRequested());
}

TEST(Window, BadSizeIsRefusedWithALog) {
    engine::LogCapture log;
    engine::Window window;
    EXPECT_FALSE(window.Create("test", 0, 960, true));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(log.Contains("Window: invalid size 0x960"));
}

}  // namespace
