#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class GameObject;
class UIMeshBuilder;

// Keeps the last layout of a text element and its preferred sizes, so unchanged texts cost a
// comparison per frame instead of a layout.
class TextCache {
public:
    const TextLayoutResult& Layout(const Font& font, const std::string& text, const TextSettings& s, Rect rect);
    float PreferredWidth(const Font& font, const std::string& text, const TextSettings& s);
    float PreferredHeight(const Font& font, const std::string& text, const TextSettings& s, float width);

    // What every text element does with the default font: its preferred width, its preferred
    // height in its object's current width, and its glyphs in `color` (faded by the group alpha).
    float PreferredWidthOf(const std::string& text, const TextSettings& s);
    float PreferredHeightOf(const GameObject* owner, const std::string& text, const TextSettings& s);
    void Populate(UIMeshBuilder& b, const std::string& text, const TextSettings& s, Color color);

private:
    struct Key {
        uint32_t font = 0;
        std::string text;
        TextSettings settings;
        bool valid = false;
        bool Matches(const Font& f, const std::string& t, const TextSettings& s) const;
        void Set(const Font& f, const std::string& t, const TextSettings& s);
    };
    Key layoutKey_;
    Rect layoutRect_;
    TextLayoutResult layout_;
    Key widthKey_;
    float width_ = 0;
    Key heightKey_;
    float heightFor_ = 0, height_ = 0;
};

}  // namespace engine
