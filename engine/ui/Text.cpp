#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = static_cast<float>(fontSize_ > 0 ? fontSize_ : 1);
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.richText = richText_;
    return s;
}

float Text::PreferredWidth() const {
    const Font* font = Font::Default();
    return font ? cache_.PreferredWidth(*font, text_, Settings()) : 0.0f;
}

float Text::PreferredHeight() const {
    const Font* font = Font::Default();
    const GameObject* g = GetGameObject();
    if (!font || !g) return 0.0f;
    return cache_.PreferredHeight(*font, text_, Settings(), RectLayout::Resolve(*g).rect.width);
}

void Text::PopulateMesh(UIMeshBuilder& b) const {
    const Font* font = Font::Default();
    if (!font || text_.empty()) return;
    Color c = DrawColor();
    c.a *= b.GroupAlpha();
    if (c.a <= 0) return;
    b.Glyphs(*font, cache_.Layout(*font, text_, Settings(), b.LocalRect()), c);
}

}  // namespace engine
