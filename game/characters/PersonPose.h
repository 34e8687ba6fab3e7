#pragma once

#include <cstdint>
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

// Reads one person's activity every frame: the animator's names are looked up again only when
// its lists changed (or it is another animator), so a frame reads places, not names.
class PersonActivityReader {
public:
    PersonActivity Read(const engine::Animator& animator);

private:
    void Look(const engine::Animator& animator);

    const engine::Animator* animator_ = nullptr;
    uint64_t stamp_ = 0;
    int movement_ = -1, holding_ = -1, cutting_ = -1, carrying_ = -1, working_ = -1, sit_ = -1, eat_ = -1;
    // What the base state's name says, for the state it was read for.
    int state_ = -1;
    bool stateWorks_ = false;
    PersonActivity::Mood mood_ = PersonActivity::Mood::Calm;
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
