/*
 * Asks the kit afresh on each query, and registers a function-local static so that the pointer
 * stays valid after Install returns.
 */
#include "services/remote/RemoteConfigStatus.h"

#include "framework/core/Collaborator.h"
#include "kits/oriel/OrielKit.h"

namespace Brightwell::HarborFalcon {

bool RemoteConfigStatus::IsRemoteConfigReady() const {
    return kits::oriel::OrielKit::RemoteConfig().IsRemoteConfigInitialized();
}

void RemoteConfigStatus::Install() {
    static RemoteConfigStatus status;
    Collaborator<IRemoteConfigStatus>::Register(&status);
}

}  // namespace Brightwell::HarborFalcon
