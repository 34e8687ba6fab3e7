/*
 * Initialises the settings asset directly; no component is added, so the initialiser parameter
 * stays unnamed.
 */
#include "framework/init/modules/PrefsInitModule.h"

#include "engine/core/Log.h"

namespace Brightwell {

bool PrefsInitModule::CreateComponent(Initialiser&) {
    if (!prefsSettings) {
        engine::Log::ErrorF("[Initialiser]: {}: the prefs settings asset is missing!", moduleName);
        return false;
    }
    prefsSettings->Init();
    return true;
}

}  // namespace Brightwell
