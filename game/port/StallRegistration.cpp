#include "game/port/StallRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallIndicator.h"
#include "game/port/StallUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterStallTypes() {
    engine::ComponentRegistry::Register<StallBehavior>("StallBehavior");
    engine::ComponentRegistry::Register<StallIndicator>("StallIndicator");
    engine::DataAssetRegistry::Register<StallUpgrade>("StallUpgrade");
}

}  // namespace Brightwell::HarborFalcon
