/*
 * Stores items in a grid of horizontal layers, filled from the bottom up. currentLayerId is the
 * layer in use and equals the layer count once the pile is full, so it must be clamped or passed
 * through LeaveFullState before it serves as an index. Each slot is in either the emptySlots or
 * the fullSlots of its layer. Stores go through StoreOne; withdrawals take from the top or refill
 * the hole they leave, which keeps lower layers full. Until BuildGrid has run there are no layers,
 * and the pile reports both full and empty.
 */
#include "game/economy/ResourcePileBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/tween/Tween.h"
#include "game/economy/ResourceManager.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;
using SlotPtr = StorageBehavior::SlotPtr;

// --- Layer ------------------------------------------------------------------------------------

SlotPtr ResourcePileBehavior::Layer::Store(ResourceBehavior* item, bool instant) {
    if (emptySlots.empty() || !item) return nullptr;
    size_t index = 0;
    // The pick relies on Range leaving out its upper bound; an index equal to the size would be
    // out of range.
    if (!isOrderly) index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(emptySlots.size())));
    SlotPtr slot = emptySlots[index];
    emptySlots.erase(emptySlots.begin() + static_cast<std::ptrdiff_t>(index));
    slot->item = item;
    engine::Transform* t = item->GetTransform();
    // Only an instant store sets the pose. Otherwise the item stays where it is, for the flight
    // that StoreOne starts next.
    if (instant) {
        t->SetLocalPosition(slot->adjustedLocalPos);
        t->SetLocalRotation(slot->adjustedLocalRotation);
    }
    t->SetLocalScale(Vector3::One());
    // New slots go in front, so the back is the one filled longest: after A, B, C the list reads
    // C, B, A, and an orderly layer gives A first.
    fullSlots.insert(fullSlots.begin(), slot);
    return slot;
}

ResourceBehavior* ResourcePileBehavior::Layer::Release(const SlotPtr& slot) {
    auto it = std::find(fullSlots.begin(), fullSlots.end(), slot);
    if (it == fullSlots.end()) return nullptr;
    // The item may be gone although its slot is still listed as full; the slot is freed all the
    // same and null is returned.
    ResourceBehavior* item = slot->Item();
    storage->DropFlight(slot.get());
    // A pop must not go on shrinking an item that has left.
    storage->DropPop(slot.get());
    if (item) item->ParentUnderPool();
    slot->item = nullptr;
    fullSlots.erase(it);
    emptySlots.push_back(slot);
    return item;
}

ResourceBehavior* ResourcePileBehavior::Layer::Withdraw(ResourceType type, SlotPtr* freed) {
    // Searches from the front, so among several items of the type the one stored last is taken.
    for (const SlotPtr& slot : fullSlots) {
        const ResourceBehavior* item = slot->Item();
        if (!item || item->Type() != type) continue;
        // A copy, because Release erases the list element that the loop variable refers to.
        SlotPtr found = slot;
        if (freed) *freed = found;
        return Release(found);
    }
    return nullptr;
}

SlotPtr ResourcePileBehavior::Layer::PickToTake() const {
    if (fullSlots.empty()) return nullptr;
    if (isOrderly) return fullSlots.back();
    return fullSlots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fullSlots.size())))];
}

ResourceBehavior* ResourcePileBehavior::Layer::TakeOne() {
    SlotPtr slot = PickToTake();
    return slot ? Release(slot) : nullptr;
}

void ResourcePileBehavior::Layer::Clear() {
    for (size_t i = 0; i < fullSlots.size(); ++i) {
        const SlotPtr& slot = fullSlots[i];
        storage->DropFlight(slot.get());
        slot->ReleaseItem();
        // Freed slots go ahead of those already empty, in their fullSlots order. Full C, B, A and
        // empty D give C, B, A, D, so an orderly layer refills C first.
        emptySlots.insert(emptySlots.begin() + static_cast<std::ptrdiff_t>(std::min(i, emptySlots.size())), slot);
    }
    fullSlots.clear();
}

void ResourcePileBehavior::Layer::Swap(ResourceType newType, ResourceType prevType) {
    for (const SlotPtr& slot : fullSlots) {
        const ResourceBehavior* item = slot->Item();
        if (item && item->Type() == prevType) storage->SwapSlotItem(slot, newType);
    }
}

