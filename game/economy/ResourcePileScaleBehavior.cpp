/*
 * Pops run as a list of timed cases: Scale adds one, Update advances it, and the item jumps to its
 * slot's pose half-way through. Each case holds the slot and not the item, so the item is looked
 * up again whenever it is needed. Remove and Clear end pops early and restore full size, which
 * they can do only while the slot still holds its item.
 */
#include "game/economy/ResourcePileScaleBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void ResourcePileScaleBehavior::Update() {
    if (scaleCases.empty()) return;
    const float dt = engine::Time::DeltaTime();
    const ResourcePileData* d = data.Get();
    // The easing is read every frame, while the duration was copied when the pop began: new data
    // changes the curve of a running pop but not its length.
    const Ease::Type easing = d ? d->ScaleEasing() : Ease::Type::Linear;
    std::erase_if(scaleCases, [&](ItemScaleCase& c) {
        ResourceBehavior* item = c.slot->Item();
        // An emptied slot ends its pop with the item's scale untouched, so Remove has to come
        // before the item leaves the slot.
        if (!item) return true;
        c.time += dt;
        const float q = c.time / c.duration;  // duration > 0: Scale places the others at once
        if (q >= 1) {
            // A long frame may jump past the half-way point: the item still ends in its slot.
            if (!c.isMoved) MoveToSlot(*c.slot);
            item->GetTransform()->SetLocalScale(Vector3::One());
            return true;
        }
        const float e = Ease::Interpolate(q, easing);
        if (e > 0.5f && !c.isMoved) {
            MoveToSlot(*c.slot);
            c.isMoved = true;
        }
        // The scale is the distance from the half-way point, doubled: eased progress 0 gives 1,
        // 0.25 gives 0.5, 0.5 gives 0 and 0.75 gives 0.5 again.
        const float s = std::fabs(e - 0.5f) * 2.0f;
        item->GetTransform()->SetLocalScale({s, s, s});
        return false;
    });
}

void ResourcePileScaleBehavior::Scale(const StorageSlotPtr& slot) {
    if (!slot || !slot->HasItem()) return;
    // Dropping the earlier pop first keeps at most one case per slot, which is why Remove can stop
    // at its first match.
    Remove(slot.get());
    const ResourcePileData* d = data.Get();
    const float duration = d ? d->ScaleDuration() : 0.0f;
    // The negated comparison also catches NaN, and an infinite duration would hold the progress at
    // 0 forever.
    if (!(duration > 0) || !std::isfinite(duration) || !IsActiveAndEnabled()) {
        Place(*slot);
        return;
    }
    scaleCases.push_back({slot, duration, 0.0f, false});
}

bool ResourcePileScaleBehavior::Has(const StorageSlot* slot) const {
    return std::any_of(scaleCases.begin(), scaleCases.end(),
                       [slot](const ItemScaleCase& c) { return c.slot.get() == slot; });
}

void ResourcePileScaleBehavior::Remove(const StorageSlot* slot) {
    auto it = std::find_if(scaleCases.begin(), scaleCases.end(),
                           [slot](const ItemScaleCase& c) { return c.slot.get() == slot; });
    if (it == scaleCases.end()) return;
    // An item taken out half-shrunk must not stay small wherever it goes next.
    if (ResourceBehavior* item = it->slot->Item()) item->GetTransform()->SetLocalScale(Vector3::One());
    scaleCases.erase(it);
}

void ResourcePileScaleBehavior::Clear() {
    for (const ItemScaleCase& c : scaleCases) {
        ResourceBehavior* item = c.slot->Item();
        if (!item) continue;
        item->ParentUnderPool();
        item->GetTransform()->SetLocalScale(Vector3::One());
    }
    scaleCases.clear();
}

void ResourcePileScaleBehavior::MoveToSlot(StorageSlot& slot) {
    ResourceBehavior* item = slot.Item();
    if (!item) return;
    engine::Transform* t = item->GetTransform();
    t->SetLocalPosition(slot.adjustedLocalPos);
    t->SetLocalRotation(slot.adjustedLocalRotation);
    slot.isStill = false;
}

void ResourcePileScaleBehavior::Place(StorageSlot& slot) {
    ResourceBehavior* item = slot.Item();
    if (!item) return;
    MoveToSlot(slot);
    item->GetTransform()->SetLocalScale(Vector3::One());
}

}  // namespace Brightwell::HarborFalcon
