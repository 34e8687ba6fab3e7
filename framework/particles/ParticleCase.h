#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Brightwell {

class Particle;
class Pool;

// One playing effect: a pooled instance of an effect kind, placed and timed by the caller and
// returned to its pool by the controller's watcher. Setters return the case so calls chain.
//
// Cases belong to their kind and live as long as it does (the whole run), so a handle never
// dangles; once its effect has gone back to the pool the case is idle, its setters do nothing,
// and a later play of the same kind may take it again. Callers drop their handle when they
// stop the effect.
class ParticleCase {
public:
    ParticleCase(const ParticleCase&) = delete;
    ParticleCase& operator=(const ParticleCase&) = delete;

    // Null when the instance's template has no particle system (an authoring error) or once the
    // effect went back to its pool.
    engine::ParticleSystem* ParticleSystem() const { return particleSystem.Get(); }
    // The pooled instance; null once returned.
    engine::GameObject* Instance() const { return instance.Get(); }
    // Scaled game time at which the effect is stopped; -1: no limit.
    float DisableTime() const { return disableTime; }
    bool IsForceDisabled() const { return forceDisable; }
    // In the controller's active list.
    bool IsActive() const { return active; }

    ParticleCase* SetPosition(engine::Vector3 position);     // world position
    ParticleCase* SetScale(engine::Vector3 scale);           // local scale
    ParticleCase* SetRotation(engine::Quaternion rotation);  // local rotation
    // Stops the effect once `seconds` of scaled game time have passed.
    ParticleCase* SetDuration(float seconds);
    // Parents the effect (world position kept), then places it at `localPosition` below the parent.
    ParticleCase* SetTarget(engine::Transform* parent, engine::Vector3 localPosition);
    // Stopped at the next check and returned once its last particle has died.
    ParticleCase* ForceDisable();

    // Forced, or past its disable time.
    bool IsForceDisabledRequired() const;
    // Detaches the effect (world position kept), stops it and deactivates the instance, which
    // gives it back to the pool. The case lets go of the instance, as the pool may hand it to
    // another case at once.
    void OnDisable();

private:
    friend class Particle;
    friend class ParticlesController;

    explicit ParticleCase(Particle* owner) : kind(owner) {}
    // What constructing a case does: takes a pooled instance, activates it and starts it playing.
    void Start(Pool* pool);
    engine::Transform* EffectTransform() const;

    Particle* kind;  // owner; outlives the case
    engine::Ref<engine::GameObject> instance;
    engine::Ref<engine::ParticleSystem> particleSystem;
    float disableTime = -1.0f;
    bool forceDisable = false;
    bool active = false;
};

}  // namespace Brightwell