int ResourcePileBehavior::Layer::CountType(ResourceType type) const {
    int n = 0;
    for (const SlotPtr& slot : fullSlots)
        if (const ResourceBehavior* item = slot->Item(); item && item->Type() == type) ++n;
    return n;
}

// --- Pile -------------------------------------------------------------------------------------

void ResourcePileBehavior::Awake() {
    StorageBehavior::Awake();
    layers.clear();
    currentLayerId = 0;
    built = false;
    // Without the tween service nothing could run the delayed call, so the grid is built at once.
    if (!Brightwell::Tween::Instance()) {
        BuildGrid();
        return;
    }
    // Two frames on, so that the flight service exists by then.
    engine::Ref<ResourcePileBehavior> self(this);
    Brightwell::Tween::NextFrame(
        [self] {
            // The pile may be destroyed during the two frames, so the callback asks the reference
            // instead of using this.
            if (ResourcePileBehavior* pile = self.Get()) pile->BuildGrid();
        },
        2);
}

void ResourcePileBehavior::BuildGrid() {
    if (built) return;
    // Set before the checks: a pile with bad data logs its error once and is not tried again until
    // the next Awake.
    built = true;
    const ResourcePileData* d = Data();
    const std::string& name = GetGameObject()->Name();
    if (!d) {
        engine::Log::ErrorF("[Resource Pile]: '{}' has no pile data; it holds nothing.", name);
        return;
    }
    const Vector3 D = d->Dimensions();
    const Vector3 R = d->ResourceDimensions();
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(R.x > 0) || !(R.y > 0) || !(R.z > 0)) {
        engine::Log::ErrorF("[Resource Pile]: '{}' has a cell size that is not positive; it holds nothing.", name);
        return;
    }
    const int nx = CellCount(D.x, R.x);
    const int ny = CellCount(D.y, R.y);
    const int nz = CellCount(D.z, R.z);
    if (nx == 0 || ny == 0 || nz == 0) return;
    // The cell size is worked out again from the whole count, so the grid spans the full
    // dimensions even where the resource size does not divide them evenly.
    const float w = D.x / static_cast<float>(nx);
    const float h = D.y / static_cast<float>(ny);
    const float dz = D.z / static_cast<float>(nz);
    layers.reserve(static_cast<size_t>(ny));
    for (int i = 0; i < ny; ++i) {
        Layer layer(this, d->IsOrderly());
        layer.emptySlots.reserve(static_cast<size_t>(nx * nz));
        for (int j = 0; j < nz; ++j) {
            for (int k = 0; k < nx; ++k) {
                auto slot = std::make_shared<Slot>();
                slot->gridPos = {k, i, j};
                // Slots sit at cell centres, with x and z centred on the pile and y rising from
                // zero. A width of 1 in 4 cells gives x = -0.375, -0.125, 0.125 and 0.375.
                slot->SetRestPose({-D.x / 2 + w * (static_cast<float>(k) + 0.5f), h * (static_cast<float>(i) + 0.5f),
                                   -D.z / 2 + dz * (static_cast<float>(j) + 0.5f)},
                                  RandomSlotRotation());
                // An orderly layer takes slots from the front, so this is its first filling order:
                // along x, then on to the next row in z.
                layer.emptySlots.push_back(std::move(slot));
            }
        }
        layers.push_back(std::move(layer));
    }
}

ResourcePileBehavior::Layer* ResourcePileBehavior::TopLayer() {
    if (layers.empty()) return nullptr;
    // In a full pile of 3 layers currentLayerId is 3, which is clamped to index 2.
    return &layers[static_cast<size_t>(std::min(currentLayerId, static_cast<int>(layers.size()) - 1))];
}

bool ResourcePileBehavior::IsFull() const { return currentLayerId >= static_cast<int>(layers.size()); }

// The bottom layer alone decides, which works because withdrawals bring currentLayerId back down
// before they ask.
bool ResourcePileBehavior::IsEmpty() { return currentLayerId == 0 && (layers.empty() || layers[0].IsEmpty()); }

int ResourcePileBehavior::Capacity() const {
    int n = 0;
    for (const Layer& l : layers) n += l.Capacity();
    return n;
}

int ResourcePileBehavior::Count() const {
    int n = 0;
    for (const Layer& l : layers) n += l.Count();
    return n;
}

