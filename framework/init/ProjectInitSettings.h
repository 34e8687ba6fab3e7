#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

class Initialiser;

// The project's list of start-up modules, in creation order (authored).
class ProjectInitSettings final : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<InitModule>> initModules;

    const std::vector<engine::AssetRef<InitModule>>& InitModules() const { return initModules; }

    // CreateComponent on every module in order. A missing entry, or a module that fails,
    // ends the step there: the modules before it stay created. False then.
    bool Init(Initialiser& initialiser);
    // StartInit on every module in order.
    void StartInit(Initialiser& initialiser);

    template <class V>
    void Fields(V& v) {
        v("initModules", initModules);
    }
};

}  // namespace Brightwell
