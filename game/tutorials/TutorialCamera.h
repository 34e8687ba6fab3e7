#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace Brightwell {
class VirtualCameraCase;
}

namespace Brightwell::HarborFalcon {

// The camera that flies to a point of interest and back. Initialise takes the rig's Tutorial
// camera and makes the target it will follow, but focus requests do not move it yet: `onStart`
// runs at once and the other three callbacks run in the next frame, in order, as a focus
// without a camera move does. Requests are kept so the callers' choices (where, how long) can
// be checked.
class TutorialCamera {
public:
    using Callback = std::function<void()>;

    struct FocusRequest {
        engine::Vector3 position;
        float freezeTime = 0;
        bool debug = false;
    };

    static constexpr const char* kTargetName = "[TUTORIAL CAMERA TARGET]";

    // From the camera rig's start-up, after it has registered its virtual cameras: takes the
    // rig's Tutorial camera and creates the target object it will follow, at the world origin.
    static void Initialise();

    // The rig's Tutorial camera entry (null without a rig or without a Tutorial camera).
    static VirtualCameraCase* TutorialCameraCase();
    static engine::VirtualCamera* TutorialVirtualCamera();
    // The object the tutorial camera follows and looks at; null before Initialise.
    static engine::GameObject* TutorialCameraTarget();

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
