/*
 * Reads both delays through DVR when told that the variables have arrived, and passes them on
 * independently.
 */
#include "services/remote/InterstitialNTesting.h"

#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/remote/DVR.h"

namespace Brightwell::HarborFalcon {

void InterstitialNTesting::OnNTestingVariablesLoaded() {
    isLoaded = true;
    engine::Log::Info("[NTesting]: InterstitialNTesting variables loaded");
    const std::int32_t first = DVR::FIRST_IS();
    const std::int32_t interval = DVR::IS_TIMER();
    // Without a remote value the default of 120 arrives here and is still applied.
    if (first != 0) AdsManager::OverrideInterstitialFirstDelayTime(first);
    if (interval != 0) AdsManager::OverrideInterstitialDelayTime(interval);
}

}  // namespace Brightwell::HarborFalcon
