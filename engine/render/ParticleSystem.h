#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// An effect's life cycle: it emits for `duration` seconds (for ever when looping) and its
// particles live on for `startLifetime` seconds after the last emission. Advanced by scaled time
// in Update. Play/Stop/Clear reach the particle systems of the children too unless told not to,
// as effects are built from nested systems.
//
// The particles themselves are simulated for drawing: `rateOverTime` per second plus a `burst`
// at each play leave the object's position inside a cone around its up axis (`shapeAngle`
// degrees, `shapeRadius` wide at the base) at `startSpeed`, fall with `gravityModifier` times
// gravity, and shrink or grow and fade from the start to the end size and colour. They live in
// world space, so a moving effect leaves its particles behind. The simulation has its own seeded
// generator: drawing effects never changes the game's random numbers.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float Progress() const { return lifetime > 0 ? Mathf::Clamp01(age / lifetime) : 1.0f; }
    };

    enum class StopBehavior : int32_t {
        StopEmittingAndClear = 0,
        StopEmitting = 1,
    };

    void Update() override;
    // Every enabled particle system of every world, in creation order.
    static const std::vector<ParticleSystem*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes the living particles; an emitting system goes on emitting.
    void Clear(bool withChildren = true);
    // Emitting.
    bool IsPlaying() const { return emitting_; }
    // Emitting or with particles left; with children, any of them.
    bool IsAlive(bool withChildren = true) const;
    // Seconds since the current play started.
    float Time() const { return time_; }

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }

    // The simulated particles, for drawing.
    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Size and colour of a particle at a point of its life (0 born, 1 dying).
    float SizeAt(float progress) const { return Mathf::LerpUnclamped(startSize_, endSize_, Mathf::Clamp01(progress)); }
    Color ColorAt(float progress) const { return Color::Lerp(startColor_, endColor_, progress); }

    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
    int Burst() const { return burst_; }
    void SetBurst(int count) { burst_ = count; }
    float StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    float StartSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    float EndSize() const { return endSize_; }
    void SetEndSize(float size) { endSize_ = size; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color EndColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    float GravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float g) { gravityModifier_ = g; }
    float ShapeAngle() const { return shapeAngle_; }
    void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
    float ShapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float radius) { shapeRadius_ = radius; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count; }
    // Restarts the simulation's generator; 0 seeds it from the instance.
    uint32_t Seed() const { return seed_; }
    void SetSeed(uint32_t seed) {
        seed_ = seed;
        random_ = 0;
    }

    template <class V>
    void Fields(V& v) {
        v("duration", duration_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
        v("startLifetime", startLifetime_);
        v("rateOverTime", rateOverTime_);
        v("burst", burst_);
        v("startSpeed", startSpeed_);
        v("startSize", startSize_);
        v("endSize", endSize_);
        v("startColor", startColor_);
        v("endColor", endColor_);
        v("gravityModifier", gravityModifier_);
        v("shapeAngle", shapeAngle_);
        v("shapeRadius", shapeRadius_);
        v("maxParticles", maxParticles_);
        v("seed", seed_);
    }

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);
    void Simulate(float dt, bool emitting);
    // `spread`: the seconds the new particles are spread over (their ages run up to it).
    void Emit(int count, float spread);
    float NextRandom();  // 0..1

    float rateOverTime_ = 10.0f;
    int burst_ = 0;
    float startSpeed_ = 2.0f;
    float startSize_ = 0.3f;
    float endSize_ = 0.3f;
    Color startColor_ = Color::White();
    Color endColor_{1, 1, 1, 0};
    float gravityModifier_ = 0.0f;
    float shapeAngle_ = 25.0f;
    float shapeRadius_ = 0.1f;
    int maxParticles_ = 200;
    uint32_t seed_ = 0;  // 0: from the instance, so two systems do not move in step

    std::vector<Particle> particles_;
    float emitCarry_ = 0.0f;  // fraction of a particle owed to the next frame
    bool burstPending_ = false;
    uint32_t random_ = 0;

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float startLifetime_ = 5.0f;

    bool emitting_ = false;
    float time_ = 0.0f;
    float particlesLeft_ = 0.0f;  // seconds until the last living particle dies
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleSystem::StopBehavior,
                  {engine::ParticleSystem::StopBehavior::StopEmittingAndClear, "StopEmittingAndClear"},
                  {engine::ParticleSystem::StopBehavior::StopEmitting, "StopEmitting"})
