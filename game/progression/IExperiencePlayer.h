#pragma once

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

// The player as the level-up needs it: its purchases stop while a level is due and resume
// after it, and the stars and the floating text start where it stands. The player answers it
// once it is set up.
class IExperiencePlayer {
public:
    static constexpr const char* kCollaboratorName = "IExperiencePlayer";
    virtual ~IExperiencePlayer() = default;
    virtual void PausePurchase() = 0;
    virtual void UnpausePurchase(float delay) = 0;
    virtual engine::Vector3 Position() const = 0;
};

}  // namespace Brightwell::HarborFalcon
