/*
 * Turns the running game into lines of text, and that text into one number, so that two runs can
 * be compared by reading or by checksum. DescribeGameState writes the totals of the static
 * controllers, then the player, then what one pass over the world's objects finds;
 * GameStateChecksum hashes exactly that string. The wording, the order of the lines and the
 * rounding are therefore part of the checksum, and changing one of them changes the number for the
 * same state.
 */
#include "game/session/GameStateDigest.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/economy/StorageBehavior.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/ShipBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {
namespace {

// Whole centimetres, with halves rounded away from zero: (1.234, 0, -2.5) gives "(123,0,-250)".
// Integers also keep a tiny negative such as -0.001 from printing as -0.
std::string At(engine::Vector3 p) {
    auto cm = [](float v) { return std::lround(v * 100.0f); };
    return fmt::format("({},{},{})", cm(p.x), cm(p.y), cm(p.z));
}

// -1 stands for no storage at all, which keeps it apart from an empty one, which reads 0.
template <typename Storage>
int CountOf(const Storage* storage) {
    return storage ? storage->Count() : -1;
}

}  // namespace

std::string DescribeGameState(const engine::World& world) {
    std::string s =
        fmt::format("money {} gems {} xp {} level {} world {}\n", CurrenciesController::Get(Currency::Type::Money),
                    CurrenciesController::Get(Currency::Type::Gems), ExperienceController::ExperiencePoints(),
                    ExperienceController::CurrentLevel(),
                    LevelController::IsLevelLoaded() ? LevelController::LevelNumber() : 0);
    if (PlayerBehavior::Instance())
        s += fmt::format("player {} carries {}\n", At(PlayerBehavior::Position()), CountOf(PlayerBehavior::Storage()));
    // In the world's own order, which only what happened before decides.
    world.FindAll([&](engine::GameObject* g) {
        // An object may carry several zones, so each initialised one gets a line; for the other
        // kinds one component per object is read.
        for (auto* zone : g->GetComponents<UpgradePurchaseZoneBehavior>())
            if (zone->IsInitialised())
                s += fmt::format("zone {} next {} spent {}\n", static_cast<int>(zone->Type()), zone->NextLevel(),
                                 zone->AmountSpent());
        if (auto* ship = g->GetComponent<ShipBehavior>())
            s += fmt::format("ship {} hold {}\n", At(ship->GetTransform()->Position()), CountOf(ship->Hold()));
        if (auto* worker = g->GetComponent<WorkerBehavior>())
            s += fmt::format("worker {} carries {}\n", At(worker->GetTransform()->Position()),
                             CountOf(worker->Storage()));
        if (auto* container = g->GetComponent<ContainerBehavior>())
            s += fmt::format("container {}\n", container->Count());
        if (auto* stack = g->GetComponent<MoneyStackBehaviour>()) s += fmt::format("stack {}\n", stack->Amount());
        // False for each object, because the search serves only to visit them and the result is
        // gathered in s.
        return false;
    });
    return s;
}

std::uint64_t GameStateChecksum(const engine::World& world) {
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are read as unsigned char so that a value above 127 is not sign-extended where char is
    // signed. The product wraps modulo 2^64, which is defined for unsigned types.
    for (unsigned char c : DescribeGameState(world)) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace Brightwell::HarborFalcon