SlotPtr ResourcePileBehavior::StoreOne(ResourceBehavior* item, bool instant) {
    if (IsFull()) return nullptr;
    Layer* layer = &layers[static_cast<size_t>(currentLayerId)];
    // StepDownIfTopEmpty can leave the index on a full layer, when the one above has just given
    // its last item. Storing then moves up again.
    if (layer->IsFull()) {
        ++currentLayerId;
        if (IsFull()) return nullptr;
        layer = &layers[static_cast<size_t>(currentLayerId)];
    }
    // Has to come before Layer::Store, which sets a local position and rotation relative to the
    // pile.
    if (instant) item->GetTransform()->SetParent(GetTransform(), false);
    SlotPtr slot = layer->Store(item, instant);
    if (!slot) return nullptr;
    slot->isStill = !instant;
    if (!instant) StartFlight(slot);
    // Moving on as soon as the last slot is taken makes IsFull true in time for the callers to
    // raise the filled event.
    if (layer->IsFull()) ++currentLayerId;
    return slot;
}

bool ResourcePileBehavior::Store(ResourceBehavior* item) {
    if (IsMissing(item) || IsFull()) return false;
    const ResourceType type = item->Type();
    if (!StoreOne(item, false)) return false;
    RecordStored(type);
    // Events go out once the slot and the record are settled: filled, then stored, then count
    // changed.
    if (IsFull()) InvokeOnFilled();
    InvokeOnItemStored(type);
    InvokeOnCountChanged();
    return true;
}

bool ResourcePileBehavior::StoreInstant(ResourceBehavior* item) {
    if (IsMissing(item) || IsFull()) return false;
    const ResourceType type = item->Type();
    if (!StoreOne(item, true)) return false;
    RecordStored(type);
    if (IsFull()) InvokeOnFilled();
    InvokeOnItemStored(type);
    InvokeOnCountChanged();
    return true;
}

// The result tells whether room is left, not whether everything went in: ten items into ten free
// slots are all stored and still give false. Items after the one that fills the pile stay with the
// caller.
bool ResourcePileBehavior::StoreInstant(const std::vector<ResourceBehavior*>& items) {
    if (IsFull()) return false;
    for (ResourceBehavior* item : items) {
        if (IsMissing(item)) continue;
        const ResourceType type = item->Type();
        if (!StoreOne(item, true)) break;
        RecordStored(type);
        InvokeOnItemStored(type);
        if (IsFull()) break;
    }
    if (IsFull()) InvokeOnFilled();
    InvokeOnCountChanged();
    return !IsFull();
}

// Meant for callers about to take an item; until they do, the pile reports room it does not have.
void ResourcePileBehavior::LeaveFullState() {
    if (IsFull() && !layers.empty()) currentLayerId = static_cast<int>(layers.size()) - 1;
}

void ResourcePileBehavior::StepDownIfTopEmpty() {
    if (currentLayerId > 0 && currentLayerId < static_cast<int>(layers.size()) &&
        layers[static_cast<size_t>(currentLayerId)].IsEmpty())
        --currentLayerId;
}

ResourceBehavior* ResourcePileBehavior::WithdrawFromTop() {
    if (layers.empty()) return nullptr;
    LeaveFullState();
    // StoreOne moves on when a layer fills, so the current one may still be empty. With 5 slots a
    // layer and 5 items stored the index is 1, and the item has to come from layer 0.
    StepDownIfTopEmpty();
    Layer& top = layers[static_cast<size_t>(currentLayerId)];
    ResourceBehavior* item = top.TakeOne();
    if (!item) return nullptr;
    StepDownIfTopEmpty();
    if (IsEmpty()) InvokeOnEmptied();
    InvokeOnItemWithdrawn(item->Type());
    InvokeOnCountChanged();
    return item;
}

