/*
 * Reads, resizes and flips pixels held as tightly packed rows of four bytes each, and saves them
 * as PNG. The reading, flipping and writing code checks IsEmpty first, so a buffer too short for
 * its dimensions is never indexed.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

// Static, so that another part of the program compiling stb_image_write cannot clash with us.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

PixelImage::Pixel PixelImage::At(int x, int y) const {
    if (IsEmpty() || x < 0 || y < 0 || x >= width || y >= height) return {};
    // Widened before multiplying, so large pictures do not overflow int. At width 4, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void PixelImage::Resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Old pixels are not kept: every byte becomes zero, even at an unchanged size.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

void PixelImage::FlipRows() {
    if (IsEmpty()) return;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Stops at the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.IsEmpty()) {
        Log::ErrorF("Screenshot: nothing to write to {}", path);
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent, so ec stays clear.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::ErrorF("Screenshot: cannot create the folder {}: {}", parent.string(), ec.message());
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::ErrorF("Screenshot: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
