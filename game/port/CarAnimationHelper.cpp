/*
 * Passes animation events on to a container and draws the crane's vertical motion. Awake stores
 * the rest position and registers one handler per event name, each ending in a call on the
 * container if it still exists. Independently of those events, LateUpdate works out the lift from
 * the animator's current state and clip time and writes it to the local position.
 */
#include "game/port/CarAnimationHelper.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/port/ContainerBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {
// Eases in and out with zero slope at both ends. Input outside 0 to 1 is clamped, so 0.25 gives
// 0.0625 * 2.5 = 0.156 and 1.5 gives 1.
float Smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}
}  // namespace

void CarAnimationHelper::Awake() {
    restLocalPosition = GetTransform()->LocalPosition();
    engine::Ref<CarAnimationHelper> self(this);
    // Builds a message handler from a member function. The handler ignores its string argument and
    // does nothing once this component is gone.
    auto relay = [self](void (CarAnimationHelper::*handler)()) {
        return [self, handler](const std::string&) {
            if (CarAnimationHelper* helper = self.Get()) (helper->*handler)();
        };
    };
    RegisterMessageHandler(PICKED_EVENT, relay(&CarAnimationHelper::OnContainerPicked));
    RegisterMessageHandler(PLACED_EVENT, relay(&CarAnimationHelper::OnContainerPlaced));
    RegisterMessageHandler(MOVE_FINISHED_EVENT, relay(&CarAnimationHelper::OnCraneMoveFinished));
    RegisterMessageHandler(DERIVED_EVENT, relay(&CarAnimationHelper::OnCraneDerived));
    RegisterMessageHandler(RESET_STORAGE_EVENT, relay(&CarAnimationHelper::ResetStorage));
    RegisterMessageHandler(RETURNED_EVENT, relay(&CarAnimationHelper::HasReturned));
}

void CarAnimationHelper::OnContainerPicked() {
    if (ContainerBehavior* c = car.Get()) c->OnPickContainer();
}
void CarAnimationHelper::OnContainerPlaced() {
    if (ContainerBehavior* c = car.Get()) c->OnContainerPlaced();
}
void CarAnimationHelper::OnCraneMoveFinished() {
    if (ContainerBehavior* c = car.Get()) c->OnCraneMoveFinished();
}
void CarAnimationHelper::OnCraneDerived() {
    if (ContainerBehavior* c = car.Get()) c->OnCraneDerived();
}
void CarAnimationHelper::ResetStorage() {
    if (ContainerBehavior* c = car.Get()) c->ResetStorage();
}
void CarAnimationHelper::HasReturned() {
    if (ContainerBehavior* c = car.Get()) c->HasReturned();
}

float CarAnimationHelper::ContactTime(std::string_view state, std::string_view event) const {
    engine::Animator* a = animator.Get();
    if (!a) return 0;
    for (const engine::AnimatorState& s : a->States()) {
        if (s.name != state) continue;
        for (const engine::AnimationEvent& e : s.events)
            if (e.functionName == event) return e.time;
        // The state exists but lacks the event, so its middle stands in. An unknown state gives 0
        // below.
        return s.length * 0.5f;
    }
    return 0;
}

float CarAnimationHelper::LiftAt(float time, float length, float contactTime, float height) {
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0)) return 0;
    const float contact = std::clamp(contactTime, 0.0f, length);
    // With length 2, contact 0.5 and height 14, time 0 gives 14, 0.25 gives 7 and 0.5 gives 0; on
    // the way up, 1.25 gives 7 and 2 gives 14. The inner checks avoid dividing by zero when the
    // contact falls at either end of the clip.
    if (time <= contact) return height * (1.0f - Smooth(contact > 0 ? time / contact : 1.0f));
    const float rest = length - contact;
    return height * Smooth(rest > 0 ? (time - contact) / rest : 1.0f);
}

void CarAnimationHelper::LateUpdate() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const std::string_view state = a->CurrentStateName();
    const char* contactEvent = state == ContainerBehavior::TAKE_STATE    ? PICKED_EVENT
                               : state == ContainerBehavior::PLACE_STATE ? PLACED_EVENT
                                                                         : nullptr;
    // In other states the position is left as last written, not returned to rest.
    if (!contactEvent) return;
    const float lift = LiftAt(a->StateTime(), a->StateLength(state), ContactTime(state, contactEvent), liftHeight);
    // The lift is added to the stored rest position, not the current one, so it does not build up
    // from frame to frame.
    GetTransform()->SetLocalPosition(restLocalPosition + engine::Vector3{0.0f, lift, 0.0f});
}

}  // namespace Brightwell::HarborFalcon
