#pragma once

// The component and asset types a level of the port is made of, for tests that build docks over
// the authored data: the engine's, the economy's, the upgrades', the progression's and the port's.
#include "engine/EngineModules.h"
#include "game/characters/PeopleRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/port/PortRegistration.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"

namespace test_support {

inline void RegisterPortLevelTypes() {
    engine::RegisterEngineComponents();
    Brightwell::HarborFalcon::RegisterEconomyComponents();
    Brightwell::HarborFalcon::RegisterModelTypes();
    Brightwell::HarborFalcon::RegisterUpgradeTypes();
    Brightwell::HarborFalcon::RegisterProgressionTypes();
    Brightwell::HarborFalcon::RegisterPortComponents();
}

}  // namespace test_support