// Takes from the highest layer that has the type, then closes the hole with an item from the top.
// With 4 items in layer 0, 2 in layer 1 and the type only in layer 0, the layers end with 4 and 1.
ResourceBehavior* ResourcePileBehavior::Withdraw(ResourceType type) {
    if (layers.empty()) return nullptr;
    const int topIndex = std::min(currentLayerId, static_cast<int>(layers.size()) - 1);
    int from = -1;
    for (int li = topIndex; li >= 0 && from < 0; --li)
        if (layers[static_cast<size_t>(li)].CountType(type) > 0) from = li;
    // The search has changed nothing so far, so asking for an absent type leaves a full pile full.
    if (from < 0) return nullptr;

    LeaveFullState();
    // The layer that gives an item to close the hole is the highest one holding items.
    while (currentLayerId > from && layers[static_cast<size_t>(currentLayerId)].IsEmpty()) --currentLayerId;

    SlotPtr hole;
    Layer& source = layers[static_cast<size_t>(from)];
    ResourceBehavior* item = source.Withdraw(type, &hole);
    if (!item) return nullptr;

    if (from < currentLayerId) {
        Layer& top = layers[static_cast<size_t>(currentLayerId)];
        if (SlotPtr donor = top.PickToTake()) {
            // The donor's slot becomes free on the top layer; the hole takes its item.
            std::erase(top.fullSlots, donor);
            top.emptySlots.push_back(donor);
            // Release has just listed the hole as empty. Left there, it could be handed to the
            // next store while holding the donor's item.
            std::erase(source.emptySlots, hole);
            source.fullSlots.insert(source.fullSlots.begin(), hole);
            MoveIntoHole(donor, hole);
        }
    }
    StepDownIfTopEmpty();
    if (contents) contents->RemoveResource(item->Type());
    if (IsEmpty()) InvokeOnEmptied();
    InvokeOnItemWithdrawn(item->Type());
    InvokeOnCountChanged();
    return item;
}

std::vector<ResourceType> ResourcePileBehavior::GetSnapShot() const {
    std::vector<ResourceType> types;
    // Bottom layer first, so StoreAll on an emptied pile of the same shape returns the types to
    // their layers, though not necessarily to their slots.
    for (const Layer& layer : layers)
        for (const SlotPtr& slot : layer.fullSlots)
            if (const ResourceBehavior* item = slot ? slot->Item() : nullptr) types.push_back(item->Type());
    return types;
}

void ResourcePileBehavior::StoreAll(const std::vector<ResourceType>& types) {
    for (ResourceType type : types) {
        // Checked before an item is requested, since one taken from the pool now would be active
        // with nowhere to go. Types that do not fit are dropped.
        if (IsFull()) return;
        if (ResourceBehavior* item = ResourceManager::GetResource(type)) StoreInstant(item);
    }
}

void ResourcePileBehavior::SwapResources(ResourceType newResource, ResourceType prevResource) {
    for (Layer& l : layers) l.Swap(newResource, prevResource);
}

int ResourcePileBehavior::CountType(ResourceType type) const {
    if (layers.empty()) return 0;
    const int topIndex = std::min(currentLayerId, static_cast<int>(layers.size()) - 1);
    int n = 0;
    for (int li = 0; li <= topIndex; ++li) n += layers[static_cast<size_t>(li)].CountType(type);
    return n;
}

void ResourcePileBehavior::Fill(ResourceType type) {
    while (!IsFull()) {
        ResourceBehavior* item = ResourceManager::GetResource(type);
        // Leaving the loop here matters for a type without a record: the pile would never fill and
        // the loop would not end.
        if (!item || !StoreInstant(item)) break;
        item->OnStored();
    }
    InvokeOnCountChanged();
}

void ResourcePileBehavior::Clear() {
    // Flights and pops end before the layers release the items they act on. No stored, emptied or
    // count event is raised here.
    ClearFlights();
    ClearPops();
    for (Layer& l : layers) l.Clear();
    currentLayerId = 0;
}

void ResourcePileBehavior::AdjustMovementPosition(Vector3 shift) {
    if (layers.empty()) return;
    const int topIndex = std::min(currentLayerId, static_cast<int>(layers.size()) - 1);
    for (int li = 0; li <= topIndex; ++li) {
        for (const SlotPtr& slot : layers[static_cast<size_t>(li)].fullSlots) {
            // The shift grows with height, so the pile leans: a shift of 1 moves a slot at height
            // 0.4 by 0.2 and one at 0.1 by 0.05. Starting from initialLocalPos keeps repeated
            // calls from adding up, and a zero shift restores the rest position.
            slot->adjustedLocalPos = slot->initialLocalPos + shift * (0.5f * slot->initialLocalPos.y);
            ApplyAdjustedPose(*slot);
        }
    }
}

}  // namespace Brightwell::HarborFalcon
