#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace Brightwell::HarborFalcon {

// Everything a play changes, as text: the purse, experience and world; every stage of the
// purchase zones on offer; where the player, the ships and the workers stand and what they
// carry; what the containers hold and the money stacks wait to pay. Positions are rounded to
// centimetres, so one seed and one input read the same on every run and every machine.
std::string DescribeGameState(const engine::World& world);

// FNV-1a of DescribeGameState: two runs that played alike print the same number.
std::uint64_t GameStateChecksum(const engine::World& world);

}  // namespace Brightwell::HarborFalcon
