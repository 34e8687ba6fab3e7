#pragma once

#include <cstdint>

namespace Brightwell::HarborFalcon {

class PierBehavior;

// The tutorial a dock starts once it is open. The tutorials' controller answers.
class IDockTutorials {
public:
    static constexpr const char* kCollaboratorName = "IDockTutorials";
    virtual ~IDockTutorials() = default;
    // Starts the dock's tutorial (by its identifier) when it exists and is not finished.
    virtual void StartTutorial(PierBehavior& pier, std::int32_t tutorialId) = 0;
};

}  // namespace Brightwell::HarborFalcon
