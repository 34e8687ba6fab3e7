#pragma once

namespace Brightwell::HarborFalcon::Fishing {

class FishingController;

// The first-trip tutorial of a fishing spot, on the spot's own object. The tutorials answer.
class IFishingTutorial {
public:
    virtual ~IFishingTutorial() = default;
    // Binds the tutorial's save record (once) and links it to the spot.
    virtual void InitialiseFor(FishingController& controller) = 0;
    virtual void StartTutorial() = 0;
    virtual bool IsTutorialActive() const = 0;
    virtual bool IsTutorialFinished() const = 0;
    // The tutorial's marked fish got its arrow.
    virtual void CloseTutorial() = 0;
};

}  // namespace Brightwell::HarborFalcon::Fishing
