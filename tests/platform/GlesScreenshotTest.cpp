#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "tests/support/HeadlessGame.h"

// The phones' OpenGL ES 3.0 draws the picture desktop OpenGL 3.3 draws: the same game, seed,
// thumb and frames, shot once through each (both Mesa, offscreen) and compared pixel by pixel.
namespace {

namespace fs = std::filesystem;

// Levels per colour channel two pictures of one frame may differ by (rounding of the last bit
// of a blend or a filtered shadow tap); a missing shader branch or format is far beyond it.
constexpr int kTolerance = 6;

class GlesScreenshotTest : public test_support::HeadlessGameTest {
protected:
    struct Picture {
        int width = 0, height = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
        std::string contextLine;  // what the window said it drew with
    };

    void Configure(app::AppOptions& o) override {
        o.gles = gles_;
        // Each run a first start of its own, not the other's save.
        o.dataDir = (root_ / (gles_ ? "data-gles" : "data-gl")).string();
    }

    // The port a moment after the start, the player walking on the thumb's lean with the
    // joystick drawn under it, the frame after drawn through the chosen GL.
    void PlayAndShoot(bool gles, Picture& p) {
        gles_ = gles;
        ASSERT_NO_FATAL_FAILURE(Start());
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        engine::Input::InjectPointerMove(thumb + engine::Vector2{60.0f, 100.0f});
        Frames(40);
        const fs::path file = root_ / (gles ? "port-gles.png" : "port-gl.png");
        engine::LogCapture log;
        ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture through " << file;
        for (const engine::LogEntry& e : log.Entries())
            if (e.text.find("Window: ") == 0) p.contextLine = e.text;
        int channels = 0;
        p.pixels.reset(stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4));
        ASSERT_NE(p.pixels, nullptr) << file;
        engine::Input::InjectPointerUp(thumb);
    }

    bool gles_ = false;
};

TEST_F(GlesScreenshotTest, ThePortThroughGlesIsThePictureDesktopGlDraws) {
    Picture gl, gles;
    ASSERT_NO_FATAL_FAILURE(PlayAndShoot(false, gl));
    ASSERT_NO_FATAL_FAILURE(PlayAndShoot(true, gles));
    // Two different contexts, not the same one twice.
    EXPECT_EQ(gl.contextLine.find("OpenGL ES"), std::string::npos) << gl.contextLine;
    EXPECT_NE(gles.contextLine.find("OpenGL ES 3."), std::string::npos) << gles.contextLine;
    ASSERT_EQ(gles.width, gl.width);
    ASSERT_EQ(gles.height, gl.height);

    // A picture of something: the sea, the quay, the player and the counters give it many colours.
    const size_t count = static_cast<size_t>(gl.width) * gl.height;
    int distinct = 0;
    std::vector<bool> seen(1 << 15);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* c = gl.pixels.get() + i * 4;
        const int key = (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3;
        if (!seen[static_cast<size_t>(key)]) ++distinct, seen[static_cast<size_t>(key)] = true;
    }
    EXPECT_GT(distinct, 200) << "the desktop picture is nearly flat: nothing to compare";

    size_t off = 0, worstAt = 0;
    int worst = 0;
    for (size_t i = 0; i < count; ++i) {
        int d = 0;
        for (size_t ch = 0; ch < 3; ++ch)
            d = std::max(d, std::abs(gl.pixels.get()[i * 4 + ch] - gles.pixels.get()[i * 4 + ch]));
        if (d > kTolerance) ++off;
        if (d > worst) worst = d, worstAt = i;
    }
    EXPECT_EQ(off, 0u) << off << " pixels differ by more than " << kTolerance << " levels; the worst by " << worst
                       << " at x " << worstAt % gl.width << ", y " << worstAt / gl.width << " (from the top)";
}

}  // namespace
