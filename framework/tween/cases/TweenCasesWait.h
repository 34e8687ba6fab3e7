#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/tween/TweenCase.h"

// Cases that only wait: they complete once a clip or an effect has finished, and have no final
// value of their own (callers chain OnComplete).
namespace Brightwell {

class AnimationWaitTweenCase final : public TweenCase {
public:
    explicit AnimationWaitTweenCase(engine::ClipPlayer* animation);

    engine::Ref<engine::ClipPlayer> animation;

    bool Validate() override { return ParentObjectExists() && animation; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override {}
};

class ParticleSystemWaitTweenCase final : public TweenCase {
public:
    explicit ParticleSystemWaitTweenCase(engine::ParticleSystem* particleSystem);

    engine::Ref<engine::ParticleSystem> particleSystem;

    bool Validate() override { return ParentObjectExists() && particleSystem; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override {}
};

}  // namespace Brightwell
