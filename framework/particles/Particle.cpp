/*
 * Manages the cases of one effect kind: TakeCase hands out an idle or new one, ReleaseCase resets
 * it and queues it for reuse.
 */
#include "framework/particles/Particle.h"

#include <utility>

#include "framework/particles/ParticlesController.h"
#include "framework/pool/PoolSettings.h"

namespace Brightwell {

Particle::Particle(std::string name, PoolPrefab prefab)
    : particleName(std::move(name)), particlePrefab(std::move(prefab)) {}

void Particle::Initialise() {
    if (isInitialised) return;
    isInitialised = true;
    // Size 0: the first play of each instance comes from the growth path.
    particlePool = std::make_shared<Pool>(PoolSettings(particlePrefab.Name(), particlePrefab, 0, true, nullptr));
}

ParticleCase* Particle::Activate() {
    if (!isInitialised) return nullptr;
    return ParticlesController::ActivateParticle(*this);
}

ParticleCase* Particle::TakeCase() {
    if (!idleCases.empty()) {
        ParticleCase* c = idleCases.front();
        idleCases.pop_front();
        return c;
    }
    // Plain new, because make_shared can't reach the private constructor. The returned pointer
    // survives growth of the vector, which moves the owners and not the cases.
    cases.push_back(std::shared_ptr<ParticleCase>(new ParticleCase(this)));
    return cases.back().get();
}

void Particle::ReleaseCase(ParticleCase* c) {
    // The active check keeps a second release from queueing a case twice, which would give two
    // plays the same case.
    if (!c || !c->active) return;
    c->active = false;
    c->forceDisable = false;
    c->disableTime = -1.0f;
    idleCases.push_back(c);
}

}  // namespace Brightwell
