/*
 * Enabling drops any pending timer and starts a new one, so the full delay counts from the latest
 * enable; the callback checks its reference before switching the object off.
 */
#include "framework/particles/ParticleDisabler.h"

#include "engine/core/GameObject.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

void ParticleDisabler::Kill() {
    if (disableCase && disableCase->isActive) disableCase->Kill();
    disableCase.reset();
}

void ParticleDisabler::OnEnable() {
    Kill();
    if (!Tween::Instance()) return;
    engine::Ref<engine::GameObject> self(GetGameObject());
    disableCase = Tween::DelayedCall(delay, [self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });
}

void ParticleDisabler::OnDestroy() { Kill(); }

}  // namespace Brightwell
