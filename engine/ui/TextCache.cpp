/*
 * Holds one layout, one preferred width and one preferred height, and recomputes a result only
 * when its inputs differ from those stored beside it. Each result has its own key, so measuring a
 * text leaves its layout in place. The entry points without a font parameter fetch the default
 * font on every call, so a different font id also causes a recompute.
 */
#include "engine/ui/TextCache.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

bool TextCache::Key::Matches(const Font& f, const std::string& t, const TextSettings& s) const {
    // Until the first Set, `valid` is false, so even an empty text with default settings misses.
    return valid && font == f.Id() && settings == s && text == t;
}

void TextCache::Key::Set(const Font& f, const std::string& t, const TextSettings& s) {
    font = f.Id();
    text = t;
    settings = s;
    valid = true;
}

const TextLayoutResult& TextCache::Layout(const Font& font, const std::string& text, const TextSettings& s, Rect rect) {
    if (!layoutKey_.Matches(font, text, s) || !(layoutRect_ == rect)) {
        TextLayout::Layout(font, text, s, rect, layout_);
        layoutKey_.Set(font, text, s);
        layoutRect_ = rect;
    }
    return layout_;
}

float TextCache::PreferredWidth(const Font& font, const std::string& text, const TextSettings& s) {
    if (!widthKey_.Matches(font, text, s)) {
        width_ = TextLayout::PreferredWidth(font, text, s);
        widthKey_.Set(font, text, s);
    }
    return width_;
}

float TextCache::PreferredHeight(const Font& font, const std::string& text, const TextSettings& s, float width) {
    // The width takes part even when wrapping is off, so a resize recomputes the height then too.
    if (!heightKey_.Matches(font, text, s) || heightFor_ != width) {
        height_ = TextLayout::PreferredHeight(font, text, s, width);
        heightKey_.Set(font, text, s);
        heightFor_ = width;
    }
    return height_;
}

float TextCache::PreferredWidthOf(const std::string& text, const TextSettings& s) {
    const Font* font = Font::Default();
    return font ? PreferredWidth(*font, text, s) : 0.0f;
}

float TextCache::PreferredHeightOf(const GameObject* owner, const std::string& text, const TextSettings& s) {
    const Font* font = Font::Default();
    if (!font || !owner) return 0.0f;
    return PreferredHeight(*font, text, s, RectLayout::Resolve(*owner).rect.width);
}

void TextCache::Populate(UIMeshBuilder& b, const std::string& text, const TextSettings& s, Color color) {
    const Font* font = Font::Default();
    if (!font || text.empty()) return;
    // The colour is in no key: glyphs carry only tag colours, so a fade or a new tint reuses the
    // layout.
    color.a *= b.GroupAlpha();
    if (color.a <= 0) return;
    b.Glyphs(*font, Layout(*font, text, s, b.LocalRect()), color);
}

}  // namespace engine
