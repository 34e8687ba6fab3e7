#pragma once

#include "engine/core/Math.h"
#include "framework/core/Delegate.h"

namespace Brightwell {

// The callback types used across the game; each may carry several subscribers.
using SimpleCallback = Delegate<void()>;
using SimpleIntCallback = Delegate<void(int)>;
using BoolCallback = Delegate<bool()>;
using IntCallback = Delegate<int()>;
using Vector2ToVector3Callback = Delegate<engine::Vector3(engine::Vector2)>;

}  // namespace Brightwell
