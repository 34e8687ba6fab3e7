/*
 * Moves each queued bill along its own curve until its time runs out. Fly fixes the whole path
 * once, with random control points and a duration taken from the distance, and Update then only
 * advances the time and evaluates it. Both work in the space of the bill's parent, so the parent
 * has to be set before Fly is called.
 */
#include "game/economy/MoneyStackFlightBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/Bezier.h"
#include "game/economy/MoneyBehavior.h"

namespace Brightwell::HarborFalcon {

void MoneyStackFlightBehavior::Fly(engine::Transform* item, engine::Vector3 startPosition,
                                   engine::Vector3 endPosition) {
    if (!item) return;
    FlightCase c;
    c.item = item;
    c.startPosition = startPosition;
    c.endPosition = endPosition;
    c.key1 = startPosition + engine::Vector3{engine::EffectsRandom::Range(-2.0f, 2.0f),
                                             engine::EffectsRandom::Range(2.0f, 4.0f),
                                             engine::EffectsRandom::Range(-2.0f, 2.0f)};
    // Lies 4 to 6 units above the slot, higher than the first control point over the start, so the
    // bill comes down onto the stack from above.
    c.key2 = endPosition + engine::Vector3{engine::EffectsRandom::Range(-2.0f, 2.0f),
                                           engine::EffectsRandom::Range(4.0f, 6.0f),
                                           engine::EffectsRandom::Range(-2.0f, 2.0f)};
    c.startEulerAngles = {engine::EffectsRandom::Range(0.0f, 360.0f), engine::EffectsRandom::Range(0.0f, 360.0f),
                          engine::EffectsRandom::Range(0.0f, 360.0f)};
    // Uses the straight distance, not the curve's length: 5 units take 0.5 s.
    c.duration = (endPosition - startPosition).Magnitude() / SPEED;
    cases.push_back(c);
}

void MoneyStackFlightBehavior::Update() {
    const float dt = engine::Time::DeltaTime();
    std::erase_if(cases, [dt](FlightCase& c) {
        engine::Transform* t = c.item.Get();
        if (!t) return true;
        c.time += dt;
        if (c.time > c.duration) {
            t->SetLocalPosition(c.endPosition);
            t->SetLocalEulerAngles(engine::Vector3::Zero());
            if (MoneyBehavior* bill = t->GetGameObject()->GetComponent<MoneyBehavior>()) bill->Shmiak();
            return true;
        }
        // A bill that starts in its slot has duration 0; this avoids the division and holds it at
        // the end until a frame with time passing lands it.
        const float p = c.duration > 0 ? c.time / c.duration : 1.0f;
        t->SetLocalPosition(Bezier::EvaluateCubic(c.startPosition, c.key1, c.key2, c.endPosition, p));
        // The start angles fade linearly: 200 degrees is 100 halfway.
        t->SetLocalEulerAngles(c.startEulerAngles * (1.0f - std::clamp(p, 0.0f, 1.0f)));
        return false;
    });
}

}  // namespace Brightwell::HarborFalcon
