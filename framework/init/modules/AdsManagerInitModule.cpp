/*
 * Hands this module to the advert start-up hook and reports success even when no facade is
 * registered.
 */
#include "framework/init/modules/AdsManagerInitModule.h"

#include "framework/init/AdsStartup.h"

namespace Brightwell {

bool AdsManagerInitModule::CreateComponent(Initialiser&) {
    AdsStartup::Init(this, loadAdOnStart);
    return true;
}

}  // namespace Brightwell
