#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// The bills' pick-up flight to the player. Every stack carries one; nothing drives it.
class MoneyStackPickupBehavior final : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
};

}  // namespace Brightwell::HarborFalcon
