#include "game/economy/ResourcePileScaleBehavior.h"

#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

void ResourcePileScaleBehavior::Scale(const StorageSlotPtr& slot) {
    if (slot) Place(*slot);
}

bool ResourcePileScaleBehavior::Has(const StorageSlot*) const { return false; }

void ResourcePileScaleBehavior::Remove(const StorageSlot*) {}

void ResourcePileScaleBehavior::Clear() {}

void ResourcePileScaleBehavior::Place(StorageSlot& slot) {
    ResourceBehavior* item = slot.Item();
    if (!item) return;
    engine::Transform* t = item->GetTransform();
    t->SetLocalPosition(slot.adjustedLocalPos);
    t->SetLocalRotation(slot.adjustedLocalRotation);
    t->SetLocalScale(engine::Vector3::One());
    slot.isStill = false;
}

}  // namespace Brightwell::HarborFalcon
