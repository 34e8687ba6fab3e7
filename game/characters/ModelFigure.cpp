#include "game/characters/ModelFigure.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Material.h"
#include "game/characters/PersonLook.h"

namespace Brightwell::HarborFalcon {

engine::GameObject* ModelFigure::Build(const ModelLook& look, engine::Transform* parent, float scale) {
    const std::shared_ptr<engine::Material> material = engine::Assets::Load<engine::Material>(look.material);
    // One palette for all the pieces.
    const std::shared_ptr<PersonPalette> palette = engine::Assets::Load<PersonPalette>(PersonLook::PALETTE_PATH);
    engine::GameObject* root = parent->GetGameObject()->GetWorld()->CreateGameObject(FIGURE_NAME, parent);
    for (const FigurePiece& p : look.parts)
        AddFigurePiece(root->GetTransform(), p.name, p.mesh, p.position * scale, p.size * scale, p.rotation,
                       FigureColor(palette.get(), p.color), material);
    return root;
}

void ModelFigure::Awake() {
    const ModelLook* l = look.Get();
    if (!l) {
        engine::Log::ErrorF("[Models]: '{}' has no look", GetGameObject()->Name());
        return;
    }
    // A copy of a built thing brings its figure along, and nothing else points into it: keep it.
    engine::Transform* built = GetTransform()->Find(FIGURE_NAME);
    figure_ = built ? built : Build(*l, GetTransform(), scale)->GetTransform();
}

ModelFigure::Offset ModelFigure::MotionAt(double time, engine::Vector3 where) const {
    Offset o;
    if (period <= 0) return o;
    // A swell some 120 m long: ships a dock apart are well out of step, a part and its hull
    // a few metres apart nearly in it.
    const float swell = 0.05f * (where.x * 0.8f + where.z * 0.6f);
    // The fraction of the cycle in double, so a long session keeps its motion smooth.
    const auto angle = [&](double cycles) {
        return static_cast<float>((cycles - std::floor(cycles)) * 2.0 * engine::kPi) + swell;
    };
    const float a = angle(time / period), slow = angle(time / (2.0 * period));
    // Each axis a little out of step with the others, so the motion never looks like a hinge.
    o.lift = bob * std::sin(a);
    o.euler = {pitch * std::sin(a + 1.7f), swing * std::sin(slow + 0.4f), roll * std::sin(a + 0.8f)};
    return o;
}

void ModelFigure::LateUpdate() {
    // Most things stand still: ask that first.
    if (!Moves()) return;
    engine::Transform* f = figure_.Get();
    if (!f) return;
    const Offset o = MotionAt(engine::Time::TimeAsDouble(), GetTransform()->Position());
    f->SetLocalPosition({0, o.lift, 0});
    f->SetLocalRotation(turn_.Rotation(o.euler));
}

}  // namespace Brightwell::HarborFalcon
