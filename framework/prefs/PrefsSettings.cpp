#include "framework/prefs/PrefsSettings.h"

namespace Brightwell {

namespace {
// The asset is kept alive by the init module that holds it, for the whole process.
PrefsSettings* g_prefsSettings = nullptr;
}  // namespace

void PrefsSettings::Init() {
    g_prefsSettings = this;
    Load();
}

PrefsSettings* PrefsSettings::Instance() { return g_prefsSettings; }
void PrefsSettings::ResetState() { g_prefsSettings = nullptr; }

}  // namespace Brightwell
