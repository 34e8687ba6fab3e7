/*
 * Hands the label's text and settings to its text cache for measuring and mesh building; both use
 * the same Settings(), so preferred sizes and drawn lines follow the same rules.
 */
#include "engine/ui/RichTextLabel.h"

namespace engine {

TextSettings RichTextLabel::Settings() const {
    TextSettings s;
    // A zero or negative size is replaced by 1.
    s.fontSize = fontSize_ > 0 ? fontSize_ : 1.0f;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = wordWrapping_;
    s.truncate = false;  // the richer label overflows its box rather than losing lines
    s.richText = true;
    return s;
}

float RichTextLabel::PreferredWidth() const { return cache_.PreferredWidthOf(text_, Settings()); }

float RichTextLabel::PreferredHeight() const { return cache_.PreferredHeightOf(GetGameObject(), text_, Settings()); }

void RichTextLabel::PopulateMesh(UIMeshBuilder& b) const { cache_.Populate(b, text_, Settings(), DrawColor()); }

}  // namespace engine
