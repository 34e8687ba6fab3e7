#pragma once

#include "game/progression/LockedByXPItem.h"

namespace Brightwell::HarborFalcon {

// A world object closed by a level lock (a stall, a container dock, a table, the market, the
// port, the fishing spot). Its lock indicator calls this when the item opens, at once or after
// the indicator's own fade-out.
class IXPLockable {
public:
    virtual ~IXPLockable() = default;
    virtual void OnObjectUnlocked(LockedByXPItem lockedByXPItem) = 0;
};

}  // namespace Brightwell::HarborFalcon
