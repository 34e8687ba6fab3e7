#include "engine/ui/RichTextLabel.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

TextSettings RichTextLabel::Settings() const {
    TextSettings s;
    s.fontSize = fontSize_ > 0 ? fontSize_ : 1.0f;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = wordWrapping_;
    s.truncate = false;  // the richer label overflows its box rather than losing lines
    s.richText = true;
    return s;
}

float RichTextLabel::PreferredWidth() const {
    const Font* font = Font::Default();
    return font ? cache_.PreferredWidth(*font, text_, Settings()) : 0.0f;
}

float RichTextLabel::PreferredHeight() const {
    const Font* font = Font::Default();
    const GameObject* g = GetGameObject();
    if (!font || !g) return 0.0f;
    return cache_.PreferredHeight(*font, text_, Settings(), RectLayout::Resolve(*g).rect.width);
}

void RichTextLabel::PopulateMesh(UIMeshBuilder& b) const {
    const Font* font = Font::Default();
    if (!font || text_.empty()) return;
    Color c = DrawColor();
    c.a *= b.GroupAlpha();
    if (c.a <= 0) return;
    b.Glyphs(*font, cache_.Layout(*font, text_, Settings(), b.LocalRect()), c);
}

}  // namespace engine
