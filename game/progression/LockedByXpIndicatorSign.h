#pragma once

#include <functional>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/progression/LockedByXpIndicatorBase.h"

namespace Brightwell::HarborFalcon {

// The sign on a locked dock. The dock opens at once on unlock; the dock then plays the sign's
// own opening animation, which ends with the sign switched off.
class LockedByXpIndicatorSign final : public LockedByXpIndicatorBase {
public:
    static constexpr float SIGN_DELAY = 1.3f;
    static constexpr float SPLASH_DELAY = 0.8f;
    static constexpr float HIDE_DELAY = 1.0f;

    engine::Ref<engine::TextMesh> levelTextMesh;
    engine::Ref<engine::GameObject> startImage;  // the star
    engine::Ref<engine::ClipPlayer> lockAnimation;
    engine::Ref<engine::ClipPlayer> signAnimation;
    engine::Ref<engine::GameObject> splashParticle;

    void Init(IXPLockable* lockedXPObject, LockedByXPItem itemType) override;
    void UnlockObject() override;

    // The lock opens, the sign swings 1.3 s later, the splash and the callback come 0.8 s after
    // that and the sign goes 1 s later still.
    void PlayUnlockAnimation(std::function<void()> callback);
    void Test() { PlayUnlockAnimation(nullptr); }
    void ResetScale();

    template <class V>
    void Fields(V& v) {
        LockedByXpIndicatorBase::Fields(v);
        v("levelTextMesh", levelTextMesh);
        v("startImage", startImage);
        v("lockAnimation", lockAnimation);
        v("signAnimation", signAnimation);
        v("splashParticle", splashParticle);
    }

private:
    void SetLevelShown(bool shown);
};

}  // namespace Brightwell::HarborFalcon
