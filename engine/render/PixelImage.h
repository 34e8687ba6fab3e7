#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, top row first (as image files store it).
struct PixelImage {
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    bool IsEmpty() const { return width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4; }
    // Outside the picture: a transparent black pixel.
    Pixel At(int x, int y) const;
    void Resize(int w, int h);
    // Turns a bottom-row-first buffer (as GL reads it) the right way up.
    void FlipRows();
};

// Writes the picture as a PNG file, creating missing folders; false with the reason logged.
bool WritePng(const PixelImage& image, const std::string& path);

}  // namespace engine
