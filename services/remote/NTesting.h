#pragma once

#include <cstddef>
#include <memory>

#include "services/remote/INTestingObject.h"

namespace Brightwell::HarborFalcon {

// The registry of remote A/B tests. Tests registered before the remote configuration is ready
// wait in a list and are told, in registration order, once it is; tests registered after that
// are told at once.
class NTesting {
public:
    // Hands the variables to the waiting tests now when the remote configuration is ready,
    // otherwise as soon as the kit reports it ready.
    static void Initialise();
    // Tells the test at once when the remote configuration is ready, else adds it to the list.
    static void InvokeOrSubscribe(std::shared_ptr<INTestingObject> testingObject);

    static bool IsRemoteConfigReady();
    static std::size_t WaitingCount();

    // Empties the list and leaves the kit's event; for tests (before the kit is replaced).
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
