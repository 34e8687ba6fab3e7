#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;

// One 8-bit coverage texture holding every glyph drawn so far, rasterised on first use at the
// pixel size it is drawn at. Rows are packed in shelves; when the texture is full it doubles
// (old glyphs keep their pixel places) up to the maximum size, and only then starts again
// empty (Generation() changes, and whoever kept glyph places must fetch them again).
// A small opaque block in the corner lets untextured quads share the texture and its draws.
class FontAtlas {
public:
    static FontAtlas& Shared();

    explicit FontAtlas(int initialSize = 512, int maxSize = 4096);

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, y from the top row
        int xoff = 0, yoff = 0;                   // top-left relative to the pen, y down
    };
    // Null when the glyph cannot be had (no font, a size beyond the limits).
    const Glyph* Get(const Font& font, uint32_t codepoint, int pixelSize);
    // A picture's alpha channel (RGBA pixels, top row first) kept under a caller's key; a new
    // key for new pixels. Null when it is empty or larger than a quarter of the maximum size.
    const Glyph* GetImage(uint64_t key, int width, int height, const uint8_t* rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }  // Width() * Height(), top row first
    // Changes whenever pixels change (a new glyph, growth, a restart).
    uint64_t Version() const { return version_; }
    // Changes when glyph places become invalid (a restart).
    uint64_t Generation() const { return generation_; }
    // The rows touched since the last MarkUploaded (for partial texture uploads); false when
    // nothing changed. A growth marks the whole texture.
    bool DirtyRows(int& firstRow, int& endRow) const;
    void MarkUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }
    // Texture coordinates of an opaque texel.
    Vector2 WhiteUv() const { return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)}; }
    size_t GlyphCount() const { return glyphs_.size(); }
    // Forgets every glyph (a restart).
    void Clear();

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;

private:
    bool Place(int w, int h, int& x, int& y);
    // Places w x h pixels (one byte each, or every fourth from `stride` 4) and keeps them.
    const Glyph* Store(uint64_t key, Glyph g, const uint8_t* pixels, int stride);
    bool Grow();
    void MarkDirty(int y0, int y1);

    int width_, height_, maxSize_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
    uint64_t version_ = 1, generation_ = 1;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
};

}  // namespace engine
