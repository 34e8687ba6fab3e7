#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Instantiates authored templates below the initialiser's object, in order; empty entries are
// logged and skipped.
class PrefabInitModule final : public InitModule {
public:
    PrefabInitModule() { moduleName = "Custom Prefab Initialization"; }

    std::vector<engine::TemplateRef> prefabs;

    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("prefabs", prefabs);
    }
};

}  // namespace Brightwell
