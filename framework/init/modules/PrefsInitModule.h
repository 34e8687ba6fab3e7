#pragma once

#include "engine/reflect/AssetRef.h"
#include "framework/init/InitModule.h"
#include "framework/prefs/PrefsSettings.h"

namespace Brightwell {

// Loads the stored-preference settings; put it before anything that reads them (audio).
class PrefsInitModule final : public InitModule {
public:
    PrefsInitModule() { moduleName = "Prefs Settings"; }

    engine::AssetRef<PrefsSettings> prefsSettings;

    // A missing settings asset ends module creation here.
    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("prefsSettings", prefsSettings);
    }
};

}  // namespace Brightwell
