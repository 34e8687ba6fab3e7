#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/particles/ParticleCase.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolPrefab.h"

namespace Brightwell {

// One effect kind: the name it is asked for by and the template its instances are made from.
// Authored in the particles controller's list, or made in code. Once initialised it owns a
// private pool (not known to the pool manager) and the cases that play its instances.
class Particle {
public:
    Particle() = default;
    Particle(std::string name, PoolPrefab prefab);

    const std::string& ParticleName() const { return particleName; }
    const PoolPrefab& ParticlePrefab() const { return particlePrefab; }
    // Null until initialised.
    Pool* ParticlePool() const { return particlePool.get(); }
    bool IsInitialised() const { return isInitialised; }
    // Cases made so far (idle ones included): as many as were ever playing at once.
    int CasesCount() const { return static_cast<int>(cases.size()); }

    // First call only: a pool named after the template object, empty and growing on demand, so
    // no instance exists before the first play.
    void Initialise();
    // Plays one instance through the controller; null when not initialised.
    ParticleCase* Activate();

    // Data: "particlePrefab" names a template file, "particleObject" a template object in the
    // same scene file (one or the other).
    template <class V>
    void Fields(V& v) {
        v("particleName", particleName);
        v("particlePrefab", particlePrefab.templateRef);
        v("particleObject", particlePrefab.object);
    }

private:
    friend class ParticlesController;
    friend class ParticleCase;

    // An idle case (the one idle longest, so a stale handle is the last to be reused) or a new one.
    ParticleCase* TakeCase();
    void ReleaseCase(ParticleCase* c);

    std::string particleName;
    PoolPrefab particlePrefab;
    // Shared so that the authored record stays copyable; only registered kinds make one.
    std::shared_ptr<Pool> particlePool;
    bool isInitialised = false;
    std::vector<std::shared_ptr<ParticleCase>> cases;
    std::deque<ParticleCase*> idleCases;
};

}  // namespace Brightwell
