#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Text placed in the world (floating labels, the numbers on signs), centred on its object and
// lying in the object's XY plane, read from the side its -Z axis points to (where a camera
// looking along +Z stands). A font size of N draws lines N centimetres apart at scale 1, so
// 48 gives digits about a third of a metre tall; 0 means kDefaultFontSize. The interface
// renderer draws these before the screen's canvases and out of the screen's occluders; a
// depth-tested one (a number on a sign) is hidden by what stands in front of it.
class TextMesh final : public Component {
public:
    static constexpr int kDefaultFontSize = 14;
    // The enabled ones on active objects, in the order they were enabled.
    static const std::vector<TextMesh*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    // The size lines are laid out at: FontSize(), or the default for 0 and below.
    float EffectiveFontSize() const { return static_cast<float>(fontSize_ > 0 ? fontSize_ : kDefaultFontSize); }
    void SetFontSize(int size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool DepthTested() const { return depthTested_; }
    void SetDepthTested(bool on) { depthTested_ = on; }

    template <class V>
    void Fields(V& v) {
        v("text", text_);
        v("fontSize", fontSize_);
        v("color", color_);
        v("depthTested", depthTested_);
    }

private:
    std::string text_;
    int fontSize_ = 0;
    Color color_ = Color::White();
    bool depthTested_ = false;
};

}  // namespace engine
