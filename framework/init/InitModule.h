#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"

namespace Brightwell {

class Initialiser;

// One start-up module: a data asset that creates one framework service. The project's init
// settings list them; their order is the creation order.
class InitModule : public engine::DataAsset {
public:
    InitModule() : moduleName("Default Module") {}

    std::string moduleName;

    // Creates the module's service. False is a failure that ends module creation at this
    // module (the modules after it are not created), as a missing required asset does.
    virtual bool CreateComponent(Initialiser& initialiser) = 0;
    // The second start-up phase; no module kind needs it.
    virtual void StartInit(Initialiser&) {}

    template <class V>
    void Fields(V& v) {
        v("moduleName", moduleName);
    }
};

}  // namespace Brightwell
