#pragma once

#include <functional>

namespace Brightwell::HarborFalcon {

struct ExperienceLevelData;

// The new-level panel: shows the level reached, pays its reward and calls `onClosed` when
// the player closes it. Answered by the panel.
class INewLevelPanel {
public:
    static constexpr const char* kCollaboratorName = "INewLevelPanel";
    virtual ~INewLevelPanel() = default;
    virtual void Show(const ExperienceLevelData& data, std::function<void()> onClosed) = 0;
};

}  // namespace Brightwell::HarborFalcon
