#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

// The camera that flies to a point of interest and back. This version has no camera of its
// own yet: no camera moves, `onStart` runs at once and the other three callbacks run in the
// next frame, in order, as a focus without a camera move does. Requests are kept so the
// callers' choices (where, how long) can be checked.
class TutorialCamera {
public:
    using Callback = std::function<void()>;

    struct FocusRequest {
        engine::Vector3 position;
        float freezeTime = 0;
        bool debug = false;
    };

    // From the camera rig's start-up; nothing to set up yet.
    static void Initialise();

    // Any callback may be empty. Without a tween runner the later callbacks run at once too.
    static void Focus(engine::Vector3 position, float freezeTime, Callback onStart, Callback onFocused,
                      Callback onFreezeTimeEnded, Callback onFinished, bool debug);

    // The running move's pause; nothing moves yet.
    static void Pause();
    static void Resume();
    static bool IsPaused();

    // Every focus asked for since the last reset, oldest first.
    static const std::vector<FocusRequest>& Requests();

    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
