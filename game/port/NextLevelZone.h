#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class UpgradePurchaseZoneBehavior;

// An animated zone that leads to the next level. Nothing in the game's own flow drives it; a
// scene may place it and bind its operations. Its hide animation ends with the event
// "OnHideAnimEnded", which switches it off.
class NextLevelZone final : public engine::Component {
public:
    static constexpr const char* SPAWN_TRIGGER = "Spawn";
    static constexpr const char* HIDE_TRIGGER = "Hide";

    // Authored.
    engine::Ref<UpgradePurchaseZoneBehavior> purchasePoint;
    engine::Ref<engine::Animator> animator;

    void Awake() override;

    void Init() {}
    void Show(bool immediately);
    void Hide(bool immediately);
    void OnHideAnimEnded();

    UpgradePurchaseZoneBehavior* PurchasePoint() const { return purchasePoint.Get(); }

    template <class V>
    void Fields(V& v) {
        v("purchasePoint", purchasePoint);
        v("animator", animator);
    }
};

}  // namespace Brightwell::HarborFalcon
