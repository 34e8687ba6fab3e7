#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class EntityStorageBehavior;

// Makes carried fish flex now and then while the stack is on screen. Enabled by every store,
// disabled by every withdrawal, so fish flex only while the last change was a store.
class EntityStorageFishJumper final : public engine::Component {
public:
    void Update() override;
    void SetStorage(EntityStorageBehavior* stack) { storage = stack; }
    EntityStorageBehavior* Storage() const { return storage.Get(); }

private:
    engine::Ref<EntityStorageBehavior> storage;
};

}  // namespace Brightwell::HarborFalcon
