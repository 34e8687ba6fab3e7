#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Brightwell::HarborFalcon {

class WaterStreamBehavior;

// One drop of a jet of water as an object of its own: given its stream, where it starts and how
// fast it goes, it flies on by itself and is switched off by the first trigger it touches.
class WaterParticleBehavior final : public engine::Component {
public:
    // Keeps the stream and the velocity and puts the drop at the position.
    void Init(WaterStreamBehavior* stream, engine::Vector3 position, engine::Vector3 velocity);
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Vector3 Position() const;
    engine::Vector3 Velocity() const { return velocity; }
    WaterStreamBehavior* Stream() const { return stream.Get(); }

private:
    engine::Ref<WaterStreamBehavior> stream;
    engine::Vector3 velocity;
};

}  // namespace Brightwell::HarborFalcon
