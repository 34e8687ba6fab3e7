#pragma once

namespace Brightwell::HarborFalcon {

// The developer console's interface flag: off, the level-up shows no panel and moves no
// camera. Answered by the console; without it the interface counts as shown.
class IConsoleInterfaceFlag {
public:
    static constexpr const char* kCollaboratorName = "IConsoleInterfaceFlag";
    virtual ~IConsoleInterfaceFlag() = default;
    virtual bool IsUIActive() const = 0;
};

}  // namespace Brightwell::HarborFalcon
