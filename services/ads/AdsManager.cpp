#include "services/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/init/AdsStartup.h"
#include "framework/init/modules/AdsManagerInitModule.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

namespace {

struct AdsState {
    bool initialised = false;
    bool loadAdOnStart = true;
    AdsData* settings = nullptr;  // kept alive by the module asset, which lives for the process
};
AdsState g;

engine::Routine LoadFirstAds() {
    // The kit answers asynchronously; the stand-in has them ready a frame later.
    co_await engine::Wait::NextFrame();
    engine::Log::Info("[AdsManager]: First ads have loaded!");
}

}  // namespace

void AdsManager::Init(AdsManagerInitModule* module, bool loadAdOnStart) {
    if (g.initialised) {
        engine::Log::Warning("[AdsManager]: Module already exists!");
        return;
    }
    g.initialised = true;
    g.loadAdOnStart = loadAdOnStart;
    g.settings = module ? module->settings.Get() : nullptr;
}

void AdsManager::TryToLoadFirstAds() { Tween::InvokeCoroutine(LoadFirstAds()); }

void AdsManager::RegisterStartup() { AdsStartup::Set(&AdsManager::Init, &AdsManager::TryToLoadFirstAds); }

AdsData* AdsManager::Settings() { return g.settings; }
bool AdsManager::IsInitialised() { return g.initialised; }
void AdsManager::ResetState() { g = AdsState{}; }

}  // namespace Brightwell
