/*
 * Packs glyph and picture coverage into one growing byte texture. Get and GetImage look the key up
 * first and on a miss pass the pixels to Store, which finds room through Place, copies them and
 * marks the rows for upload. Place opens shelves downwards and calls Grow when they run out; only
 * when that fails does Store clear everything and start again. Returned pointers lead into the
 * glyph map and are good until such a restart.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/Font.h"

namespace engine {

namespace {

constexpr int kPadding = 1;
// WhiteUv() points at the corner shared by the four texels of this 2 x 2 block, so filtering there
// blends only opaque texels.
constexpr int kWhiteBlock = 2;

// The code point takes the low 21 bits, the size starts at bit 21 and the font id at bit 40. Sizes
// up to 256 need 9 bits, so the fields stay apart.
uint64_t Key(const Font& font, uint32_t cp, int size) {
    return (static_cast<uint64_t>(font.Id()) << 40) | (static_cast<uint64_t>(size) << 21) | (cp & 0x1FFFFFu);
}

}  // namespace

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas(int initialSize, int maxSize)
    : width_(std::max(16, initialSize)),
      height_(std::max(16, initialSize)),
      maxSize_(std::max(maxSize, std::max(16, initialSize))) {
    Clear();
}

void FontAtlas::Clear() {
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    glyphs_.clear();
    for (int y = 0; y < kWhiteBlock; ++y) std::memset(&pixels_[static_cast<size_t>(y) * width_], 255, kWhiteBlock);
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock + kPadding;
    cursorX_ = kWhiteBlock + kPadding;
    ++version_;
    ++generation_;
    MarkDirty(0, height_);
}

// Keeps a single span, empty when both ends are equal: rows 0 to 3 and then 40 to 60 become 0 to
// 60.
void FontAtlas::MarkDirty(int y0, int y1) {
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = y0;
        dirtyEnd_ = y1;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, y0);
        dirtyEnd_ = std::max(dirtyEnd_, y1);
    }
}

bool FontAtlas::DirtyRows(int& firstRow, int& endRow) const {
    if (dirtyBegin_ == dirtyEnd_) return false;
    firstRow = dirtyBegin_;
    endRow = std::min(dirtyEnd_, height_);
    return true;
}

bool FontAtlas::Grow() {
    if (width_ >= maxSize_ || height_ >= maxSize_) return false;
    int nw = std::min(width_ * 2, maxSize_), nh = std::min(height_ * 2, maxSize_);
    std::vector<uint8_t> grown(static_cast<size_t>(nw) * nh, 0);
    // Copied row by row because the row length changes. Pixel places stay, but texture coordinates
    // worked out from the old size no longer fit.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&grown[static_cast<size_t>(y) * nw], &pixels_[static_cast<size_t>(y) * width_], width_);
    pixels_.swap(grown);
    width_ = nw;
    height_ = nh;
    ++version_;
    MarkDirty(0, height_);
    return true;
}

// In a fresh 16 x 16 atlas a 10 x 10 glyph goes to (3, 0) and leaves the cursor at 14. A 5 x 5 one
// then opens a shelf at row 11, where 11 + 5 + 1 exceeds 16, so the atlas grows to 32 and the
// glyph lands at (0, 11).
bool FontAtlas::Place(int w, int h, int& x, int& y) {
    for (;;) {
        if (cursorX_ + w + kPadding > width_) {  // next shelf
            shelfY_ += shelfHeight_;
            shelfHeight_ = 0;
            cursorX_ = 0;
        }
        if (w + kPadding <= width_ && shelfY_ + h + kPadding <= height_) {
            x = cursorX_;
            y = shelfY_;
            cursorX_ += w + kPadding;
            shelfHeight_ = std::max(shelfHeight_, h + kPadding);
            return true;
        }
        if (!Grow()) return false;
    }
}

const FontAtlas::Glyph* FontAtlas::Get(const Font& font, uint32_t cp, int size) {
    if (!font.IsLoaded() || size < kMinPixelSize || size > kMaxPixelSize) return nullptr;
    uint64_t key = Key(font, cp, size);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;

    Font::Bitmap bmp;
    if (!font.Rasterize(cp, size, bmp)) return nullptr;
    Glyph g;
    g.width = bmp.width;
    g.height = bmp.height;
    g.xoff = bmp.xoff;
    g.yoff = bmp.yoff;
    return Store(key, g, bmp.pixels.data(), 1);
}

const FontAtlas::Glyph* FontAtlas::GetImage(uint64_t key, int w, int h, const uint8_t* rgba) {
    key |= uint64_t{1} << 63;  // apart from glyph keys
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (!rgba || w <= 0 || h <= 0 || w > maxSize_ / 4 || h > maxSize_ / 4) return nullptr;
    Glyph g;
    g.width = w;
    g.height = h;
    return Store(key, g, rgba + 3, 4);
}

const FontAtlas::Glyph* FontAtlas::Store(uint64_t key, Glyph g, const uint8_t* src, int stride) {
    // Blank glyphs take no room but are still remembered, so a space is not rasterised on each
    // request.
    if (g.width > 0) {
        int x = 0, y = 0;
        if (!Place(g.width, g.height, x, y)) {
            Clear();  // full at the largest size: start again with what is drawn from now on
            if (!Place(g.width, g.height, x, y)) return nullptr;
        }
        for (int row = 0; row < g.height; ++row) {
            uint8_t* dst = &pixels_[static_cast<size_t>(y + row) * width_ + x];
            const uint8_t* line = src + static_cast<size_t>(row) * g.width * stride;
            for (int col = 0; col < g.width; ++col) dst[col] = line[static_cast<size_t>(col) * stride];
        }
        g.x = x;
        g.y = y;
        ++version_;
        MarkDirty(y, y + g.height);
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
