/*
 * Attaches the daily reward service to the initialiser's object and hands it the authored
 * settings; the settings are checked first, so a failed module leaves no half-set-up component
 * behind.
 */
#include "framework/init/modules/DailyRewardInitModule.h"

#include "engine/core/Log.h"
#include "framework/dailyreward/DailyReward.h"
#include "framework/init/Initialiser.h"

namespace Brightwell {

bool DailyRewardInitModule::CreateComponent(Initialiser& initialiser) {
    if (!settings) {
        engine::Log::ErrorF("[Initialiser]: {}: the daily reward settings asset is missing!", moduleName);
        return false;
    }
    initialiser.GetGameObject()->AddComponent<DailyReward>()->Init(settings.Get());
    return true;
}

}  // namespace Brightwell
