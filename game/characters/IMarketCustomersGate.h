#pragma once

namespace Brightwell::HarborFalcon {

// Whether the first market customers may come: the market dock's tutorial holds them back
// until it has left its first step. Answered by the tutorials.
class IMarketCustomersGate {
public:
    static constexpr const char* kCollaboratorName = "IMarketCustomersGate";
    virtual ~IMarketCustomersGate() = default;
    virtual bool IsGateOpen() const = 0;
};

}  // namespace Brightwell::HarborFalcon
