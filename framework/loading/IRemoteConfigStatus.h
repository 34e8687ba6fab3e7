#pragma once

namespace Brightwell {

// Whether the remote configuration has arrived; answered by whoever talks to the
// configuration service. The loading screen waits for it, for a bounded time.
class IRemoteConfigStatus {
public:
    static constexpr const char* kCollaboratorName = "IRemoteConfigStatus";
    virtual ~IRemoteConfigStatus() = default;
    virtual bool IsRemoteConfigReady() const = 0;
};

}  // namespace Brightwell
