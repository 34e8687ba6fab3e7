#pragma once

// The first dock's boat as a walk needs it: whether it lies moored with fish aboard, and the way
// from the quay onto its deck into the hold's pick-up zone.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/ShipBehavior.h"

namespace test_support {

inline Brightwell::HarborFalcon::ShipBehavior* FirstDockShip() {
    using namespace Brightwell::HarborFalcon;
    HarborBehavior* harbor = LevelController::Harbor();
    auto* dock = harbor ? dynamic_cast<ContainersPierBehavior*>(harbor->GetPier(0)) : nullptr;
    engine::GameObject* g = dock ? dock->Ship() : nullptr;
    return g ? g->GetComponent<ShipBehavior>() : nullptr;
}

inline bool FirstDockShipHasFish() {
    Brightwell::HarborFalcon::ShipBehavior* ship = FirstDockShip();
    return ship && ship->IsAvailable() && ship->Hold() && ship->Hold()->Count() > 0;
}

// Off the quay's edge, along the deck, into the zone (which reaches over the deck's edge).
inline std::vector<engine::Vector3> FirstDockWayToTheHold() {
    Brightwell::HarborFalcon::ShipBehavior* ship = FirstDockShip();
    const auto* zone = ship && ship->PileComplex() ? ship->PileComplex()->Extractor() : nullptr;
    const engine::Vector3 at = zone ? zone->GetTransform()->Position() : engine::Vector3{};
    return {{0, 0, -1.5f}, {0, 0, 3}, {std::min(at.x, 2.0f), 0, at.z}};
}

}  // namespace test_support
