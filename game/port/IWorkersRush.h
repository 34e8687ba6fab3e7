#pragma once

namespace Brightwell::HarborFalcon {

class PierBehavior;
class ResourceData;

// A dock's worker rush (the crew that empties a ship at once), on the dock's `workersRush`
// object. Answered by the rush offers in the world.
class IWorkersRush {
public:
    static constexpr const char* kCollaboratorName = "IWorkersRush";
    virtual ~IWorkersRush() = default;
    // Once the open dock's navigation mesh is rebuilt, before its crew starts.
    virtual void Init(PierBehavior& pier) = 0;
    virtual bool IsActive(const PierBehavior& pier) const = 0;
    // The rush's dock workers (simple, trolley and forklift) take the dock's new fish.
    virtual void OnResourceUpdate(PierBehavior& pier, const ResourceData* newResource) = 0;
};

}  // namespace Brightwell::HarborFalcon
