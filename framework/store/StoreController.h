#pragma once

#include "engine/core/Component.h"

namespace Brightwell {

// The skin store of the game scene: products, the unlocked and selected skins. This version is
// the start-up call only; the store model comes with the skin store.
class StoreController final : public engine::Component {
public:
    // Once, from the game controller's start-up.
    void Init();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell
