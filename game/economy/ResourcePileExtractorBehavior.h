#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/economy/ResourceExtractorBehavior.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon {

// The pick-up zone: items go from the zone's source storage (a ship's hold, a shelf, a table,
// an output pile) onto the visitor's stack, and an optional counter counts them.
class ResourcePileExtractorBehavior : public ResourceExtractorBehavior {
public:
    bool IsStorageAvailable(EntityStorageBehavior* otherStorage) override;
    engine::Routine WithdrawCoroutine(EntityStorageBehavior* otherStorage) override;
    // A stack that asks for one type is served only by a source of that type.
    bool IsRequiredResourceCheckPassed(EntityStorageBehavior* otherStorage) override;

    ResourceType StorageResourceType() const;
    void SetVariable(engine::AssetRef<IntVariable> variable) { extractedAmountVariable = std::move(variable); }
    IntVariable* Variable() const { return extractedAmountVariable.Get(); }

    template <class V>
    void Fields(V& v) {
        ResourceExtractorBehavior::Fields(v);
        v("extractedAmountVariable", extractedAmountVariable);
    }

    engine::AssetRef<IntVariable> extractedAmountVariable;

private:
    engine::Routine PickUp(engine::Ref<EntityStorageBehavior> otherStorage);
};

}  // namespace Brightwell::HarborFalcon
