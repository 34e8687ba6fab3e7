#pragma once

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

// The workers-upgrade floating text over a replaced worker, at that point. Answered by the
// upgrade floating texts.
class IWorkerUpgradeText {
public:
    static constexpr const char* kCollaboratorName = "IWorkerUpgradeText";
    virtual ~IWorkerUpgradeText() = default;
    virtual void SpawnWorkerUpgradeText(engine::Vector3 position) = 0;
};

}  // namespace Brightwell::HarborFalcon
