#pragma once

namespace Kp::Extend {

// The bridge keeps process-wide singletons (managers, the host bridge, the sound state) that
// a test run must be able to start over from: each registers its reset here on first use.
class BridgeResets {
public:
    using Reset = void (*)();
    static void Add(Reset reset);
    static void ResetAll();
};

}  // namespace Kp::Extend
