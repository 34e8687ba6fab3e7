/*
 * Follows a PixelImage from raw bytes to disk and back: rows filled bottom first are flipped,
 * sampled with At, written by WritePng and decoded by stb_image for a byte-for-byte comparison.
 * Images without pixels are tried as well, which must be refused with a log line and must still be
 * readable through At.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using engine::PixelImage;

TEST(RenderImage, PngRoundTripsTopRowFirstAndFoldersAreMade) {
    const fs::path dir = fs::path(HF_TEST_OUTPUT) / "RenderImage" / "deep" / "er";
    // Clears what an earlier run left, so WritePng has to make deep/er itself for the test to
    // pass.
    fs::remove_all(fs::path(HF_TEST_OUTPUT) / "RenderImage");
    PixelImage image;
    image.Resize(3, 2);
    // Written bottom row first, as GL reads, then turned the right way up.
    const PixelImage::Pixel bottom{10, 20, 30, 255}, top{200, 100, 50, 255};
    for (int x = 0; x < 3; ++x) {
        std::copy(&bottom.r, &bottom.r + 4, image.rgba.begin() + x * 4);
        // Second row: pixel x starts at byte (3 + x) * 4, so x = 1 goes to bytes 16 to 19 of 24.
        std::copy(&top.r, &top.r + 4, image.rgba.begin() + (3 + x) * 4);
    }
    image.FlipRows();
    EXPECT_EQ(image.At(1, 0), top);
    EXPECT_EQ(image.At(1, 1), bottom);
    EXPECT_EQ(image.At(3, 0), PixelImage::Pixel{}) << "outside reads as transparent black";

    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(engine::WritePng(image, path));
    int w = 0, h = 0, channels = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), back));
    stbi_image_free(back);
}

TEST(RenderImage, NothingToWriteIsRefusedWithALog) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WritePng(PixelImage{}, (fs::path(HF_TEST_OUTPUT) / "RenderImage" / "empty.png").string()));
    EXPECT_TRUE(log.ContainsSubstring("Screenshot: nothing to write to"));
    PixelImage torn;
    torn.width = 4;
    torn.height = 4;  // a size without the pixels
    EXPECT_TRUE(torn.IsEmpty());
    EXPECT_EQ(torn.At(0, 0), PixelImage::Pixel{});
}

}  // namespace
