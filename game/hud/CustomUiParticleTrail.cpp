/*
 * Ages the live particles and then sheds new ones, in one LateUpdate pass. The owner hands over a
 * pool, calls Init, sets IsPlaying and keeps the emission point and direction up to date; without
 * a pool or settings nothing is born. Clearing IsPlaying and setting DisableWhenReady lets the
 * particles run out before the object switches itself off.
 */
#include "game/hud/CustomUiParticleTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Brightwell::HarborFalcon {

namespace {
float Between(const DuoFloat& range) { return engine::EffectsRandom::Range(range.firstValue, range.secondValue); }
}  // namespace

void CustomUiParticleTrail::Awake() {
    const CustomUIParticleSettings* s = settings.Get();
    // Seconds between births: 20 a second gives 0.05. It is read once, so a later change to the
    // asset's rate does not reach this trail.
    spawnRate = s && s->emissionPerSecond > 0 ? 1.0f / static_cast<float>(s->emissionPerSecond) : 0.05f;
}

void CustomUiParticleTrail::Init() {
    DisableWhenReady = false;
    lastSpawnTime = engine::Time::TimeSinceStart();
}

engine::Vector2 CustomUiParticleTrail::AnchoredPos() const {
    const engine::RectTransform* r = targetRect.Get();
    return r ? r->AnchoredPosition() : engine::Vector2{};
}

void CustomUiParticleTrail::SetAnchoredPos(engine::Vector2 p) {
    if (engine::RectTransform* r = targetRect.Get()) r->SetAnchoredPosition(p);
}

void CustomUiParticleTrail::LateUpdate() {
    const float now = engine::Time::TimeSinceStart();
    const float dt = engine::Time::DeltaTime();
    const CustomUIParticleSettings* s = settings.Get();

    std::erase_if(particles, [&](const engine::Ref<CustomUIParticle>& ref) {
        CustomUIParticle* p = ref.Get();
        // Particles switched off elsewhere are dropped too, so they cannot keep the trail from
        // closing.
        if (!p || !p->IsActive()) return true;
        const float age = now - p->SpawnTime;
        if (age >= p->LifeTime) {
            p->SetActive(false);
            return true;
        }
        p->SetAnchoredPosition(p->AnchoredPosition() + p->Velocity * dt);
        const float size = s ? s->scaleCurve.Evaluate(age / p->LifeTime) : 0.0f;
        p->SetSize({size, size});
        return false;
    });

    if (particles.empty() && DisableWhenReady) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (!IsPlaying) {
        // The clock moves on while stopped, so a restart owes no burst for the pause.
        lastSpawnTime = now;
        return;
    }
    float e = now - lastSpawnTime;
    if (e < spawnRate || !s || !particlePool) return;
    // Catches up on the emission owed since the last frame; each particle starts where it
    // would be had it been born on time.
    while (e >= spawnRate) {
        // With 0.05 s between births and 0.12 s owed, two are born, already 0.07 s and 0.02 s old,
        // and 0.02 s carries over.
        e -= spawnRate;
        engine::GameObject* object = particlePool->GetPooledObject();
        CustomUIParticle* p = object ? object->GetComponent<CustomUIParticle>() : nullptr;
        if (!p) break;
        p->SetSprite(s->sprite);
        p->SpawnTime = now - e;
        p->LifeTime = std::max(1e-3f, Between(s->lifetime));
        const float radians = Between(s->angle) * engine::kDeg2Rad;
        const float c = std::cos(radians), sn = std::sin(radians);
        // Turns the direction by the drawn angle: (1, 0) at 20 degrees gives about (0.94, 0.34). A
        // zero direction leaves the particle where it was born.
        const engine::Vector2 dir{NormalizedVelocity.x * c - NormalizedVelocity.y * sn,
                                  NormalizedVelocity.x * sn + NormalizedVelocity.y * c};
        p->Velocity = dir * Between(s->speed);
        p->Dumping = Between(s->dumping);
        p->SetAnchoredPosition(AnchoredPos() + p->Velocity * e);
        p->SetSize({0, 0});
        particles.emplace_back(p);
    }
    lastSpawnTime = now - e;
}

}  // namespace Brightwell::HarborFalcon
