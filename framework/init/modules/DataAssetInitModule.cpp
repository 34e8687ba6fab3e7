/*
 * Walks the authored list in order and initialises each asset through the IInitialized interface,
 * which a runtime cast looks for on the asset.
 */
#include "framework/init/modules/DataAssetInitModule.h"

#include "engine/core/Log.h"
#include "framework/init/IInitialized.h"

namespace Brightwell {

bool DataAssetInitModule::CreateComponent(Initialiser&) {
    for (const auto& entry : initObjects) {
        engine::DataAsset* asset = entry.Get();
        if (!asset) {
            engine::Log::Error("[Initialiser]: Scriptable object can't be null!");
            continue;
        }
        auto* initialized = dynamic_cast<IInitialized*>(asset);
        if (!initialized) {
            engine::Log::Error("[Initialiser]: Object " + asset->Name() + " should implement IInitialized interface!");
            continue;
        }
        initialized->Init();
    }
    // True even when entries were skipped: a bad entry costs only itself.
    return true;
}

}  // namespace Brightwell
