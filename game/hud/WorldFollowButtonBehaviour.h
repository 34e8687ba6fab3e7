#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/tween/TweenCase.h"

// A screen button that stays over a point of the world (the coffee point's, once it is placed):
// it pops in and out, and is put back over its target after every frame.
class WorldFollowButtonBehaviour final : public engine::Component {
public:
    engine::Vector3 positionOffset{0, 0, 0};
    bool isActive = false;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Component> coffePoint;

    template <class V>
    void Fields(V& v) {
        v("positionOffset", positionOffset);
        v("isActive", isActive);
        v("target", target);
    }

    bool IsActive() const { return isActive; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { KillAnimation(); }

    void Init(engine::Transform* worldTarget, engine::Component* coffee);
    void Show();
    void Hide();
    void KillAnimation();
    void OnButtonClick() {}
    // Over the target: its world position plus the offset, on the screen.
    void Follow();

private:
    std::shared_ptr<Brightwell::TweenCase> scaleCase_;
};
