/*
 * Plays one pooled effect from Start to OnDisable. Start resets the limits and takes an instance,
 * the setters act on it through EffectTransform, and IsForceDisabledRequired tells when it should
 * stop. Without an instance the transform setters change nothing but still return the case for
 * chaining.
 */
#include "framework/particles/ParticleCase.h"

#include "engine/core/Time.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PooledObjectSettings.h"

namespace Brightwell {

void ParticleCase::Start(Pool* pool) {
    disableTime = -1.0f;
    forceDisable = false;
    // Set before the pool is asked, so a case that got no instance can still be released;
    // ReleaseCase ignores inactive ones.
    active = true;
    engine::GameObject* g = pool ? pool->GetPooledObject(PooledObjectSettings(true)) : nullptr;
    instance = g;
    particleSystem = nullptr;
    if (!g) return;
    g->SetActive(true);
    engine::ParticleSystem* system = g->GetComponent<engine::ParticleSystem>();
    particleSystem = system;
    if (system) system->Play();
}

engine::Transform* ParticleCase::EffectTransform() const {
    engine::GameObject* g = instance.Get();
    return g ? g->GetTransform() : nullptr;
}

ParticleCase* ParticleCase::SetPosition(engine::Vector3 position) {
    if (engine::Transform* t = EffectTransform()) t->SetPosition(position);
    return this;
}

ParticleCase* ParticleCase::SetScale(engine::Vector3 scale) {
    if (engine::Transform* t = EffectTransform()) t->SetLocalScale(scale);
    return this;
}

ParticleCase* ParticleCase::SetRotation(engine::Quaternion rotation) {
    if (engine::Transform* t = EffectTransform()) t->SetLocalRotation(rotation);
    return this;
}

ParticleCase* ParticleCase::SetDuration(float seconds) {
    // An idle case keeps no limit: it would only confuse the next play's start values.
    if (active) disableTime = engine::Time::TimeSinceStart() + seconds;
    return this;
}

ParticleCase* ParticleCase::SetTarget(engine::Transform* parent, engine::Vector3 localPosition) {
    if (engine::Transform* t = EffectTransform()) {
        // Parent first: keeping the world position recomputes the local one, which would overwrite
        // a local position set earlier.
        t->SetParent(parent, true);
        t->SetLocalPosition(localPosition);
    }
    return this;
}

ParticleCase* ParticleCase::ForceDisable() {
    if (active) forceDisable = true;
    return this;
}

bool ParticleCase::IsForceDisabledRequired() const {
    // The -1 test comes first because any running clock is past -1. SetDuration(3) at 12 s stores
    // 15, and this turns true just after 15.
    return forceDisable || (disableTime != -1.0f && engine::Time::TimeSinceStart() > disableTime);
}

void ParticleCase::OnDisable() {
    engine::GameObject* g = instance.Get();
    engine::ParticleSystem* system = particleSystem.Get();
    instance = nullptr;
    particleSystem = nullptr;
    if (!g) return;
    // Off the target first, so destroying the target later can't take the pooled instance with it.
    g->GetTransform()->SetParent(nullptr, true);
    if (system) system->Stop();
    g->SetActive(false);
}

}  // namespace Brightwell
