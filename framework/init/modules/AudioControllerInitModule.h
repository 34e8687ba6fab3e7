#pragma once

#include "engine/reflect/AssetRef.h"
#include "framework/audio/AudioSettings.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Creates the sound service on the initialiser's object; after the prefs module, since the
// service reads its volumes and vibration switch from the stored settings.
class AudioControllerInitModule final : public InitModule {
public:
    AudioControllerInitModule() { moduleName = "Audio Controller"; }

    engine::AssetRef<AudioSettings> audioSettings;
    bool playRandomMusic = true;

    // A missing settings asset ends module creation here.
    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("audioSettings", audioSettings);
        v("playRandomMusic", playRandomMusic);
    }
};

}  // namespace Brightwell
