#pragma once

namespace Brightwell {

// The game screen's seagull offer, held back while the camera shows something or a level is
// due. Answered by the game screen.
class ISeagullOffer {
public:
    static constexpr const char* kCollaboratorName = "ISeagullOffer";
    virtual ~ISeagullOffer() = default;
    virtual void SetSeagullPaused(bool paused) = 0;
};

}  // namespace Brightwell
