#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"

namespace Brightwell::HarborFalcon {

// A button on a world-space canvas that screen touches can press: the joystick asks the
// world-space raycaster first, which tests the button's box collider against the touch's ray.
// Registered with the raycaster while enabled.
class WorldSpaceButton final : public engine::Component {
public:
    // The farthest a touch reaches into the world, in world units.
    static constexpr float kMaxRayDistance = 100.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the ray meets the box collider within kMaxRayDistance.
    bool Raycast(const engine::Ray& ray) const;
    // The canvas button's pointer-down handling.
    void Press(const engine::PointerEventData& eventData);
    // The canvas button's pointer-up and then its click handling, so its action runs.
    void Release(const engine::PointerEventData& eventData);

    engine::Button* GetButton() const { return button.Get(); }
    engine::BoxCollider* GetBoxCollider() const { return boxCollider.Get(); }

    // Both from this object when it is created.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::BoxCollider> boxCollider;
};

}  // namespace Brightwell::HarborFalcon
