/*
 * Gives spawners random ground points and a clock that starts at Awake, against which the next
 * spawn time is set and checked.
 */
#include "game/characters/CustomersSpawnArea.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void CustomersSpawnArea::Awake() {
    // The spawner is a level-scene object: its creation is the level's load.
    levelLoadTime = engine::Time::TimeAsDouble();
}

float CustomersSpawnArea::TimeSinceLevelLoad() const {
    // Subtracted in double and narrowed afterwards, so precision holds even when the engine clock
    // is large.
    return static_cast<float>(engine::Time::TimeAsDouble() - levelLoadTime);
}

void CustomersSpawnArea::ScheduleNextSpawn() {
    // Scheduled at 10 s, the next spawn falls between 13 and 15 s. Until the first call
    // nextSpawnTime is 0, so a spawn is due almost at once.
    nextSpawnTime = TimeSinceLevelLoad() + engine::Random::Range(MIN_SPAWN_DELAY, MAX_SPAWN_DELAY);
}

Vector3 CustomersSpawnArea::GetRandomSpawnPoint() const {
    const engine::BoxCollider* box = spawnZone.Get();
    if (!box) return Vector3{GetTransform()->Position().x, 0, GetTransform()->Position().z};
    const Vector3 centre = box->GetTransform()->Position() + box->center;
    // Offsets run both ways from the centre: size 10 around x 4 gives -1 to 9.
    const Vector3 half = box->size * 0.5f;
    return Vector3{centre.x + engine::Random::Range(-half.x, half.x), 0,
                   centre.z + engine::Random::Range(-half.z, half.z)};
}

}  // namespace Brightwell::HarborFalcon
