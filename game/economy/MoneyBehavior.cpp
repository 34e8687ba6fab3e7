/*
 * Drives a bill model's animator triggers and its spin during a jump. StartJumpRotation gives the
 * rotator a random direction and switches it on, the rotator then turns the visuals each frame,
 * and EndJump stops it, hides the bill and resets the visuals so that the next use starts from a
 * neutral pose.
 */
#include "game/economy/MoneyBehavior.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

void MoneyRotator::Update() {
    const float dt = engine::Time::DeltaTime();
    if (engine::Transform* t = visuals.Get()) t->SetLocalEulerAngles(t->LocalEulerAngles() + angularVelocity * dt);
    // Growth is by a factor, so signs are kept and zero stays zero: at 0.02 s a frame, 50 becomes
    // 55, then 60.5, and a target of 100 is reached on the eighth frame.
    angularVelocity = angularVelocity * (1.0f + 5.0f * dt);
    auto cap = [](float& v, float limit) {
        if (std::fabs(v) > std::fabs(limit)) v = limit;
    };
    cap(angularVelocity.x, angularSpeed.x);
    cap(angularVelocity.y, angularSpeed.y);
    cap(angularVelocity.z, angularSpeed.z);
}

void MoneyBehavior::Awake() { animator = GetGameObject()->GetComponentInChildren<engine::Animator>(); }

void MoneyBehavior::Shmiak() {
    ++shmiakCount;
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetEnabled(true);
    a->SetTrigger("Shmiak");
    engine::Ref<engine::Animator> alive(a);
    // The delayed call holds a weak reference, since the bill can be destroyed before the delay
    // ends.
    Tween::DelayedCall(ANIMATOR_OFF_DELAY, [alive] {
        if (engine::Animator* later = alive.Get()) later->SetEnabled(false);
    });
}

void MoneyBehavior::Jump() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Jump");
}

void MoneyBehavior::StartJumpRotation() {
    MoneyRotator* r = rotator.Get();
    if (!r) return;
    r->SetEnabled(true);
    const engine::Vector3 v = engine::EffectsRandom::OnUnitSphere();
    r->angularSpeed = v * 200.0f;
    r->angularVelocity = v * 100.0f;
}

void MoneyBehavior::EndJump() {
    if (MoneyRotator* r = rotator.Get()) r->SetEnabled(false);
    GetGameObject()->SetActive(false);
    if (engine::Transform* t = visuals.Get()) {
        t->SetLocalPosition(engine::Vector3::Zero());
        t->SetLocalRotation(engine::Quaternion::Identity());
        t->SetLocalScale(engine::Vector3::One());
    }
}

}  // namespace Brightwell::HarborFalcon
