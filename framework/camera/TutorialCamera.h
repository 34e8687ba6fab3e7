#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace Brightwell {

class VirtualCameraCase;

// Shows the player a place in the port: switches to the rig's Tutorial camera, glides its
// target from the player to the point, holds it there and returns to the main camera. While
// it runs the joystick is off, purchases are paused and the seagull offer waits. Requests made
// meanwhile queue up and are shown one after the other without going back to the player in
// between. Each request has four optional callbacks (start, arrival, end of the hold, finish)
// that the tutorials and the part choice chain their next steps on.
//
// Without the rig's Tutorial camera (or without a tween runner) nothing moves: `onStart` runs
// at once and the other three in the next frame, as a request with `debug` off does.
// All timing is game time on the tween runner.
class TutorialCamera {
public:
    using Callback = std::function<void()>;
    // Names one request, so that its hold is let go by the one who asked for it and only once.
    using FocusHandle = std::uint64_t;

    // One request, as asked for (kept for the callers' checks).
    struct FocusRequest {
        engine::Vector3 position;
        float freezeTime = 0;
        bool debug = false;
    };

    // What the camera needs of the game goes through two interfaces the game answers: the
    // player (ITutorialCameraPlayer: where a chain of moves starts, its purchases paused while
    // the camera shows something) and the seagull offer (ISeagullOffer). With no player the
    // camera plays as with none: moves start at the world origin and no purchase is paused.

    static constexpr const char* kTargetName = "[TUTORIAL CAMERA TARGET]";
    static constexpr float CAMERA_MOVEMENT_SPEED = 40.0f;  // world units per second
    static constexpr float MIN_MOVE_TIME = 0.4f;
    // From the return to the main camera to the finish callbacks.
    static constexpr float RETURN_TIME = 1.0f;
    // Purchases come back this long after the last finish, not at once.
    static constexpr float PURCHASE_RESUME_DELAY = 1.5f;

    // From the camera rig's start-up, after it has registered its virtual cameras: takes the
    // rig's Tutorial camera and creates the target object it follows, at the world origin.
    static void Initialise();

    // The rig's Tutorial camera entry (null without a rig or without a Tutorial camera).
    static VirtualCameraCase* TutorialCameraCase();
    static engine::VirtualCamera* TutorialVirtualCamera();
    // The object the tutorial camera follows and looks at; null before Initialise.
    static engine::GameObject* TutorialCameraTarget();

    // Asks to show `position`, held for `freezeTime` seconds after arriving (below 0: until
    // Unfreeze). `onFreezeTimeEnded` runs only for the last request of a chain; `onFinished`
    // runs a second after the main camera is back, the chain's last request first, then the
    // earlier ones from the oldest on. With `debug` off the camera does not move.
    // The handle names the request for Unfreeze (0 for one that does not move the camera).
    static FocusHandle Focus(engine::Vector3 position, float freezeTime, Callback onStart = nullptr,
                             Callback onFocused = nullptr, Callback onFreezeTimeEnded = nullptr,
                             Callback onFinished = nullptr, bool debug = true);
    // Ends the hold of the last request with a negative freeze time (at its arrival when it is
    // still moving). Nothing when there is none, or it was released already.
    static void Unfreeze();
    // Ends the hold of that request: at once when it is holding, on arrival when it is still on
    // its way or waiting behind others. Its second release does nothing, so a hold that another
    // request still keeps (input off, purchases paused) is never let go by someone else's call.
    static void Unfreeze(FocusHandle handle);
    // Moves the target without starting anything.
    static void SetTargetPosition(engine::Vector3 position);

    // Stops the target's movement where it is (a running hold keeps counting); Resume goes on
    // with the same move. A request that starts while paused waits too.
    static void Pause();
    static void Resume();
    static bool IsPaused();
    // A request is being shown: from its start until the chain's last finish.
    static bool IsActive();

    // How long the move over `distance` takes: distance / speed, at least MIN_MOVE_TIME.
    static float MoveTime(float distance);

    // Every focus asked for since the last reset, oldest first.
    static const std::vector<FocusRequest>& Requests();

    // Tests: forgets the camera, the target, the seagull offer and every request (not the player);
    // scheduled steps of the old state never run.
    static void ResetState();
};

}  // namespace Brightwell
