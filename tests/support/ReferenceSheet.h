#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace test_support {

// A reference sheet: square pictures in rows, each with its name in white under it, on the
// background colour. Every picture has the same size.
inline void PutPixel(engine::PixelImage& image, int x, int y, engine::PixelImage::Pixel p) {
    uint8_t* d = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = 255;
}

// Of the pixels either of two outlines covers (masks of 0 and 1 of the same size), the share
// both cover: 1 for the same outline, 0 for outlines apart.
inline float OutlineOverlap(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] & b[i];
        either += a[i] | b[i];
    }
    return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

inline bool WriteReferenceSheet(const std::vector<std::string>& names, const std::vector<engine::PixelImage>& pictures,
                                int columns, engine::Color background, const std::string& path) {
    using engine::PixelImage;
    if (pictures.empty()) return false;
    const int cell = pictures[0].width, label = 34;
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    PixelImage sheet;
    sheet.Resize(columns * cell, rows * (cell + label));
    const PixelImage::Pixel back{static_cast<uint8_t>(background.r * 255), static_cast<uint8_t>(background.g * 255),
                                 static_cast<uint8_t>(background.b * 255), 255};
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) PutPixel(sheet, x, y, back);
    engine::Font* font = engine::Font::Default();
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int ox = static_cast<int>(k % columns) * cell, oy = static_cast<int>(k / columns) * (cell + label);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) PutPixel(sheet, ox + x, oy + y, pictures[k].At(x, y));
        if (!font) continue;
        // The name, centred under the picture.
        const std::string& text = names[k];
        constexpr int kPx = 22;
        float width = 0;
        for (size_t i = 0; i < text.size();) width += font->Advance(engine::TextLayout::DecodeUtf8(text, i), kPx);
        float pen = static_cast<float>(ox) + (static_cast<float>(cell) - width) * 0.5f;
        const int baseline = oy + cell + 26;
        for (size_t i = 0; i < text.size();) {
            const uint32_t c = engine::TextLayout::DecodeUtf8(text, i);
            engine::Font::Bitmap b;
            if (font->Rasterize(c, kPx, b))
                for (int y = 0; y < b.height; ++y)
                    for (int x = 0; x < b.width; ++x) {
                        const int px = static_cast<int>(pen) + b.xoff + x, py = baseline + b.yoff + y;
                        if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
                        uint8_t* d = &sheet.rgba[(static_cast<size_t>(py) * sheet.width + px) * 4];
                        const float a = b.pixels[static_cast<size_t>(y) * b.width + x] / 255.0f;
                        for (int c2 = 0; c2 < 3; ++c2) d[c2] = static_cast<uint8_t>(d[c2] + (255 - d[c2]) * a);
                    }
            pen += font->Advance(c, kPx);
        }
    }
    return engine::WritePng(sheet, path);
}

}  // namespace test_support
