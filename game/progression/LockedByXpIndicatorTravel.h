#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/progression/LockedByXpIndicatorBase.h"

namespace Brightwell::HarborFalcon {

// The travel point to the next world with its sleeping captain. The port opens at once on
// unlock and plays the wake-up from there.
class LockedByXpIndicatorTravel final : public LockedByXpIndicatorBase {
public:
    static constexpr const char* CAPTAIN_ACTIVE = "IsActive";
    static constexpr float UNLOCK_CALLBACK_DELAY = 1.3f;

    engine::Ref<engine::GameObject> visuals;
    engine::Ref<engine::TextMesh> levelTextMesh;
    engine::Ref<engine::GameObject> starImage;
    engine::Ref<engine::ClipPlayer> lockAnimation;
    engine::Ref<engine::Animator> captainAnimator;
    engine::Ref<engine::GameObject> sleepParticle;
    engine::Ref<engine::GameObject> interactionPointPosition;

    void Init(IXPLockable* lockedXPObject, LockedByXPItem itemType) override;
    void UnlockObject() override;

    // The visuals grow in, then the lock pops.
    void PlayAppearAnimation();
    // The lock opens and the captain wakes; the callback runs 1.3 s later.
    void PlayUnlockAnimation(std::function<void()> callback);
    // A world whose travel point is open already.
    void InitAsUnlocked();
    // Where the port puts the world-travel zone.
    engine::Vector3 InteractionPointPosition() const;

    template <class V>
    void Fields(V& v) {
        LockedByXpIndicatorBase::Fields(v);
        v("visuals", visuals);
        v("levelTextMesh", levelTextMesh);
        v("starImage", starImage);
        v("lockAnimation", lockAnimation);
        v("captainAnimator", captainAnimator);
        v("sleepParticle", sleepParticle);
        v("interactionPointPosition", interactionPointPosition);
    }

private:
    void SetLevelShown(bool shown);
    void WakeCaptain();
};

}  // namespace Brightwell::HarborFalcon
