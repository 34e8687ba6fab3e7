#pragma once

namespace Kp::Extend {

// Common base of every service's platform base (CoreBase, ToolBase, ...), so the
// implementation registry can build them by name and the manager can check the type.
class PlatformBase {
public:
    virtual ~PlatformBase() = default;
    virtual void init() {}
};

}  // namespace Kp::Extend
