/*
 * Takes one UTC reading and looks up the local offset for that same instant, so UtcMs gets the
 * reading back exactly.
 */
#include "framework/save/SaveDateTime.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Brightwell {

SaveDateTime SaveDateTime::Now() {
    static const engine::SystemWallClock systemClock;
    const engine::World* world = engine::World::Current();
    const engine::WallClock& clock = world ? world->Clock() : static_cast<const engine::WallClock&>(systemClock);
    const std::int64_t utc = clock.UtcNowMs();
    SaveDateTime t;
    t.utcOffsetSeconds = clock.LocalOffsetSeconds(utc);
    // With an offset of 7200 s, localMs is 7200000 ms ahead of utc.
    t.localMs = utc + static_cast<std::int64_t>(t.utcOffsetSeconds) * 1000;
    return t;
}

}  // namespace Brightwell
