#include "game/port/StallRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/ResourceIndicator.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterStallTypes() {
    engine::ComponentRegistry::Register<StallBehavior>("StallBehavior");
    // The badge is shared with the customers, whose registration names it too; the stalls'
    // templates must read without it.
    engine::ComponentRegistry::Register<ResourceIndicator>("ResourceIndicator");
    engine::DataAssetRegistry::Register<StallUpgrade>("StallUpgrade");
}

}  // namespace Brightwell::HarborFalcon
