#pragma once

#include "engine/core/Math.h"

namespace Brightwell {

// The player as the tutorial camera needs it: where a chain of moves starts, and its
// purchases, paused while the camera shows something. The game's player answers it.
class ITutorialCameraPlayer {
public:
    static constexpr const char* kCollaboratorName = "ITutorialCameraPlayer";
    virtual ~ITutorialCameraPlayer() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual void PausePurchase() = 0;
    virtual void UnpausePurchase(float delay) = 0;
};

}  // namespace Brightwell
