#pragma once

namespace Brightwell::HarborFalcon {

// The hoverboard offers wait while a level is due. Answered by the hoverboard spawner.
class IHoverboardPause {
public:
    static constexpr const char* kCollaboratorName = "IHoverboardPause";
    virtual ~IHoverboardPause() = default;
    virtual void SetHoverboardPaused(bool paused) = 0;
};

}  // namespace Brightwell::HarborFalcon
