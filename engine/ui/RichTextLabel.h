#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextCache.h"

namespace engine {

// The richer interface label (inline markup, fractional font sizes). Its alpha is the colour's
// alpha channel, so a fade and a colour change always agree. Markup: <color=#rrggbb[aa]> or a
// colour name, <size=n> or <size=n%>, and <b>/<i> (read, not drawn: there is one face).
class RichTextLabel final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool WordWrapping() const { return wordWrapping_; }
    void SetWordWrapping(bool on) { wordWrapping_ = on; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    TextSettings Settings() const;
    void PopulateMesh(UIMeshBuilder& builder) const override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text_);
        v("fontSize", fontSize_);
        v("alignment", alignment_);
        v("wordWrapping", wordWrapping_);
        v("lineSpacing", lineSpacing_);
    }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wordWrapping_ = true;
    float lineSpacing_ = 1.0f;
    mutable TextCache cache_;
};

}  // namespace engine
