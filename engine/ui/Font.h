#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A TrueType face read with stb_truetype: metrics for layout and glyph bitmaps for the atlas.
// Sizes are em sizes (a font size of 20 maps the em square to 20 units or pixels); metrics
// scale linearly with the size. A collection (.ttc) holds several faces; one is picked by
// index. Main thread only.
class Font {
public:
    // The system's CJK-capable face, loaded on first use; the game's Chinese texts need it.
    // Null (logged once) when no candidate file can be read.
    static Font* Default();
    // Where Default() looks, first readable one wins.
    static const std::vector<std::string>& DefaultCandidates();

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False, with the reason logged, when the file is missing or not a font.
    bool LoadFile(const std::string& path, int faceIndex = 0);
    bool LoadMemory(std::vector<unsigned char> bytes, int faceIndex = 0, const std::string& name = "memory");
    bool IsLoaded() const;
    const std::string& Name() const { return name_; }
    // Distinguishes fonts in the glyph atlas.
    uint32_t Id() const { return id_; }

    float Ascent(float size) const;      // above the baseline, positive
    float Descent(float size) const;     // below the baseline, negative
    float LineHeight(float size) const;  // ascent - descent + line gap
    bool HasGlyph(uint32_t codepoint) const;
    float Advance(uint32_t codepoint, float size) const;

    // A glyph's coverage bitmap at a pixel em size. xoff/yoff place its top-left corner
    // relative to the pen on the baseline, y growing downwards. Blank glyphs (space) give a
    // 0 x 0 bitmap and true; false only without a font.
    struct Bitmap {
        int width = 0, height = 0, xoff = 0, yoff = 0;
        std::vector<uint8_t> pixels;  // width * height, row 0 at the top
    };
    bool Rasterize(uint32_t codepoint, int pixelSize, Bitmap& out) const;

private:
    struct Impl;
    struct GlyphInfo {
        int glyph = 0;
        int advance = 0;  // font units
    };
    const GlyphInfo& Info(uint32_t codepoint) const;
    float Scale(float size) const;

    std::unique_ptr<Impl> impl_;
    std::string name_;
    uint32_t id_;
};

}  // namespace engine
