#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"
#include "engine/ui/SpriteLibrary.h"

namespace Brightwell::HarborFalcon {

// The interface's pictures, one line each in ui/Pictures.json: a name, the drawing it is made
// with and that drawing's colours (and, for a skin's portrait, the person whose look it shows).
//   {"name": "ship_part_nets", "drawing": "Nets", "colors": ["#2E6F8E", "#CBA86C"]}
// Drawn in code the first time a page asks for the name, at 128 pixels (panels and bars at
// their nine-slice size).
class InterfacePictures : public engine::DataAsset {
public:
    static constexpr const char* PATH = "ui/Pictures.json";

    struct Picture {
        std::string name;
        std::string drawing;
        std::vector<engine::Color> colors;
        std::string look;  // a person's look, for portraits
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("drawing", drawing);
            v("colors", colors);
            v("look", look);
        }
    };
    std::vector<Picture> pictures;

    template <class V>
    void Fields(V& v) {
        v("pictures", pictures);
    }

    // The drawings a line may name.
    static const std::vector<std::string>& Drawings();
    // The picture drawn from one line; empty pixels (width 0) for a drawing that does not exist.
    static engine::UISprite Draw(const Picture& picture);
    // Installs the painter that draws the lines of the sheet when they are first asked for.
    static void Install();
};

}  // namespace Brightwell::HarborFalcon
