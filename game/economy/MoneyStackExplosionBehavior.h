#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/jobs/Jobs.h"

namespace Brightwell::HarborFalcon {

// Throws the bills of a collected stack up and out along a curve while they spin toward a
// random attitude; at 80 % of its flight each bill hands over to a screen bill (MoneyUIManager)
// and shrinks to nothing over the rest. The paths of all bills are computed at once by a job
// scheduled in the update and applied in the late update of the same frame.
class MoneyStackExplosionBehavior final : public engine::Component {
public:
    static constexpr int INNER_BATCH = 8;
    static constexpr float HANDOVER = 0.8f;  // of the flight, when the screen bill takes over

    struct ExplosionCaseData {
        engine::Vector3 startPosition;
        engine::Vector3 endPosition;
        engine::Vector3 key;
        engine::Vector3 startRotation;  // Euler degrees
        engine::Vector3 endRotation;    // Euler degrees
        float time = 0;
        float duration = 0;
    };

    struct ExplosionCase {
        engine::Ref<engine::Transform> item;
        ExplosionCaseData data;
        engine::Vector3 prevPosition;
        bool spawnedUI = false;
    };

    // Queues one bill; it joins the burst at the start of the next update.
    void Explode(engine::Transform* moneyItem, engine::Vector3 explosionCenter);

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // One bill's pose at its time: position (w the scale factor) and Euler angles.
    static void Compute(const ExplosionCaseData& data, engine::Vector4& position, engine::Vector3& rotation);

    int ExplodedCount() const { return explodedCount; }
    int InFlight() const { return static_cast<int>(cases.size() + newCases.size()); }
    int HandedOver() const { return handedOver; }

private:
    void Finish(ExplosionCase& c);

    std::vector<ExplosionCase> cases;
    std::vector<ExplosionCase> newCases;
    // The frame's job arrays.
    std::vector<ExplosionCaseData> info;
    std::vector<engine::Vector4> positions;
    std::vector<engine::Vector3> rotations;
    engine::JobHandle handle;
    bool isJobWorking = false;
    int explodedCount = 0;
    int handedOver = 0;
};

}  // namespace Brightwell::HarborFalcon
