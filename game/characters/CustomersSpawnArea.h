#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace Brightwell::HarborFalcon {

// What both venues' customer spawners share: the spawn box, where customers come from and go
// back to, and the clock since the level was loaded that paces the spawns.
class CustomersSpawnArea : public engine::Component {
public:
    static constexpr float CHECK_INTERVAL = 0.5f;
    static constexpr float MIN_SPAWN_DELAY = 3.0f;
    static constexpr float MAX_SPAWN_DELAY = 5.0f;

    engine::Ref<engine::BoxCollider> spawnZone;

    void Awake() override;

    // A point of the spawn box on the ground (y 0); the box is taken unrotated and unscaled.
    engine::Vector3 GetRandomSpawnPoint() const;

protected:
    float TimeSinceLevelLoad() const;
    // The next customer may come 3 to 5 s from now.
    void ScheduleNextSpawn();
    bool IsSpawnDue() const { return TimeSinceLevelLoad() > nextSpawnTime; }

    float nextSpawnTime = 0;

private:
    double levelLoadTime = 0;
};

}  // namespace Brightwell::HarborFalcon
