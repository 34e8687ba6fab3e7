#pragma once

#include <cstdint>

namespace Brightwell::HarborFalcon {

// Whether a tutorial is finished, as the port asks it before it shows the journey to the next
// world and the food place before it shows its chef bar; the tutorials' registry answers.
class ITutorialProgress {
public:
    static constexpr const char* kCollaboratorName = "ITutorialProgress";
    virtual ~ITutorialProgress() = default;
    virtual bool IsTutorialFinished(std::int32_t tutorialId) = 0;
};

}  // namespace Brightwell::HarborFalcon
