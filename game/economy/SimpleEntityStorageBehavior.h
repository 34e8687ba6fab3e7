#pragma once

#include "framework/core/DuoInt.h"
#include "game/economy/EntityStorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A carried stack laid out as a grid from its pile data, filled floor by floor from the
// bottom. Its height may be a drawn number of floors instead of the data's height.
class SimpleEntityStorageBehavior : public EntityStorageBehavior {
public:
    // The floor count drawn at the last build.
    int CustomHeight() const { return customHeightValue; }
    // Sizes the stack to that many floors (or a range of them) and rebuilds it at once,
    // clearing whatever it held.
    void SetStorageCapacity(int count);
    void SetStorageCapacity(DuoInt range);

    template <class V>
    void Fields(V& v) {
        EntityStorageBehavior::Fields(v);
        v("isCustomHeight", isCustomHeight);
        v("customHeight", customHeight);
    }

    bool isCustomHeight = false;
    DuoInt customHeight;

protected:
    void CalculateData() override;

private:
    int customHeightValue = 0;
};

}  // namespace Brightwell::HarborFalcon
