#include "game/port/ConverterRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "game/port/ConverterBehavior.h"
#include "game/port/ConverterUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterConverterTypes() {
    engine::ComponentRegistry::Register<ConverterBehavior>("ConverterBehavior");
    engine::DataAssetRegistry::Register<ConverterUpgrade>("ConverterUpgrade");
}

}  // namespace Brightwell::HarborFalcon
