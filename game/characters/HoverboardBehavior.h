#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

// The board under the player while riding. Its hide animation ends with an event that
// destroys it (HoverboardAnimationHandler relays it).
class HoverboardBehavior final : public engine::Component {
public:
    static constexpr const char* RUN_TRIGGER = "Run";  // the hide animation
    static constexpr const char* IS_CARRYING = "Is Carrying";
    static constexpr const char* MOVEMENT_MULTIPLIER = "Movement Multiplier";
    static constexpr const char* CARRYING_STATE = "Carrying";
    static constexpr const char* MOVEMENT_STATE = "Movement";

    engine::Ref<engine::Animator> animator;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    void Awake() override;

    void Hide();
    void SetCarrying(bool carrying);
    void SetMovementMultiplier(float value);
    // After a skin swap: the floating loop again from its start.
    void ResetFloatingAnimation(bool carrying);
    // The end of the hide animation.
    void Hidden();
    bool IsHiding() const { return isHiding; }

private:
    bool isHiding = false;
};

// On the board's animated model: the end of its hide animation.
class HoverboardAnimationHandler final : public engine::Component {
public:
    static constexpr const char* ON_HIDDEN = "OnHidden";

    engine::Ref<HoverboardBehavior> hoverboard;

    template <class V>
    void Fields(V& v) {
        v("hoverboard", hoverboard);
    }

    void Awake() override;
    void OnHidden();
};

}  // namespace Brightwell::HarborFalcon
