#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// Throws the bills of a collected stack up and out. This version has no burst yet: a bill
// handed over simply returns to its pool (it is switched off); the burst and the screen bills
// come with the money effects.
class MoneyStackExplosionBehavior final : public engine::Component {
public:
    void Explode(engine::Transform* moneyItem, engine::Vector3 explosionCenter);

    int ExplodedCount() const { return explodedCount; }

private:
    int explodedCount = 0;
};

}  // namespace Brightwell::HarborFalcon
