#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class PlayerBehavior;

// On the skin model's animated object: hands the run clip's step events to the player, which
// leaves a footprint for each.
class PlayerAnimationHandler : public engine::Component {
public:
    static constexpr const char* LEFT_STEP_EVENT = "LeftStepCallback";
    static constexpr const char* RIGHT_STEP_EVENT = "RightStepCallback";

    engine::Ref<PlayerBehavior> playerBehavior;

    void Awake() override;

    void Inititalise(PlayerBehavior* player) { playerBehavior = player; }
    void LeftStepCallback();
    void RightStepCallback();
};

}  // namespace Brightwell::HarborFalcon
