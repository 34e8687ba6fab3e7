#include "game/economy/MoneyStackFlightBehavior.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Brightwell::HarborFalcon {

void MoneyStackFlightBehavior::Fly(engine::Transform* item, engine::Vector3 startPosition,
                                   engine::Vector3 endPosition) {
    if (!item) return;
    FlightCase c;
    c.item = item;
    c.startPosition = startPosition;
    c.endPosition = endPosition;
    c.duration = (endPosition - startPosition).Magnitude() / SPEED;
    cases.push_back(c);
}

void MoneyStackFlightBehavior::Update() {
    const float dt = engine::Time::DeltaTime();
    std::erase_if(cases, [dt](FlightCase& c) {
        engine::Transform* t = c.item.Get();
        if (!t) return true;
        c.time += dt;
        const float p = c.duration > 0 ? std::min(1.0f, c.time / c.duration) : 1.0f;
        t->SetLocalPosition(engine::Vector3::Lerp(c.startPosition, c.endPosition, p));
        t->SetLocalRotation(engine::Quaternion::Identity());
        return p >= 1.0f;
    });
}

}  // namespace Brightwell::HarborFalcon
