/*
 * Adds the scene switcher and passes it the start scene, or an empty name when loading at start is
 * off.
 */
#include "framework/init/modules/SceneLoaderInitModule.h"

#include "framework/init/Initialiser.h"
#include "framework/init/SceneLoader.h"

namespace Brightwell {

bool SceneLoaderInitModule::CreateComponent(Initialiser& initialiser) {
    SceneLoader* loader = initialiser.GetGameObject()->AddComponent<SceneLoader>();
    loader->InitModule(initialiser, loadSceneOnStart ? firstScene : std::string());
    return true;
}

}  // namespace Brightwell
