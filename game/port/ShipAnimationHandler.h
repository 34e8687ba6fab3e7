#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class ShipBodyBehavior;

// Sits next to the hull's animator and turns the bridge clips' events into hull calls:
// "OnBridgeDropped" (the end of the drop: the ship becomes usable once the mesh is rebuilt),
// "OnBridgeRaised" and "BridgeParticlePlay"; "OnBridgeShown" and "OnBridgeHidden" switch the
// gangway object, which the clips have no curves to move.
class ShipAnimationHandler final : public engine::Component {
public:
    engine::Ref<ShipBodyBehavior> ship;

    void Awake() override;
    void Initialise(ShipBodyBehavior* body) { ship = body; }

    void OnBridgeDropped();
    void OnBridgeRaised();
    void BridgeParticlePlay();
    void SetBridgeShown(bool shown);

    template <class V>
    void Fields(V& v) {
        v("ship", ship);
    }
};

}  // namespace Brightwell::HarborFalcon
