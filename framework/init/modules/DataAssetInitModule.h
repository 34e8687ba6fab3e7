#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Calls Init on authored data assets that implement IInitialized, in order; others are
// reported by name and skipped.
class DataAssetInitModule final : public InitModule {
public:
    DataAssetInitModule() { moduleName = "Scriptable Object Initialization"; }

    std::vector<engine::AssetRef<engine::DataAsset>> initObjects;

    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("initObjects", initObjects);
    }
};

}  // namespace Brightwell
