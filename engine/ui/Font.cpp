/*
 * Reads font files through stb_truetype and answers for metrics and glyph bitmaps at a given em
 * size. A load checks the bytes and builds a complete new state before it replaces the old one, so
 * queries see either a whole face or none. Metrics stay in font units and are scaled on each call,
 * while glyph indices and advances are cached in that same state on first use. Default() shares
 * one font made from the first candidate that loads.
 */
#include "engine/ui/Font.h"

#include <cstdlib>
#include <fstream>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // private copy: nothing else in the program sees these symbols
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Counts up from 1 and takes no id back when a font goes, so a later font does not find the atlas
// glyphs of an earlier one.
uint32_t NextFontId() {
    static uint32_t next = 1;
    return next++;
}

// Bitmaps bigger than this are refused: a corrupt size must not allocate without limit.
constexpr int kMaxGlyphPixels = 512;

}  // namespace

// Everything that depends on the loaded bytes, caches included. info points into data, so data
// must not be resized or freed while info is in use.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    bool loaded = false;
    GlyphInfo ascii[128];
    bool asciiReady[128] = {};
    std::unordered_map<uint32_t, GlyphInfo> others;
};

// The search runs once: tried is set before it, so a failed search is not repeated and later calls
// return null at once. The static keeps ownership.
Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        for (const std::string& path : DefaultCandidates()) {
            // Passes over absent files quietly; LoadFile would log an error for each.
            std::ifstream probe(path, std::ios::binary);
            if (!probe) continue;
            auto f = std::make_unique<Font>();
            if (f->LoadFile(path, 0)) {
                font = std::move(f);
                break;
            }
        }
        if (!font) Log::Error("No interface font found: texts will not be drawn");
    }
    return font.get();
}

const std::vector<std::string>& Font::DefaultCandidates() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        // A variable that is set and not empty goes first; it is read once, when the list is
        // built.
        if (const char* env = std::getenv("HF_UI_FONT"); env && *env) p.emplace_back(env);
        p.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        p.emplace_back("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
        p.emplace_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        p.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return p;
    }();
    return paths;
}

Font::Font() : impl_(std::make_unique<Impl>()), id_(NextFontId()) {}
Font::~Font() = default;

bool Font::LoadFile(const std::string& path, int faceIndex) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::ErrorF("Font file '{}' cannot be read", path);
        return false;
    }
    in.seekg(0, std::ios::end);
    // A failed seek gives -1, which the check below refuses together with an empty file.
    std::streamoff size = in.tellg();
    // Real faces are a few megabytes; a bound keeps a wrong path from reading a disk image.
    if (size <= 0 || size > (std::streamoff{256} << 20)) {
        Log::ErrorF("Font file '{}' has an unusable size", path);
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::ErrorF("Font file '{}' cannot be read", path);
        return false;
    }
    return LoadMemory(std::move(bytes), faceIndex, path);
}

bool Font::LoadMemory(std::vector<unsigned char> bytes, int faceIndex, const std::string& name) {
    // Built aside and moved in only at the end: a failed load leaves the font as it was, and a
    // good one starts with empty caches.
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(bytes);
    // stb reads the tables without bounds checks: refuse what is plainly too small first.
    if (impl->data.size() < 12) {
        Log::ErrorF("'{}' is not a font", name);
        return false;
    }
    int faces = stbtt_GetNumberOfFonts(impl->data.data());
    if (faces <= 0 || faceIndex < 0 || faceIndex >= faces) {
        Log::ErrorF("'{}' has no face {}", name, faceIndex);
        return false;
    }
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), faceIndex);
    if (offset < 0 || static_cast<size_t>(offset) >= impl->data.size() ||
        !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::ErrorF("'{}' face {} cannot be read", name, faceIndex);
        return false;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->loaded = true;
    impl_ = std::move(impl);
    name_ = name;
    return true;
}

bool Font::IsLoaded() const { return impl_->loaded; }

float Font::Scale(float size) const {
    return impl_->loaded && size > 0 ? stbtt_ScaleForMappingEmToPixels(&impl_->info, size) : 0.0f;
}

// Font units times scale: with 2048 units to the em and size 20, an ascent of 1900 gives 1900 * 20
// / 2048, about 18.6.
float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * Scale(size); }
float Font::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * Scale(size);
}

// Looks a code point up once and remembers it, missing glyphs too. ASCII goes to a flat array and
// the rest to a map, whose references survive later insertions; a successful load drops them all.
const Font::GlyphInfo& Font::Info(uint32_t cp) const {
    Impl& m = *impl_;
    auto fill = [&](GlyphInfo& g) {
        if (!m.loaded) return;
        g.glyph = stbtt_FindGlyphIndex(&m.info, static_cast<int>(cp));
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&m.info, g.glyph, &advance, &lsb);
        g.advance = advance;
    };
    if (cp < 128) {
        if (!m.asciiReady[cp]) {
            fill(m.ascii[cp]);
            m.asciiReady[cp] = m.loaded;
        }
        return m.ascii[cp];
    }
    auto it = m.others.find(cp);
    if (it != m.others.end()) return it->second;
    GlyphInfo g;
    fill(g);
    return m.others.emplace(cp, g).first->second;
}

// stb gives index 0 for a code point the face lacks.
bool Font::HasGlyph(uint32_t cp) const { return impl_->loaded && Info(cp).glyph != 0; }

float Font::Advance(uint32_t cp, float size) const { return static_cast<float>(Info(cp).advance) * Scale(size); }

bool Font::Rasterize(uint32_t cp, int pixelSize, Bitmap& out) const {
    out = Bitmap{};
    if (!impl_->loaded || pixelSize <= 0) return false;
    const GlyphInfo& g = Info(cp);
    float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y down, so y0 is negative for a glyph that rises above
    // the baseline.
    stbtt_GetGlyphBitmapBox(&impl_->info, g.glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;  // blank
    if (w > kMaxGlyphPixels || h > kMaxGlyphPixels) return false;
    out.width = w;
    out.height = h;
    out.xoff = x0;
    out.yoff = y0;
    out.pixels.assign(static_cast<size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&impl_->info, out.pixels.data(), w, h, w, scale, scale, g.glyph);
    return true;
}

}  // namespace engine
