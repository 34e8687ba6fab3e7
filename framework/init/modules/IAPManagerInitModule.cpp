/*
 * Sets up the purchase service first and its optional canvas second, so the service exists even
 * when the canvas can't be built and the module returns false.
 */
#include "framework/init/modules/IAPManagerInitModule.h"

#include <memory>

#include "framework/iap/IAPManager.h"
#include "framework/init/Initialiser.h"
#include "framework/init/modules/ModuleCanvas.h"

namespace Brightwell {

bool IAPManagerInitModule::CreateComponent(Initialiser& initialiser) {
    IAPManager::Init(std::make_unique<IAPManager>(), settings.Get());
    if (!canvas) return true;
    return InstantiateModuleCanvas(canvas, initialiser.GetGameObject()) != nullptr;
}

}  // namespace Brightwell
