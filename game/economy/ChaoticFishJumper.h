#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class ResourcePileChaoticBehavior;

// Makes the fish of a pile jump now and then while the pile is on screen and holds fish.
class ChaoticFishJumper final : public engine::Component {
public:
    void Update() override;
    void SetStorage(ResourcePileChaoticBehavior* pile) { storage = pile; }
    ResourcePileChaoticBehavior* Storage() const { return storage.Get(); }

private:
    engine::Ref<ResourcePileChaoticBehavior> storage;
};

}  // namespace Brightwell::HarborFalcon
