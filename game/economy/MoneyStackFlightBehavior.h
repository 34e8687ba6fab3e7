#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// Flies bills paid in from a point into their slots (positions local to the stack) along a
// cubic curve bowed up at both ends, turning from a random attitude to flat, at 10 units a
// second; each lands exactly in its slot with its local rotation at zero and bounces
// (MoneyBehavior::Shmiak).
class MoneyStackFlightBehavior final : public engine::Component {
public:
    static constexpr float SPEED = 10.0f;

    struct FlightCase {
        engine::Ref<engine::Transform> item;
        engine::Vector3 startPosition;
        engine::Vector3 endPosition;
        engine::Vector3 key1;
        engine::Vector3 key2;
        engine::Vector3 startEulerAngles;
        float duration = 0;
        float time = 0;
    };

    void Fly(engine::Transform* item, engine::Vector3 startPosition, engine::Vector3 endPosition);
    void Update() override;

    const std::vector<FlightCase>& Cases() const { return cases; }

private:
    std::vector<FlightCase> cases;
};

}  // namespace Brightwell::HarborFalcon
