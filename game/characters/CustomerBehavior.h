#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/SimpleEntityStorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A customer. For now only its carried stack, which holds its order.
class CustomerBehavior : public engine::Component {
public:
    SimpleEntityStorageBehavior* Storage() const { return storage.Get(); }

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
    }

    engine::Ref<SimpleEntityStorageBehavior> storage;
};

}  // namespace Brightwell::HarborFalcon
