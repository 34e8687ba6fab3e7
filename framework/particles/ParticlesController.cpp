/*
 * Plays pooled effects and takes them back when they finish. A play call finds the kind by name
 * hash, takes a case from it, starts the case on the kind's pool and appends it to the static
 * active list; a coroutine walks that list and hands finished cases back to their kind. A kind
 * must be registered before it can be played, and finished effects are collected only while the
 * coroutine started by Activate is running.
 */
#include "framework/particles/ParticlesController.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/save/StringHash.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

std::unordered_map<int, std::unique_ptr<Particle>> ParticlesController::registerParticles;
// The list never deletes a case; RemoveActive and Unload hand it back to its kind through
// ReleaseCase.
std::vector<ParticleCase*> ParticlesController::activeParticles;
// Mirrors activeParticles.size(). Code that changes the list must update it too, since the watcher
// takes its starting index from it.
int ParticlesController::activeParticlesCount = 0;
engine::RoutineHandle ParticlesController::updateCoroutine;

namespace {

constexpr int kFramesBetweenChecks = 5;

}  // namespace

void ParticlesController::Initialise() {
    for (const Particle& p : particles) RegisterParticle(p);
    isInitialised = true;
    engine::Log::Info("[Particles System]: Initialised");
}

int ParticlesController::RegisterParticle(const Particle& particle) {
    // The hash alone is the key, so a second name that happens to share a hash is refused even
    // though the names differ.
    const int hash = GetHash(particle.ParticleName());
    if (registerParticles.count(hash) != 0) {
        engine::Log::ErrorF("[Particle Controller]: Particle with name {} already register!", particle.ParticleName());
        return -1;
    }
    // The registry keeps its own record: its cases point back at it, so it must not move.
    auto entry = std::make_unique<Particle>(particle.ParticleName(), particle.ParticlePrefab());
    // Runs on the heap record itself; moving the unique_ptr into the map afterwards leaves the
    // Particle at the same address.
    entry->Initialise();
    registerParticles.emplace(hash, std::move(entry));
    return hash;
}

int ParticlesController::RegisterParticle(const std::string& name, const PoolPrefab& prefab) {
    return RegisterParticle(Particle(name, prefab));
}

void ParticlesController::Activate() {
    if (updateCoroutine.IsRunning()) Tween::StopCustomCoroutine(updateCoroutine);
    updateCoroutine = Tween::InvokeCoroutine(UpdateParticles());
}

void ParticlesController::Unload() {
    if (updateCoroutine) {
        Tween::StopCustomCoroutine(updateCoroutine);
        updateCoroutine = {};
    }
    // Taken out first: disabling an effect runs component code that must not see a half-emptied list.
    std::vector<ParticleCase*> cases;
    cases.swap(activeParticles);
    activeParticlesCount = 0;
    for (ParticleCase* c : cases) {
        if (engine::ParticleSystem* system = c->ParticleSystem()) system->Stop();
        c->OnDisable();
        c->kind->ReleaseCase(c);
    }
}

ParticleCase* ParticlesController::PlayParticle(int nameHash) {
    Particle* particle = GetRegisteredParticle(nameHash);
    if (!particle) {
        engine::Log::ErrorF("[Particles System]: Particle with hash {} is missing!", nameHash);
        return nullptr;
    }
    return ActivateParticle(*particle);
}

ParticleCase* ParticlesController::PlayParticle(const std::string& name) {
    Particle* particle = GetRegisteredParticle(GetHash(name));
    if (!particle) {
        engine::Log::ErrorF("[Particles System]: Particle with type {} is missing!", name);
        return nullptr;
    }
    return ActivateParticle(*particle);
}

int ParticlesController::GetHash(const std::string& name) { return GetLegacyHash(name); }

ParticleCase* ParticlesController::ActivateParticle(Particle& particle) {
    ParticleCase* c = particle.TakeCase();
    c->Start(particle.ParticlePool());
    activeParticles.push_back(c);
    activeParticlesCount = static_cast<int>(activeParticles.size());
    return c;
}

Particle* ParticlesController::GetRegisteredParticle(int nameHash) {
    auto it = registerParticles.find(nameHash);
    return it == registerParticles.end() ? nullptr : it->second.get();
}

void ParticlesController::RemoveActive(size_t index) {
    // Read before the erase, which moves the following entry into this slot.
    ParticleCase* c = activeParticles[index];
    activeParticles.erase(activeParticles.begin() + static_cast<std::ptrdiff_t>(index));
    activeParticlesCount = static_cast<int>(activeParticles.size());
    c->kind->ReleaseCase(c);
}

engine::Routine ParticlesController::UpdateParticles() {
    while (true) {
        // The wait comes before the scan, so a finished effect can stay listed for up to five
        // frames.
        for (int f = 0; f < kFramesBetweenChecks; ++f) co_await engine::Wait::NextFrame();
        // Backwards, so that removing an entry leaves the ones still to visit in place.
        for (int i = activeParticlesCount - 1; i >= 0; --i) {
            // The loop started from an earlier count; if the list has become shorter since,
            // indexes past its end are skipped.
            if (i >= static_cast<int>(activeParticles.size())) continue;
            ParticleCase* c = activeParticles[static_cast<size_t>(i)];
            engine::ParticleSystem* system = c->ParticleSystem();
            // Stopping does not end the case by itself: while the system still reports itself
            // alive, the case stays listed for a later check.
            if (c->IsForceDisabledRequired() && system) system->Stop();
            // An instance destroyed with its parent, or a template without a system, counts as finished.
            if (system && system->IsAlive()) continue;
            c->OnDisable();
            RemoveActive(static_cast<size_t>(i));
        }
    }
}

void ParticlesController::ResetState() {
    if (updateCoroutine.IsRunning()) Tween::StopCustomCoroutine(updateCoroutine);
    updateCoroutine = {};
    // The active list goes before the registry, whose kinds its cases point to.
    activeParticles.clear();
    activeParticlesCount = 0;
    registerParticles.clear();
}

namespace {
// Runs during static initialisation, so the reset is registered without a call from anywhere else.
const bool kStateRegistered = engine::ProcessState::Register("ParticlesController", &ParticlesController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
