/*
 * Turns an animator's parameters and base state into a small activity record, then works out joint
 * angles from that record with sine waves. The reader fills the record, AdvanceStride moves the
 * walk's phase on, and PosePerson combines both with a clock. Only the reader remembers anything
 * between calls, so the caller has to keep the stride and pass it back in.
 */
#include "game/characters/PersonPose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"

namespace Brightwell::HarborFalcon {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kMaxMovement = 1.6f;  // a boosted run swings no wider than this

// Gives -1 to 1 and makes `perSecond` full cycles in each second of `time`.
float Wave(float time, float perSecond) { return std::sin(time * kTau * perSecond); }

}  // namespace

PersonActivity PersonActivity::From(const engine::Animator& a) { return PersonActivityReader().Read(a); }

void PersonActivityReader::Look(const engine::Animator& a) {
    using Type = engine::AnimatorParameterType;
    animator_ = &a;
    // Kept so that Read can tell when the indices below no longer match the animator's lists.
    stamp_ = a.Stamp();
    // A missing parameter, or one of another type, reads as off.
    movement_ = a.ParameterIndex("Movement Multiplier", Type::Float);
    holding_ = a.ParameterIndex("Is Holding", Type::Bool);
    cutting_ = a.ParameterIndex("IsCutting", Type::Bool);
    carrying_ = a.ParameterIndex("Is Carrying", Type::Bool);
    working_ = a.ParameterIndex("Is Working", Type::Bool);
    sit_ = a.ParameterIndex("Sit", Type::Bool);
    eat_ = a.ParameterIndex("Eat", Type::Bool);
    // Makes the state comparison in Read fail, so the mood is worked out afresh even if the new
    // animator sits at the same index as the old one.
    state_ = -2;  // no state read yet
}

PersonActivity PersonActivityReader::Read(const engine::Animator& a) {
    // The address alone is not enough: the same animator can change its lists, and the stored
    // indices would then point at other parameters.
    if (animator_ != &a || stamp_ != a.Stamp()) Look(a);
    // The name comparisons run only when the state changes; in between, the mood and the work flag
    // are reused.
    if (const int state = a.CurrentStateIndex(); state != state_) {
        state_ = state;
        const std::string_view name = a.CurrentStateName();
        stateWorks_ = name == "Work";
        mood_ = PersonActivity::Mood::Calm;
        if (name == "Waving 1" || name == "Waving 2") mood_ = PersonActivity::Mood::Waving;
        else if (name == "Happy Waiting Idle") mood_ = PersonActivity::Mood::Happy;
        else if (name == "Sad Waiting Idle") mood_ = PersonActivity::Mood::Sad;
        else if (name == "Offencive Waiting Idle") mood_ = PersonActivity::Mood::Angry;
    }
    PersonActivity p;
    p.movement = std::max(0.0f, a.FloatAt(movement_));  // 0 when there is none
    // Three separate parameters lead to the same raised-arms pose, so any one of them is enough.
    p.holding = a.BoolAt(holding_) || a.BoolAt(cutting_) || a.BoolAt(carrying_);
    p.working = a.BoolAt(working_) || stateWorks_;
    p.sitting = a.BoolAt(sit_);
    p.eating = a.BoolAt(eat_);
    p.mood = mood_;
    return p;
}

// Grows by 38 degrees per unit of movement and stops at 60.8, reached at 1.6.
float StrideSwing(float movement) { return 38.0f * std::clamp(movement, 0.0f, kMaxMovement); }

float AdvanceStride(float stride, float movement, float dt) {
    const float m = std::clamp(movement, 0.0f, kMaxMovement);
    // A stroll takes a step and a bit a second, a run nearly three.
    const float next = stride + dt * (m > 0.0f ? 0.7f + 0.8f * m : 0.0f);
    // Keeps only the fraction, so the phase stays below one turn: 0.98 advanced by 0.03 gives
    // 0.01. Standing adds nothing, which freezes the phase where it was.
    return next - std::floor(next);
}

PersonPose PosePerson(const PersonActivity& a, float stride, float time) {
    PersonPose p;
    const float walk = std::min(a.movement, kMaxMovement);
    const float swing = StrideSwing(walk) * std::sin(stride * kTau);
    p.legL.x = swing;
    p.legR.x = -swing;
    p.armL.x = -swing * 0.8f;
    p.armR.x = swing * 0.8f;
    // Uses the cosine, so the hips are highest as the legs pass each other and lowest at full
    // swing, twice in each stride.
    p.hipsLift = 0.035f * std::min(walk, 1.0f) * std::fabs(std::cos(stride * kTau));
    // At rest a person breathes and the arms hang a little out.
    const float breath = Wave(time, 0.35f);
    p.body.x = walk > 0.05f ? 6.0f * std::min(walk, 1.0f) : 1.5f * breath;
    p.armL.z = -4.0f - 1.5f * breath;
    p.armR.z = 4.0f + 1.5f * breath;

    // From here on each block overwrites joints set before it, so the order decides which pose
    // wins: working replaces the arms of holding, and a mood can replace both.
    if (a.holding || a.pushing) {
        // Both hands forward under the load (or on the handle), held still while walking.
        const float lift = a.pushing ? -62.0f : -78.0f;
        p.armL = {lift + swing * 0.08f, 0, 10.0f};
        p.armR = {lift - swing * 0.08f, 0, -10.0f};
    }
    if (a.sitting) {
        p.legL = {-88.0f, 0, -4.0f};
        p.legR = {-88.0f, 0, 4.0f};
        // Assigned, not added, so the walking bob is dropped while seated.
        p.hipsLift = -0.42f;
        p.body.x = 0;
    }
    if (a.working) {
        // Knife or till: the hands go up and down in turn over the counter.
        p.armL = {-55.0f + 22.0f * Wave(time, 1.6f), 0, 8.0f};
        p.armR = {-55.0f - 22.0f * Wave(time, 1.6f), 0, -8.0f};
        p.body.x = 8.0f;
    }
    // Only the right arm moves, between -95 and -60 degrees; the left keeps the pose it already
    // has.
    if (a.eating) p.armR = {-95.0f + 35.0f * std::fabs(Wave(time, 0.9f)), 0, -18.0f};
    switch (a.mood) {
        case PersonActivity::Mood::Waving: p.armR = {0, 0, 150.0f + 22.0f * Wave(time, 2.2f)}; break;
        case PersonActivity::Mood::Happy:
            // Added to the lift so far, so a seated person bounces from the seat height.
            p.hipsLift += 0.1f * std::fabs(Wave(time, 1.3f));
            p.armL = {0, 0, -140.0f};
            p.armR = {0, 0, 140.0f};
            break;
        case PersonActivity::Mood::Sad:
            p.head.x = 24.0f;
            p.body.x = 10.0f;
            break;
        case PersonActivity::Mood::Angry:
            p.armL = {-20.0f, 0, -38.0f};
            p.armR = {-20.0f, 0, 38.0f};
            p.head.y = 14.0f * Wave(time, 2.0f);
            break;
        case PersonActivity::Mood::Calm: break;
    }
    return p;
}

}  // namespace Brightwell::HarborFalcon
