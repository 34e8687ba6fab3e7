#pragma once

#include <string_view>

namespace Brightwell::HarborFalcon {

// One remote A/B test: told once when the remote variables have arrived.
class INTestingObject {
public:
    virtual ~INTestingObject() = default;
    virtual void OnNTestingVariablesLoaded() = 0;
    // For the log.
    virtual std::string_view Name() const = 0;
};

}  // namespace Brightwell::HarborFalcon
