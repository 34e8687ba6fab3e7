#pragma once

namespace Brightwell::HarborFalcon {

// Whether a running tutorial offers the purchase zones of the steps authored as its own
// (`isControlledByTutorial`): while it does, the progression leaves those zones to it; once it is
// finished or skipped the progression offers them as any other. Without an answer they stay the
// tutorial's.
class ITutorialZoneControl {
public:
    static constexpr const char* kCollaboratorName = "ITutorialZoneControl";
    virtual ~ITutorialZoneControl() = default;
    virtual bool TutorialOffersItsZones() const = 0;
};

}  // namespace Brightwell::HarborFalcon
