#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// A slot on a hull: where the next part sits and where the camera looks while it is chosen.
// Either transform falls back to the slot's own.
class ShipPartUpgradePoint final : public engine::Component {
public:
    engine::Ref<engine::Transform> partPosition;
    engine::Ref<engine::Transform> cameraTargetPosition;

    engine::Transform* PartPosition() const {
        engine::Transform* t = partPosition.Get();
        return t ? t : GetTransform();
    }
    engine::Transform* CameraTargetPosition() const {
        engine::Transform* t = cameraTargetPosition.Get();
        return t ? t : GetTransform();
    }

    template <class V>
    void Fields(V& v) {
        v("partPosition", partPosition);
        v("cameraTargetPosition", cameraTargetPosition);
    }
};

}  // namespace Brightwell::HarborFalcon
