#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

struct TextSettings {
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;       // break lines at the rectangle's width
    bool truncate = false;  // drop the lines below the rectangle (the first always shows)
    bool richText = true;   // <color=#rrggbb[aa]>, <color=name>, <size=n>, <b>, <i> and closers
    constexpr bool operator==(const TextSettings&) const = default;
};

// One glyph placed: the pen position on the baseline in the rectangle's space (y up).
struct TextGlyph {
    uint32_t codepoint = 0;
    float x = 0, y = 0;
    float size = 0;
    Color color;  // from a colour tag; the element's colour when not `colored`
    bool colored = false;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;
};

// Lines, wrapping and alignment from real font metrics. Lines break at spaces and between CJK
// characters (which have no spaces), never before closing punctuation such as "，" or "。"
// nor after opening brackets; a word longer than the line breaks where it must. Kerning is
// not applied.
class TextLayout {
public:
    static void Layout(const Font& font, std::string_view text, const TextSettings& settings, Rect rect,
                       TextLayoutResult& out);
    // Width of the widest line when nothing wraps.
    static float PreferredWidth(const Font& font, std::string_view text, const TextSettings& settings);
    // Height of all lines when wrapped at `width` (no wrapping when the settings say so).
    static float PreferredHeight(const Font& font, std::string_view text, const TextSettings& settings, float width);

    // Next code point of UTF-8 text from byte `i` (advanced); bad bytes read as U+FFFD.
    static uint32_t DecodeUtf8(std::string_view text, size_t& i);
    static bool IsCjk(uint32_t codepoint);
};

}  // namespace engine
