/*
 * Forwards the two advert start-up calls through a pair of file-local function pointers that Set
 * fills. Each call checks only its own pointer and logs a warning when it is null, while IsSet
 * needs both.
 */
#include "framework/init/AdsStartup.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Brightwell {

namespace {
AdsStartup::InitFunction g_init = nullptr;
AdsStartup::LoadFunction g_load = nullptr;
}  // namespace

void AdsStartup::Set(InitFunction init, LoadFunction tryToLoadFirstAds) {
    // Both pointers are replaced together, so passing two nulls unplugs the facade, as the reset
    // below does.
    g_init = init;
    g_load = tryToLoadFirstAds;
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register(
    "AdsStartup", [] { AdsStartup::Set(nullptr, nullptr); }, engine::ProcessState::Services);
}  // namespace

bool AdsStartup::IsSet() { return g_init && g_load; }

void AdsStartup::Init(AdsManagerInitModule* module, bool loadAdOnStart) {
    if (!g_init) {
        engine::Log::Warning("[Initialiser]: The advert facade isn't registered; the Ads Manager module does nothing.");
        return;
    }
    g_init(module, loadAdOnStart);
}

void AdsStartup::TryToLoadFirstAds() {
    if (!g_load) {
        engine::Log::Warning("[Initialiser]: The advert facade isn't registered; no first adverts are loaded.");
        return;
    }
    g_load();
}

}  // namespace Brightwell
