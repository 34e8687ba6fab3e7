#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    GameObject* g = GetGameObject();
    // Inactive children are left alone: they would never advance, so the effect would never die.
    std::vector<ParticleSystem*> systems;
    if (withChildren && g) systems = g->GetComponentsInChildren<ParticleSystem>();
    if (systems.empty()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : systems) fn(*p);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() {
    const float dt = engine::Time::DeltaTime();
    if (emitting_) {
        time_ += dt;
        // Emission keeps producing fresh particles, so the effect's tail is a whole lifetime.
        particlesLeft_ = std::max(startLifetime_, 0.0f);
        if (!loop_ && time_ >= duration_) emitting_ = false;
        return;
    }
    if (particlesLeft_ > 0.0f) particlesLeft_ = std::max(particlesLeft_ - dt, 0.0f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.emitting_) return;
        p.emitting_ = true;
        p.time_ = 0.0f;
        p.particlesLeft_ = std::max(p.startLifetime_, 0.0f);
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p.particlesLeft_ = 0.0f;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particlesLeft_ = 0.0f; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& p) { return p.emitting_ || p.particlesLeft_ > 0.0f; };
    GameObject* g = GetGameObject();
    if (alive(*this)) return true;
    if (!withChildren || !g) return false;
    for (ParticleSystem* p : g->GetComponentsInChildren<ParticleSystem>())
        if (alive(*p)) return true;
    return false;
}

}  // namespace engine
