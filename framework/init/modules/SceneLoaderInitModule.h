#pragma once

#include <string>

#include "framework/init/InitModule.h"

namespace Brightwell {

// Adds the scene switcher to the initialiser's object; it loads firstScene only when
// loadSceneOnStart is set (the loading screen loads the game scene otherwise).
class SceneLoaderInitModule final : public InitModule {
public:
    SceneLoaderInitModule() { moduleName = "Scene Loader"; }

    bool loadSceneOnStart = false;
    std::string firstScene;

    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("loadSceneOnStart", loadSceneOnStart);
        v("firstScene", firstScene);
    }
};

}  // namespace Brightwell
