#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/jobs/Jobs.h"
#include "framework/currencies/Currency.h"

namespace Brightwell::HarborFalcon {

// Flies one currency item per payment from above the player into the zone along a randomly
// bowed, eased arc, turning from one random attitude to another. The poses of all items are
// computed at once by a job scheduled in the update and applied in the late update.
class CurrencyParticleSystem final : public engine::Component {
public:
    static constexpr int INNER_BATCH = 4;

    struct ParticleData {
        engine::Vector4 spawnPoint;  // w: seconds elapsed
        engine::Vector4 key1;        // offset to the control point
        engine::Vector4 endPoint;    // w: flight duration
        engine::Quaternion startRotation;
        engine::Quaternion angularSpeed;  // the rotation at the end of the flight
    };
    struct ResultData {
        engine::Vector4 position;
        engine::Quaternion rotation;
    };
    struct CurrencyParticleCase {
        ParticleData data;
        engine::Ref<engine::Transform> particle;
    };

    // Starts one item's flight from `spawnPoint` to where `target` stands now.
    void SpawnParticle(Currency::Type type, engine::Vector3 spawnPoint, const engine::Transform* target);

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    static ResultData Compute(const ParticleData& data);
    // A random attitude: a point of the unit disc times 180 as radians about x, then y.
    static engine::Quaternion RandomRotation();

    int InFlight() const { return static_cast<int>(particles.size()); }
    int SpawnedCount() const { return spawnedCount; }

private:
    std::vector<CurrencyParticleCase> particles;
    std::vector<ParticleData> info;
    std::vector<ResultData> result;
    engine::JobHandle handle;
    bool isJobWorking = false;
    int spawnedCount = 0;
};

}  // namespace Brightwell::HarborFalcon
