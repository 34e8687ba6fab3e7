#pragma once

#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/characters/FigurePieces.h"

namespace Brightwell::HarborFalcon {

// How one thing of the port looks, a hull, a can of fish, a stall: its low-poly pieces in the
// people's palette, in metres from the thing's origin (its foot, or the middle of an item).
// data/models/ holds one per kind; a ModelFigure builds it into the thing's template.
class ModelLook : public engine::DataAsset {
public:
    static constexpr const char* DEFAULT_MATERIAL = "materials/Model.json";

    std::string displayName;  // under the thing on the reference sheet
    std::string material = DEFAULT_MATERIAL;
    std::vector<FigurePiece> parts;

    template <class V>
    void Fields(V& v) {
        v("displayName", displayName);
        v("material", material);
        v("parts", parts);
    }
};

}  // namespace Brightwell::HarborFalcon
