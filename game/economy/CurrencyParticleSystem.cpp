/*
 * Flies pooled currency items along curved paths in two steps per frame. Update ages the flights,
 * retires those whose time is up and hands copies of the rest to a parallel job; LateUpdate waits
 * for that job and writes its poses to the transforms. The particle list and both job buffers
 * share indices, which holds because particles are only appended between the two steps.
 */
#include "game/economy/CurrencyParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/Pool.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr float kPi = 3.14159265358979f;

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }
engine::Vector3 Xyz(engine::Vector4 v) { return {v.x, v.y, v.z}; }

// Used when two attitudes nearly coincide, where a spherical blend would divide by the sine of a
// tiny angle.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
}
}  // namespace

engine::Quaternion CurrencyParticleSystem::RandomRotation() {
    const engine::Vector2 p = engine::EffectsRandom::InsideUnitCircle() * 180.0f;
    const float s1 = std::sin(p.x / 2), c1 = std::cos(p.x / 2);
    const float s2 = std::sin(p.y / 2), c2 = std::cos(p.y / 2);
    // This is the x rotation followed by the y rotation, multiplied out. The four squares add up
    // to 1, so no normalising is needed.
    return {s1 * c2, c1 * s2, -s1 * s2, c1 * c2};
}

void CurrencyParticleSystem::SpawnParticle(Currency::Type type, engine::Vector3 spawnPoint,
                                           const engine::Transform* target) {
    if (!target || !CurrenciesController::Instance()) return;
    Currency* currency = CurrenciesController::GetCurrency(type);
    engine::GameObject* item = currency && currency->pool ? currency->pool->GetPooledObject() : nullptr;
    if (!item) return;
    const float a = engine::EffectsRandom::Range(0.0f, 360.0f) * kPi / 180.0f;
    const engine::Vector3 end = target->Position();
    CurrencyParticleCase c;
    c.particle = item->GetTransform();
    // The control point lies 5 units away horizontally, in a random direction, and 3 to 7 units
    // above the spawn point.
    c.data.key1 = {5.0f * std::cos(a), engine::EffectsRandom::Range(3.0f, 7.0f), 5.0f * std::sin(a), 0};
    // Half a second per unit of distance: a target 4 units away is reached in 2 seconds.
    c.data.endPoint = {end.x, end.y, end.z, 0.5f * (end - spawnPoint).Magnitude()};
    c.data.spawnPoint = {spawnPoint.x, spawnPoint.y, spawnPoint.z, 0};
    c.data.startRotation = RandomRotation();
    c.data.angularSpeed = RandomRotation();
    item->GetTransform()->SetPositionAndRotation(spawnPoint, c.data.startRotation);
    particles.push_back(c);
    ++spawnedCount;
}

CurrencyParticleSystem::ResultData CurrencyParticleSystem::Compute(const ParticleData& d) {
    // A flight of zero length counts as finished, which avoids dividing by zero.
    const float t = d.endPoint.w > 0 ? d.spawnPoint.w / d.endPoint.w : 1.0f;
    // Cosine easing, slow at both ends: t = 0.25 gives about 0.146, t = 0.5 gives 0.5.
    const float e = (1.0f - std::cos(kPi * t)) / 2.0f;
    const engine::Vector3 p0 = Xyz(d.spawnPoint);
    const engine::Vector3 p1 = p0 + Xyz(d.key1);
    const engine::Vector3 p2 = Xyz(d.endPoint);
    // Nested blends form a quadratic Bezier curve; at e = 0.5 it is p0/4 + p1/2 + p2/4, so p1
    // bends the path without lying on it.
    const engine::Vector3 position = Lerp(Lerp(p0, p1, e), Lerp(p1, p2, e), e);
    engine::Quaternion to = d.angularSpeed;
    float dot = engine::Quaternion::Dot(d.startRotation, to);
    // A quaternion and its negative are the same rotation; flipping the sign picks the shorter
    // turn.
    if (dot < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        dot = -dot;
    }
    const engine::Quaternion rotation =
        dot >= 0.9995f ? Nlerp(d.startRotation, to, e) : engine::Quaternion::SlerpUnclamped(d.startRotation, to, e);
    return {{position.x, position.y, position.z, 0}, rotation};
}

void CurrencyParticleSystem::Update() {
    if (particles.empty()) return;
    const float dt = engine::Time::DeltaTime();
    std::erase_if(particles, [dt](CurrencyParticleCase& c) {
        engine::Transform* t = c.particle.Get();
        if (!t) return true;
        c.data.spawnPoint.w += dt;
        if (c.data.spawnPoint.w > c.data.endPoint.w) {
            t->GetGameObject()->SetActive(false);
            return true;
        }
        return false;
    });
    if (particles.empty()) return;
    info.resize(particles.size());
    result.resize(particles.size());
    // The job reads these copies, so a spawn that reallocates the particle list cannot disturb it.
    for (size_t i = 0; i < particles.size(); ++i) info[i] = particles[i].data;
    const ParticleData* in = info.data();
    ResultData* out = result.data();
    handle = engine::Jobs::ParallelForRange(static_cast<int>(info.size()), INNER_BATCH, [in, out](int b, int e) {
        for (int i = b; i < e; ++i) out[i] = Compute(in[i]);
    });
    isJobWorking = true;
}

void CurrencyParticleSystem::LateUpdate() {
    if (!isJobWorking) return;
    handle.Complete();
    handle = {};
    isJobWorking = false;
    // Items spawned after the job was scheduled are moved first by the next frame's job.
    const size_t n = std::min(info.size(), particles.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::Transform* t = particles[i].particle.Get())
            t->SetPositionAndRotation(Xyz(result[i].position), result[i].rotation);
    info.clear();
    result.clear();
}

void CurrencyParticleSystem::OnDisable() {
    if (isJobWorking) {
        // The job writes to the result buffer through a raw pointer, so it must end before the
        // buffers are cleared.
        handle.Complete();
        handle = {};
        isJobWorking = false;
    }
    for (CurrencyParticleCase& c : particles)
        if (engine::Transform* t = c.particle.Get()) t->GetGameObject()->SetActive(false);
    particles.clear();
    info.clear();
    result.clear();
}

}  // namespace Brightwell::HarborFalcon
