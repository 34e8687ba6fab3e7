#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Text placed in the world (floating labels), in a whole-pixel font size; 0 means the font's
// own size.
class TextMesh final : public Component {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    template <class V>
    void Fields(V& v) {
        v("text", text_);
        v("fontSize", fontSize_);
        v("color", color_);
    }

private:
    std::string text_;
    int fontSize_ = 0;
    Color color_ = Color::White();
};

}  // namespace engine
