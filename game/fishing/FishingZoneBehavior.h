#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"

namespace engine {
class Collider;
}

namespace Brightwell::HarborFalcon::Fishing {

// The spot on the pier where the player stands to fish. Inactive until a request needs it;
// the player has to come to a stop inside it (one still frame is enough).
class FishingZoneBehavior final : public engine::Component {
public:
    static constexpr float SCALE_TIME = 0.5f;

    bool waitForPlayerToStop = true;

    template <class V>
    void Fields(V& v) {
        v("waitForPlayerToStop", waitForPlayerToStop);
    }

    SimpleCallback onPlayerEnteredFishingZone;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void Spawn();
    void Hide();
    bool IsWaiting() const { return static_cast<bool>(standStill); }

private:
    engine::Routine StandStill();
    static bool IsPlayer(const engine::Collider* other);

    engine::RoutineHandle standStill;
    std::shared_ptr<TweenCase> scaleCase;
};

}  // namespace Brightwell::HarborFalcon::Fishing
