#pragma once

#include "framework/loading/IRemoteConfigStatus.h"

namespace Brightwell::HarborFalcon {

// Tells the loading screen whether the publisher kit's remote configuration has arrived.
class RemoteConfigStatus final : public IRemoteConfigStatus {
public:
    bool IsRemoteConfigReady() const override;

    // Registers the one instance (it lives for the whole process).
    static void Install();
};

}  // namespace Brightwell::HarborFalcon
