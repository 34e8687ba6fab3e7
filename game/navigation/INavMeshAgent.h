#pragma once

namespace Brightwell::HarborFalcon {

// Everything that drives a navigation agent: told once the level's navigation mesh exists.
class INavMeshAgent {
public:
    virtual ~INavMeshAgent() = default;
    virtual void OnNavMeshUpdated() = 0;
};

}  // namespace Brightwell::HarborFalcon
