/*
 * Walks the authored module list twice during start-up: Init stops at the first missing or failing
 * module, while StartInit skips missing entries and carries on.
 */
#include "framework/init/ProjectInitSettings.h"

#include "engine/core/Log.h"

namespace Brightwell {

bool ProjectInitSettings::Init(Initialiser& initialiser) {
    for (size_t i = 0; i < initModules.size(); ++i) {
        InitModule* module = initModules[i].Get();
        if (!module) {
            engine::Log::ErrorF("[Initialiser]: Init module {} of {} is missing! Later modules aren't created.", i,
                                Name());
            return false;
        }
        engine::Log::Info("[Initialiser]: Creating module: " + module->moduleName);
        if (!module->CreateComponent(initialiser)) return false;
    }
    return true;
}

void ProjectInitSettings::StartInit(Initialiser& initialiser) {
    // Init's result isn't consulted here, so modules after a failed one get this call too.
    for (auto& module : initModules)
        if (module) module->StartInit(initialiser);
}

}  // namespace Brightwell
