#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/TweenCase.h"

// An on-screen finger for screen recordings: it follows the pointer with a soft, slightly
// lagging motion and rings on short taps. It only draws; input goes on as before. Toggled with
// the desk key P (developer starts only) or by the developer console.
class CreativesPointerController final : public engine::Component {
public:
    static constexpr float MOVEMENT_F = 1.0f;  // natural frequency, Hz
    static constexpr float MOVEMENT_Z = 0.5f;  // damping
    static constexpr float MOVEMENT_R = 0.2f;  // initial response
    static constexpr const char* ANIMATOR_MOUSE_DOWN_HASH = "Mouse Down";
    static constexpr float kShortTap = 0.3f;
    static constexpr float kEnterDrop = 200.0f;  // the finger glides up from this far below
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kClickTime = 0.25f;

    // A second-order filter of one value: the finger's position on one screen axis.
    struct SecondOrderDynamics {
        float xp = 0, y = 0, yd = 0;
        float k1 = 0, k2 = 0, k3 = 0;
        SecondOrderDynamics() = default;
        SecondOrderDynamics(float f, float z, float r, float x0);
        float Update(float T, float x);
    };

    // Authored.
    engine::Ref<engine::GameObject> pointerContainerObject;
    engine::Ref<engine::Animator> pointerAnimator;
    engine::Ref<engine::RectTransform> pointerHolderRectTransform;
    engine::Ref<engine::Image> pointerImage;
    engine::Ref<engine::Image> clickImage;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void EnablePointer();
    void DisablePointer();
    bool IsPointerEnabled() const { return isPointerEnabled; }
    static CreativesPointerController* Instance();

    template <class V>
    void Fields(V& v) {
        v("pointerContainerObject", pointerContainerObject);
        v("pointerAnimator", pointerAnimator);
        v("pointerHolderRectTransform", pointerHolderRectTransform);
        v("pointerImage", pointerImage);
        v("clickImage", clickImage);
    }

private:
    engine::Vector2 PointerInHolderSpace() const;
    void RestartFilters();
    void ShowClick();
    void Kill(std::shared_ptr<Brightwell::TweenCase>& tween);

    bool isPointerEnabled = false;
    SecondOrderDynamics positionXSecondOrderDynamics;
    SecondOrderDynamics positionYSecondOrderDynamics;
    double mouseDownTime = 0;
    std::shared_ptr<Brightwell::TweenCase> fadeCase;
    std::shared_ptr<Brightwell::TweenCase> clickScaleCase;
    std::shared_ptr<Brightwell::TweenCase> clickFadeCase;
};

namespace Brightwell::HarborFalcon {
void RegisterCreativesPointerComponents();
}
