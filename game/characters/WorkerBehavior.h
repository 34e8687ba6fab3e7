#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/EntityStorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A worker (on the physics layer "Worker"). For now only its carried stack, whose carrier
// kind says which sort of worker it is.
class WorkerBehavior : public engine::Component {
public:
    EntityStorageBehavior* Storage() const { return storage.Get(); }

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
    }

    engine::Ref<EntityStorageBehavior> storage;
};

}  // namespace Brightwell::HarborFalcon
