#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class ContainerBehavior;

// Sits beside the crane's animator and hands the crane clips' events to the container. The
// clips carry events only, so the crane's climb is drawn here from the clip time: it comes
// down to its hook point by the clip's contact event (pick or place) and goes back up after.
class CarAnimationHelper final : public engine::Component {
public:
    static constexpr const char* PICKED_EVENT = "OnContainerPicked";
    static constexpr const char* PLACED_EVENT = "OnContainerPlaced";
    static constexpr const char* MOVE_FINISHED_EVENT = "OnCraneMoveFinished";
    static constexpr const char* DERIVED_EVENT = "OnCraneDerived";
    static constexpr const char* RESET_STORAGE_EVENT = "ResetStorage";
    static constexpr const char* RETURNED_EVENT = "HasReturned";

    // Authored.
    engine::Ref<ContainerBehavior> car;
    engine::Ref<engine::Animator> animator;  // the crane's; without it the crane does not climb
    float liftHeight = 14.0f;                // how far above its hook point the crane flies in

    void Awake() override;
    void LateUpdate() override;

    void OnContainerPicked();
    void OnContainerPlaced();
    void OnCraneMoveFinished();
    void OnCraneDerived();
    void ResetStorage();
    void HasReturned();

    // The height above the hook point at `time` of a clip of `length` whose contact is at
    // `contactTime`: down from `height` by the contact, up to it again after.
    static float LiftAt(float time, float length, float contactTime, float height);

    template <class V>
    void Fields(V& v) {
        v("car", car);
        v("animator", animator);
        v("liftHeight", liftHeight);
    }

private:
    // The time of the state's contact event; half the state when it has none.
    float ContactTime(std::string_view state, std::string_view event) const;

    engine::Vector3 restLocalPosition;
};

}  // namespace Brightwell::HarborFalcon
