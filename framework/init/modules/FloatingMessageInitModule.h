#pragma once

#include "engine/reflect/AssetRef.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Builds the floating-message canvas below the initialiser's object and makes its
// FloatingMessage the one ShowMessage uses.
class FloatingMessageInitModule final : public InitModule {
public:
    FloatingMessageInitModule() { moduleName = "Floating Message"; }

    engine::TemplateRef canvas;

    // A missing or unbuildable canvas ends module creation here.
    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("canvas", canvas);
    }
};

}  // namespace Brightwell
