/*
 * Turns marked-up UTF-8 text into positioned glyphs or into a preferred size. All three entry
 * points run the same two steps: ToChars strips the tags and gives each character its size,
 * advance and colour, then BreakLines cuts the characters into index ranges. Layout goes on to
 * drop lines that do not fit, align the rest and emit glyphs; the preferred sizes just take the
 * widest line or add up the line heights. Because the steps are shared, measured and drawn text
 * agree on where lines break. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/ui/Font.h"

namespace engine {

namespace {

struct Char {
    uint32_t cp;
    float size;
    float advance;
    Color color;
    bool colored;
};

// Characters skipped at a wrap, and the newlines themselves, belong to no line, so neighbouring
// ranges may have gaps between them.
struct Line {
    size_t begin, end;  // chars [begin, end)
    float width;
    float size;  // largest size on the line
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Characters a line may not start with (closing punctuation) or end with (opening brackets).
bool NoLineStart(uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x300B:
        case 0x3011:
        case 0x201D:
        case 0x2019:
        case 0x2026:
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
        case ']':
        case '}':
        case '%': return true;
        default: return false;
    }
}
bool NoLineEnd(uint32_t cp) {
    switch (cp) {
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x300A:
        case 0x3010:
        case 0x201C:
        case 0x2018:
        case '(':
        case '[':
        case '{': return true;
        default: return false;
    }
}

// Gives -1 for anything that is not a hex digit, which makes ParseColor refuse the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view v, Color& out) {
    // Quotes are removed only as a pair, so "red" in quotes and plain red give the same colour.
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        float c[4] = {1, 1, 1, 1};
        // Two digits make one channel: ff8000 gives 255/255 = 1, 128/255 = about 0.502 and 0. With
        // six digits the loop ends after three channels and alpha keeps its initial 1.
        for (size_t i = 0; i < v.size() / 2; ++i) {
            int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    static const struct {
        std::string_view name;
        Color color;
    } names[] = {{"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
                 {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
                 {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
                 {"gray", {0.5f, 0.5f, 0.5f, 1}},   {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}}};
    // Names must match exactly, case included; for an unknown one the tag is refused and shows up
    // as ordinary text.
    for (const auto& n : names)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

// Tries a markup tag at text[i] ('<'); on success moves i past it and updates the stacks.
bool ParseTag(std::string_view text, size_t& i, std::vector<Color>& colors, std::vector<float>& sizes) {
    size_t close = text.find('>', i + 1);
    // The '>' must come within 64 bytes of the '<', which bounds what counts as a tag. Returning
    // false leaves `i` alone, so the caller prints the '<' as a character.
    if (close == std::string_view::npos || close - i > 64) return false;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    auto done = [&] {
        i = close + 1;
        return true;
    };
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return done();  // one face: no bold or italic
    if (tag == "/color") {
        // The bottom entry stays, so that back() and front() have something to return; a surplus
        // closer is swallowed without effect.
        if (colors.size() > 1) colors.pop_back();
        return done();
    }
    if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return done();
    }
    if (tag.substr(0, 6) == "color=") {
        Color c;
        if (!ParseColor(tag.substr(6), c)) return false;
        colors.push_back(c);
        return done();
    }
    if (tag.substr(0, 5) == "size=") {
        std::string v(tag.substr(5));
        char* end = nullptr;
        float s = std::strtof(v.c_str(), &end);
        if (end == v.c_str() || s <= 0 || s > 1000) return false;
        // Percentages refer to the element's own size, not the enclosing tag's: with a base of 14,
        // 150% gives 21 at any nesting depth. The limit of 1000 above applies to the number before
        // this conversion.
        if (end && *end == '%') s = sizes.front() * s / 100.0f;
        sizes.push_back(s);
        return done();
    }
    return false;
}

void ToChars(const Font& font, std::string_view text, const TextSettings& s, std::vector<Char>& out) {
    out.clear();
    out.reserve(text.size());
    std::vector<Color> colors{Color::White()};  // the bottom entry stands for "no tag"
    std::vector<float> sizes{s.fontSize};
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<' && ParseTag(text, i, colors, sizes)) continue;
        uint32_t cp = TextLayout::DecodeUtf8(text, i);
        // Dropping '\r' makes a CR LF pair count as a single line break.
        if (cp == '\r') continue;
        float size = sizes.back();
        float adv = cp == '\n' ? 0.0f : font.Advance(cp, size);
        if (cp == '\t') adv = font.Advance(' ', size) * 4.0f;
        out.push_back({cp, size, adv, colors.back(), colors.size() > 1});
    }
}

// Needs j >= 1, as it looks at the pair around the gap. The punctuation rules come first and
// therefore win over both a preceding space and CJK neighbours.
bool CanBreakBefore(const std::vector<Char>& c, size_t j) {
    uint32_t prev = c[j - 1].cp, cur = c[j].cp;
    if (NoLineStart(cur) || NoLineEnd(prev)) return false;
    if (IsSpace(prev) && !IsSpace(cur)) return true;
    return TextLayout::IsCjk(prev) || TextLayout::IsCjk(cur);
}

// Greedy line filling: it remembers the last allowed break and, when a character no longer fits,
// cuts there and carries the rest over. There is at least one line as a result, even for empty
// text, and a trailing newline adds an empty last line.
void BreakLines(const std::vector<Char>& c, const TextSettings& s, float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    const size_t n = c.size();
    auto push = [&](size_t b, size_t e) {
        float w = 0, size = 0;
        // Trailing spaces stay in the range but do not count towards the width, so centred and
        // right-aligned lines are placed by their visible part.
        size_t trimmed = e;
        while (trimmed > b && IsSpace(c[trimmed - 1].cp)) --trimmed;
        for (size_t k = b; k < e; ++k) {
            if (k < trimmed) w += c[k].advance;
            size = std::max(size, c[k].size);
        }
        // A line without characters has no size of its own and takes the element's, so blank lines
        // keep their height.
        lines.push_back({b, e, w, size > 0 ? size : s.fontSize});
    };
    const bool wrap = s.wrap && maxWidth > 0;
    size_t start = 0, lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < n; ++i) {
        const Char& ch = c[i];
        if (ch.cp == '\n') {
            push(start, i);
            start = i + 1;
            lastBreak = start;
            width = 0;
            continue;
        }
        if (i > start && CanBreakBefore(c, i)) lastBreak = i;
        // A tiny tolerance: a line exactly as wide as its preferred width must not wrap.
        if (wrap && i > start && !IsSpace(ch.cp) && width + ch.advance > maxWidth + 0.01f) {
            // Without a break since the line's start, the word is cut right before this character.
            // As i > start, the pushed line is never empty. Example with advances of 10 and a
            // width of 50: in "ab cdef" the 'e' would reach 60, so the cut goes back to 'c' and
            // the first line is "ab", 20 wide.
            size_t cut = lastBreak > start ? lastBreak : i;
            push(start, cut);
            start = cut;
            while (start < i && IsSpace(c[start].cp)) ++start;
            width = 0;
            lastBreak = start;
            // The characters between the cut and `i` now open the new line, so their width and
            // break points are counted afresh; in the example "cd" gives 20 before 'e' is added.
            for (size_t k = start; k < i; ++k) {
                width += c[k].advance;
                if (k > start && CanBreakBefore(c, k)) lastBreak = k;
            }
            if (i > start && CanBreakBefore(c, i)) lastBreak = i;
        }
        width += ch.advance;
    }
    push(start, n);
}

float LineAdvance(const Font& font, const Line& l, const TextSettings& s) {
    // A spacing of zero or less counts as 1, so lines cannot pile up or run upwards.
    return font.LineHeight(l.size) * (s.lineSpacing > 0 ? s.lineSpacing : 1.0f);
}

}  // namespace

// Requires i < t.size(). On bad input it moves on by a single byte, so a valid character right
// after a broken one is still read, and callers' loops always progress.
uint32_t TextLayout::DecodeUtf8(std::string_view t, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Number of continuation bytes, or -1 for a byte that cannot lead a sequence. C0 and C1 could
    // only start overlong forms, and F5 upwards would pass 0x10FFFF.
    int extra = (b0 >= 0xC2 && b0 < 0xE0) ? 1 : (b0 >= 0xE0 && b0 < 0xF0) ? 2 : (b0 >= 0xF0 && b0 < 0xF5) ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= t.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For E3 80
    // 82 that is 3, then 0xC0, then 0x3002.
    uint32_t cp = b0 & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Smallest code point that needs each length; anything lower is an overlong form. Surrogates
    // are refused as well.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool TextLayout::IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, kana, CJK symbols and ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // hangul
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);  // extension planes
}

void TextLayout::Layout(const Font& font, std::string_view text, const TextSettings& s, Rect rect,
                        TextLayoutResult& out) {
    out.glyphs.clear();
    out.width = out.height = 0;
    out.lines = 0;
    if (!font.IsLoaded()) return;
    std::vector<Char> chars;
    ToChars(font, text, s, chars);
    std::vector<Line> lines;
    BreakLines(chars, s, rect.width, lines);

    size_t shown = lines.size();
    float height = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        float h = LineAdvance(font, lines[k], s);
        // k > 0 keeps the first line however low the rectangle is. With lines of 20 in a height of
        // 50, the third would reach 60, so two are shown and the height is 40.
        if (s.truncate && k > 0 && height + h > rect.height + 0.01f) {
            shown = k;
            break;
        }
        height += h;
    }
    out.height = height;
    out.lines = static_cast<int>(shown);

    int a = static_cast<int>(s.alignment);
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = rect.y + rect.height;
    // y points up, so `top` is the block's upper edge. For a height of 40 centred in 50 from y = 0
    // it is 25 + 20 = 45, leaving 5 above and below. The block's height must therefore be final
    // before this point.
    if (row == 1) top = rect.y + rect.height * 0.5f + height * 0.5f;
    else if (row == 2) top = rect.y + height;

    out.glyphs.reserve(chars.size());
    float lineTop = top;
    for (size_t k = 0; k < shown; ++k) {
        const Line& l = lines[k];
        out.width = std::max(out.width, l.width);
        // The ascent of the line's largest size sets one baseline for the whole line, so mixed
        // sizes stand on the same level.
        float baseline = lineTop - font.Ascent(l.size);
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - l.width) * 0.5f;
        else if (column == 2) x = rect.x + rect.width - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            // Spaces produce no glyph but still move the pen.
            if (!IsSpace(c.cp)) out.glyphs.push_back({c.cp, x, baseline, c.size, c.color, c.colored});
            x += c.advance;
        }
        lineTop -= LineAdvance(font, l, s);
    }
}

float TextLayout::PreferredWidth(const Font& font, std::string_view text, const TextSettings& s) {
    if (!font.IsLoaded()) return 0;
    std::vector<Char> chars;
    ToChars(font, text, s, chars);
    TextSettings noWrap = s;
    noWrap.wrap = false;
    std::vector<Line> lines;
    // With wrapping off, only newlines separate lines, so the width passed here has no influence.
    BreakLines(chars, noWrap, 0, lines);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return w;
}

float TextLayout::PreferredHeight(const Font& font, std::string_view text, const TextSettings& s, float width) {
    if (!font.IsLoaded()) return 0;
    std::vector<Char> chars;
    ToChars(font, text, s, chars);
    std::vector<Line> lines;
    BreakLines(chars, s, width, lines);
    float h = 0;
    // Adds up every line, including those that Layout would drop when truncating.
    for (const Line& l : lines) h += LineAdvance(font, l, s);
    return h;
}

}  // namespace engine
