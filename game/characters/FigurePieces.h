#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace Brightwell::HarborFalcon {

class PersonPalette;

// One flat-shaded piece of a figure, as authored: a person's hat or a ship's wheelhouse. Its
// colour is a name in the port's one palette (people/Palette.json).
struct FigurePiece {
    std::string name;
    engine::PrimitiveType mesh = engine::PrimitiveType::Box;
    engine::Vector3 position;
    engine::Vector3 size{0.1f, 0.1f, 0.1f};
    engine::Vector3 rotation;  // Euler degrees
    std::string color;         // a palette name

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("mesh", mesh);
        v("position", position);
        v("size", size);
        v("rotation", rotation);
        v("color", color);
    }
};

// Adds a piece under `parent`: a child with a mesh of the shared material, coloured through
// its property block so that every piece of a kind of mesh is drawn in one instanced batch.
// Names stay unique among the parent's children ("Horn", "Horn 2"), as everywhere in a dock.
engine::GameObject* AddFigurePiece(engine::Transform* parent, const std::string& name, engine::PrimitiveType mesh,
                                   engine::Vector3 position, engine::Vector3 size, engine::Vector3 rotation,
                                   engine::Color color, const std::shared_ptr<engine::Material>& material);

// The palette's colour of that name (white, with one error per name, when it has none).
engine::Color FigureColor(const std::string& name);
// The same from a palette loaded once for a whole figure (white without one).
engine::Color FigureColor(const PersonPalette* palette, const std::string& name);

// Quaternion::Euler of a moving joint's angles, to the bit, for a joint turned every frame: the
// turn about each axis (and the first two's product) is kept from the last angles and made
// again only for an angle that changed, as a figure's joints mostly swing about one axis.
class FigureTurn {
public:
    engine::Quaternion Rotation(engine::Vector3 euler);

private:
    engine::Vector3 euler_;
    engine::Quaternion y_, x_, z_, yx_;
    bool made_ = false;
};

}  // namespace Brightwell::HarborFalcon
