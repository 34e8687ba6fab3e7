#include "game/economy/ResourcePileFlightBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

engine::Ref<ResourcePileFlightBehavior> ResourcePileFlightBehavior::instance;

void ResourcePileFlightBehavior::Awake() { instance = this; }

void ResourcePileFlightBehavior::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void ResourcePileFlightBehavior::Fly(StorageBehavior* storage, const StorageSlotPtr& slot) {
    if (!slot) return;
    if (!storage) {
        if (ResourceBehavior* item = slot->Item()) item->GetGameObject()->SetActive(false);
        return;
    }
    Land(storage, *slot);
}

bool ResourcePileFlightBehavior::Has(const StorageSlot*) const { return false; }

void ResourcePileFlightBehavior::Remove(const StorageSlot*) {}

void ResourcePileFlightBehavior::ChangeItem(const StorageSlot*) {}

void ResourcePileFlightBehavior::Clear(StorageBehavior*) {}

int ResourcePileFlightBehavior::Count() const { return 0; }

void ResourcePileFlightBehavior::Clear() {
    if (ResourcePileFlightBehavior* service = instance.Get()) service->DropAll();
}

void ResourcePileFlightBehavior::Land(StorageBehavior* storage, StorageSlot& slot) {
    ResourceBehavior* item = slot.Item();
    if (!storage || !item) return;
    engine::Transform* t = item->GetTransform();
    t->SetParent(storage->GetTransform(), false);
    t->SetLocalPosition(slot.adjustedLocalPos);
    t->SetLocalRotation(slot.adjustedLocalRotation);
    t->SetLocalScale(engine::Vector3::One());
    slot.isStill = false;
    if (storage->Shmiak()) item->OnStored();
}

}  // namespace Brightwell::HarborFalcon
