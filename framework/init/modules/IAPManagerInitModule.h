#pragma once

#include "engine/reflect/AssetRef.h"
#include "framework/iap/IAPSettings.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Creates the purchase stub and its (never shown) message canvas below the initialiser's
// object.
class IAPManagerInitModule final : public InitModule {
public:
    IAPManagerInitModule() { moduleName = "IAP Manager"; }

    engine::AssetRef<IAPSettings> settings;
    engine::TemplateRef canvas;

    // An unbuildable canvas ends module creation here; without one only the stub is made.
    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("settings", settings);
        v("canvas", canvas);
    }
};

}  // namespace Brightwell
