#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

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

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return EnabledSet<ParticleSystem>::Items(); }

void ParticleSystem::OnEnable() {
    EnabledSet<ParticleSystem>::Add(this);
    if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
    EnabledSet<ParticleSystem>::Remove(this);
    // A pooled effect comes back somewhere else: nothing of its last use may show there.
    particles_.clear();
    emitCarry_ = 0.0f;
    burstPending_ = false;
}

void ParticleSystem::Update() {
    const float dt = engine::Time::DeltaTime();
    Simulate(dt, emitting_);
    if (emitting_) {
        time_ += dt;
        // Emission keeps producing fresh particles, so the effect's tail is a whole lifetime.
        particlesLeft_ = std::max(startLifetime_, 0.0f);
        if (!loop_ && time_ >= duration_) emitting_ = false;
        return;
    }
    if (particlesLeft_ > 0.0f) particlesLeft_ = std::max(particlesLeft_ - dt, 0.0f);
}

float ParticleSystem::NextRandom() {
    if (random_ == 0) {
        random_ = seed_ != 0 ? seed_ : static_cast<uint32_t>(InstanceId() * 2654435761u) | 1u;
    }
    // xorshift32: tiny, and independent of the game's generator.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Simulate(float dt, bool emitting) {
    if (dt < 0.0f) dt = 0.0f;
    constexpr float kGravity = 9.81f;
    const Vector3 fall = Vector3::Down() * (kGravity * gravityModifier_) * dt;
    // The living ones move down over the dead in place; one that keeps its place is not copied.
    Particle* const particles = particles_.data();
    const size_t alive = particles_.size();
    size_t kept = 0;
    for (size_t i = 0; i < alive; ++i) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += fall;
        p.position += p.velocity * dt;
        if (kept != i) particles[kept] = p;
        ++kept;
    }
    if (kept != alive) particles_.resize(kept);

    if (burstPending_) {
        burstPending_ = false;
        Emit(burst_, 0.0f);
    }
    if (!emitting) {
        emitCarry_ = 0.0f;
        return;
    }
    emitCarry_ += std::max(rateOverTime_, 0.0f) * dt;
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    Emit(count, dt);
}

void ParticleSystem::Emit(int count, float spread) {
    const Transform* t = GetTransform();
    if (!t || count <= 0 || startLifetime_ <= 0.0f) return;
    const size_t limit = static_cast<size_t>(std::max(maxParticles_, 0));
    const Vector3 origin = t->Position();
    const Quaternion rotation = t->Rotation();
    const float maxAngle = Mathf::Clamp(shapeAngle_, 0.0f, 180.0f) * kDeg2Rad;
    for (int i = 0; i < count && particles_.size() < limit; ++i) {
        // A direction in the cone around +Y and a start point on the base disc.
        const float around = NextRandom() * 2.0f * kPi;
        const float tilt = NextRandom() * maxAngle;
        const Vector3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
        const float r = std::sqrt(NextRandom()) * std::max(shapeRadius_, 0.0f);
        const Vector3 base{r * std::cos(around), 0.0f, r * std::sin(around)};
        Particle p;
        p.position = origin + rotation * base;
        p.velocity = rotation * local * startSpeed_;
        p.lifetime = startLifetime_;
        // Spread over the frame they were due in, so a slow frame does not emit them in clumps.
        p.age = spread * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        p.position += p.velocity * p.age;
        particles_.push_back(p);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.emitting_) return;
        p.emitting_ = true;
        p.time_ = 0.0f;
        p.particlesLeft_ = std::max(p.startLifetime_, 0.0f);
        p.burstPending_ = p.burst_ > 0;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.emitting_ = false;
        p.burstPending_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            p.particlesLeft_ = 0.0f;
            p.particles_.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.particlesLeft_ = 0.0f;
        p.particles_.clear();
    });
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
