#pragma once

#include <cstdint>

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"

namespace engine {

// An effect's life cycle: it emits for `duration` seconds (for ever when looping) and its
// particles live on for `startLifetime` seconds after the last emission. Advanced by scaled time
// in Update. Play/Stop/Clear reach the particle systems of the children too unless told not to,
// as effects are built from nested systems.
class ParticleSystem final : public Component {
public:
    enum class StopBehavior : int32_t {
        StopEmittingAndClear = 0,
        StopEmitting = 1,
    };

    void Update() override;
    void OnEnable() override;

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

    template <class V>
    void Fields(V& v) {
        v("duration", duration_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
        v("startLifetime", startLifetime_);
    }

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);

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
