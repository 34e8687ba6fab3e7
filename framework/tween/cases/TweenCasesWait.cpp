/*
 * Turns the end of a clip or particle effect into a tween completion by polling on each Invoke,
 * with an endless duration so that progress can't finish the wait early.
 */
#include "framework/tween/cases/TweenCasesWait.h"

#include "engine/core/GameObject.h"

namespace Brightwell {

AnimationWaitTweenCase::AnimationWaitTweenCase(engine::ClipPlayer* animation) : animation(animation) {
    if (animation) parentObject = animation->GetGameObject();
    duration = kEndless;
}

// The clip should be playing before the first Invoke, or the wait completes at once.
void AnimationWaitTweenCase::Invoke(float) {
    engine::ClipPlayer* a = animation.Get();
    if (a && !a->IsPlaying()) Complete();
}

ParticleSystemWaitTweenCase::ParticleSystemWaitTweenCase(engine::ParticleSystem* particleSystem)
    : particleSystem(particleSystem) {
    if (particleSystem) parentObject = particleSystem->GetGameObject();
    duration = kEndless;
}

void ParticleSystemWaitTweenCase::Invoke(float) {
    engine::ParticleSystem* p = particleSystem.Get();
    if (p && !p->IsAlive(true)) Complete();
}

}  // namespace Brightwell
