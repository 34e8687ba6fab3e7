#pragma once

namespace Brightwell {

// Data assets that need one call at start-up; the data-asset init module calls it.
class IInitialized {
public:
    virtual ~IInitialized() = default;
    virtual void Init() = 0;
};

}  // namespace Brightwell
