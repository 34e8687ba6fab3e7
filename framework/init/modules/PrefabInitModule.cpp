/*
 * Spawns the authored templates one after another as children of the initialiser's object.
 */
#include "framework/init/modules/PrefabInitModule.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/init/Initialiser.h"

namespace Brightwell {

bool PrefabInitModule::CreateComponent(Initialiser& initialiser) {
    for (const engine::TemplateRef& prefab : prefabs) {
        if (!prefab) {
            engine::Log::Error("[Initialiser]: Custom prefab can't be null!");
            continue;
        }
        // The result isn't looked at, so an entry that yields no object doesn't keep later ones
        // from being tried.
        engine::Instantiate(prefab, initialiser.GetGameObject()->GetTransform());
    }
    return true;
}

}  // namespace Brightwell
