#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/tween/TweenCase.h"

namespace engine {
class Animator;
}

namespace Brightwell::HarborFalcon {

// The spin of a bill model: it starts at half the target rate and speeds up to it.
class MoneyRotator final : public engine::Component {
public:
    engine::Ref<engine::Transform> visuals;
    engine::Vector3 angularVelocity;  // degrees per second
    engine::Vector3 angularSpeed;     // the target rate, signed per axis

    void Init(engine::Vector3 speed, engine::Vector3 velocity) {
        angularSpeed = speed;
        angularVelocity = velocity;
    }
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("visuals", visuals);
    }
};

// The hooks of a bill model: the landing bounce ("Shmiak") and the jump with its spin, which
// the bill's animation calls.
class MoneyBehavior final : public engine::Component {
public:
    static constexpr float ANIMATOR_OFF_DELAY = 0.5f;

    engine::Ref<engine::Transform> visuals;
    engine::Ref<MoneyRotator> rotator;

    void Awake() override;
    void Shmiak();
    void Jump();
    void StartJumpRotation();
    void EndJump();

    int ShmiakCount() const { return shmiakCount; }

    template <class V>
    void Fields(V& v) {
        v("visuals", visuals);
        v("rotator", rotator);
    }

private:
    engine::Ref<engine::Animator> animator;
    int shmiakCount = 0;
};

}  // namespace Brightwell::HarborFalcon
