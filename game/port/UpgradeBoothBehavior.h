#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/Delegate.h"
#include "framework/tween/TweenCase.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"

namespace Brightwell::HarborFalcon {

// A dock's upgrade kiosk: appears when the dock opens, wakes its captain while the player is
// within MIN_PLAYER_DISTANCE of the entrance, and pops a warning sign up while a player
// upgrade is affordable.
class UpgradeBoothBehavior : public engine::Component {
public:
    static constexpr float MIN_PLAYER_DISTANCE = 10.0f;
    static constexpr const char* IS_ACTIVE_PARAMETER = "IsActive";
    static constexpr float SIGN_TIME = 0.3f;

    // Authored.
    engine::Ref<engine::Animator> mainAnimator;  // the appear animation
    engine::Ref<engine::Animator> captainAnimator;
    engine::Ref<engine::Transform> warningSignTransform;
    engine::Ref<PlayerUpgradeEntranceBehavior> entrance;

    template <class V>
    void Fields(V& v) {
        v("mainAnimator", mainAnimator);
        v("captainAnimator", captainAnimator);
        v("warningSignTransform", warningSignTransform);
        v("entrance", entrance);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The dock opened: the booth appears.
    void Spawn();
    // The dock is closed.
    void Hide();
    // Animation event at the end of the appear animation.
    void OnSpawnAnimEnded();
    // Whether a player upgrade can be bought now.
    void OnUpgradesStatusChanged(bool affordable);

    PlayerUpgradeEntranceBehavior* Entrance() const { return entrance.Get(); }
    bool IsPlayerClose() const { return isPlayerClose; }
    bool IsWarningSignEnabled() const { return isWarningSingEnabled; }

private:
    bool isPlayerClose = false;
    bool isWarningSingEnabled = false;
    std::shared_ptr<TweenCase> warningSingTweenCase;
    Delegate<void(bool)>::Handle statusHandle = 0;
};

}  // namespace Brightwell::HarborFalcon
