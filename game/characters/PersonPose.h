#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace Brightwell::HarborFalcon {

// What a person is doing, as its animator tells it (or fixed by the figure: a driver always
// sits, a trolley pusher always holds the handle).
struct PersonActivity {
    float movement = 0;  // the animator's "Movement Multiplier": speed over the usual speed
    bool holding = false;
    bool pushing = false;
    bool working = false;
    bool sitting = false;
    bool eating = false;
    enum class Mood { Calm, Waving, Happy, Sad, Angry } mood = Mood::Calm;

    // Read from an animator's parameters and base state; names it does not have read as off.
    static PersonActivity From(const engine::Animator& animator);
};

// The joints' turns in degrees (x forward/back, z out to the side) and the hips' lift.
struct PersonPose {
    float hipsLift = 0;  // metres, negative when sitting
    engine::Vector3 body, head, armL, armR, legL, legR;
};

// Walking swings the legs and the arms against them, wider and quicker the faster the person
// goes (`stride` is the walk's phase in turns, advanced by AdvanceStride); carrying raises the
// arms to the stack; the waiting moods and the work at a station have poses of their own.
// `time` (seconds) drives the motions that do not walk.
PersonPose PosePerson(const PersonActivity& activity, float stride, float time);

// The walk's phase after `dt` seconds: steps come quicker as the movement grows.
float AdvanceStride(float stride, float movement, float dt);

// The widest leg swing in degrees at a movement (0 standing, growing to a run).
float StrideSwing(float movement);

}  // namespace Brightwell::HarborFalcon
