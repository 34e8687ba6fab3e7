/*
 * Builds the coloured mesh parts of a figure, looks up their colours in a palette, and turns Euler
 * angles into rotations with the intermediate quaternions cached. Each part becomes a child object
 * with its own mesh, size and tint, while the material is shared.
 */
#include "game/characters/FigurePieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/PersonLook.h"

namespace Brightwell::HarborFalcon {

namespace {

std::string UniqueName(engine::Transform* parent, const std::string& name) {
    std::string unique = name;
    // Numbering starts at 2: with "Arm" and "Arm 2" taken, the next one becomes "Arm 3". This
    // keeps lookups by name under one parent unambiguous.
    for (int n = 2; parent->Find(unique); ++n) unique = name + " " + std::to_string(n);
    return unique;
}

}  // namespace

engine::GameObject* AddFigurePiece(engine::Transform* parent, const std::string& name, engine::PrimitiveType mesh,
                                   engine::Vector3 position, engine::Vector3 size, engine::Vector3 rotation,
                                   engine::Color color, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* g =
        parent->GetGameObject()->GetWorld()->CreateGameObject(UniqueName(parent, name.empty() ? "Part" : name), parent);
    g->GetTransform()->SetLocalPosition(position);
    g->GetTransform()->SetLocalEulerAngles(rotation);
    auto* filter = g->AddComponent<engine::MeshFilter>();
    filter->SetMesh(mesh);
    // The size goes to the mesh and not to the transform's scale, so objects later parented to
    // this piece are not stretched.
    filter->SetSize(size);
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // The tint sits in a per-renderer block; setting it on the material would recolour every piece
    // that shares it.
    engine::MaterialPropertyBlock block;
    block.SetColor(engine::Material::ColorId(), color);
    renderer->SetPropertyBlock(block);
    return g;
}

engine::Color FigureColor(const std::string& name) {
    // The loaded palette is held by a temporary that lives until the call returns, so the raw
    // pointer stays valid throughout. If loading gives null, the colour is white.
    return FigureColor(engine::Assets::Load<PersonPalette>(PersonLook::PALETTE_PATH).get(), name);
}

engine::Color FigureColor(const PersonPalette* palette, const std::string& name) {
    return palette ? palette->Find(name) : engine::Color::White();
}

// Rebuilds only what changed since the last call: if just z differs, the stored Y-X product is
// reused and one quaternion is made. The first call builds everything.
engine::Quaternion FigureTurn::Rotation(engine::Vector3 euler) {
    // Bit for bit: a -0 turns otherwise than a 0 down the line.
    const bool y = !made_ || !engine::SameBits(euler.y, euler_.y), x = !made_ || !engine::SameBits(euler.x, euler_.x);
    // As Quaternion::Euler makes it: about Y, then X, then Z.
    if (y) y_ = engine::Quaternion::AngleAxis(euler.y, engine::Vector3::Up());
    if (x) x_ = engine::Quaternion::AngleAxis(euler.x, engine::Vector3::Right());
    if (y || x) yx_ = y_ * x_;
    if (!made_ || !engine::SameBits(euler.z, euler_.z))
        z_ = engine::Quaternion::AngleAxis(euler.z, engine::Vector3::Forward());
    // Stored after all comparisons, which need the previous angles.
    euler_ = euler;
    made_ = true;
    return yx_ * z_;
}

}  // namespace Brightwell::HarborFalcon
