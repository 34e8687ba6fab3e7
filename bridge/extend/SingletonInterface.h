#pragma once

namespace Kp::Extend {

// Implemented by every service manager for its own type: `init` creates the manager's
// Android implementation when it has none yet.
template <class T>
class SingletonInterface {
public:
    virtual ~SingletonInterface() = default;
    virtual void init() = 0;
};

}  // namespace Kp::Extend
