/*
 * Packs the element's fields into a TextSettings value and passes it with the string to the
 * element's TextCache, which does the measuring and drawing.
 */
#include "engine/ui/Text.h"

namespace engine {

TextSettings Text::Settings() const {
    TextSettings s;
    // Zero and negative sizes become 1, so the layout gets a positive size.
    s.fontSize = static_cast<float>(fontSize_ > 0 ? fontSize_ : 1);
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.richText = richText_;
    return s;
}

float Text::PreferredWidth() const { return cache_.PreferredWidthOf(text_, Settings()); }

float Text::PreferredHeight() const { return cache_.PreferredHeightOf(GetGameObject(), text_, Settings()); }

void Text::PopulateMesh(UIMeshBuilder& b) const { cache_.Populate(b, text_, Settings(), DrawColor()); }

}  // namespace engine
