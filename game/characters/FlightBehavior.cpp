/*
 * Takes no item: the flight list stays as it was.
 */
#include "game/characters/FlightBehavior.h"

namespace Brightwell::HarborFalcon {

void FlightBehavior::AddItem(engine::Transform*, engine::Vector3, engine::Vector3) {}

}  // namespace Brightwell::HarborFalcon
