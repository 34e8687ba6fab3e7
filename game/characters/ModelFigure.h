#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "game/characters/FigurePieces.h"
#include "game/characters/ModelLook.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Brightwell::HarborFalcon {

// A thing's visible body, built from its look under a "Figure" child when the object is
// created, and, when asked, its gentle motion: a ship bobbing and rolling at its moor, a crane
// swinging its load. The motion moves only the figure, about the object's origin: each angle
// swings by up to its degrees, the height by up to `bob` metres, once every `period` seconds of
// the game's time, in the phase of a long swell passing, so that moored ships do not move in
// step while a hull and its parts do. Looks only: nothing the game reads is added or moved.
class ModelFigure final : public engine::Component {
public:
    static constexpr const char* FIGURE_NAME = "Figure";

    // Authored.
    engine::AssetRef<ModelLook> look;
    float scale = 1;  // the whole look, for one shape in several sizes
    float bob = 0;    // metres up and down
    float roll = 0;   // degrees about the forward axis
    float pitch = 0;  // degrees about the side axis
    float swing = 0;  // degrees about the up axis, at half the pace, as a hanging load turns
    float period = 4;

    template <class V>
    void Fields(V& v) {
        v("look", look);
        v("scale", scale);
        v("bob", bob);
        v("roll", roll);
        v("pitch", pitch);
        v("swing", swing);
        v("period", period);
    }

    void Awake() override;
    void LateUpdate() override;

    // Builds a look under `parent` and returns its root.
    static engine::GameObject* Build(const ModelLook& look, engine::Transform* parent, float scale = 1);

    // The figure's offset from rest at a time of the game for an object at `where`: Euler
    // degrees (pitch, swing, roll) and the lift in metres.
    struct Offset {
        engine::Vector3 euler;
        float lift = 0;
    };
    Offset MotionAt(double time, engine::Vector3 where) const;
    // Any of them but 0 or -0 (asked of every thing every frame: one test of their bits).
    bool Moves() const {
        const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
        return ((bits(bob) | bits(roll) | bits(pitch) | bits(swing)) << 1) != 0;
    }
    engine::Transform* Figure() const { return figure_.Get(); }

private:
    engine::Ref<engine::Transform> figure_;
    FigureTurn turn_;
};

}  // namespace Brightwell::HarborFalcon
