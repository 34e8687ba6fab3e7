#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/particles/Particle.h"
#include "framework/particles/ParticleCase.h"
#include "framework/pool/PoolPrefab.h"

namespace Brightwell {

// The pooled particle effects of the game scene, played by the hash of their name. Kinds are
// registered once per run at start-up and keep their pools for the run; per level, Activate
// starts the watcher that returns finished effects every fifth frame and Unload takes every
// playing effect back. All of it is static except Initialise, which reads the authored list.
class ParticlesController final : public engine::Component {
public:
    // Once, from the game controller's start-up: registers the authored kinds in list order.
    void Initialise();

    bool IsInitialised() const { return isInitialised; }
    std::vector<Particle>& Particles() { return particles; }

    // The kind's hash, or -1 (logged) when that hash is taken already.
    static int RegisterParticle(const Particle& particle);
    static int RegisterParticle(const std::string& name, const PoolPrefab& prefab);

    // After each level load: starts the watcher on the tween runner (a watcher still running
    // from before is stopped first, so there is never more than one).
    static void Activate();
    // Level teardown: stops the watcher and takes back every playing effect. Kinds and pools stay.
    static void Unload();

    // A new playing case, or null (logged) for an unknown kind.
    static ParticleCase* PlayParticle(int nameHash);
    static ParticleCase* PlayParticle(const std::string& name);
    static int GetHash(const std::string& name);
    // Plays one instance of a registered kind and puts its case into the active list.
    static ParticleCase* ActivateParticle(Particle& particle);

    // Null when no kind has that hash.
    static Particle* GetRegisteredParticle(int nameHash);
    static const std::vector<ParticleCase*>& ActiveParticles() { return activeParticles; }
    static int ActiveParticlesCount() { return activeParticlesCount; }
    static const engine::RoutineHandle& UpdateCoroutine() { return updateCoroutine; }

    // Tests: forget every kind, case and the watcher (their objects are left to the world).
    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("particles", particles);
    }

private:
    static engine::Routine UpdateParticles();
    static void RemoveActive(size_t index);

    std::vector<Particle> particles;
    bool isInitialised = false;

    static std::unordered_map<int, std::unique_ptr<Particle>> registerParticles;
    static std::vector<ParticleCase*> activeParticles;
    static int activeParticlesCount;
    static engine::RoutineHandle updateCoroutine;
};

}  // namespace Brightwell
