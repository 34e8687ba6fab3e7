#pragma once

#include <memory>
#include <vector>

#include "game/economy/ResourcePileSave.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A floor pile whose slots form a box-shaped grid of layers, filled from the bottom layer up.
// The grid is built two frames after creation, once the flight service is known.
class ResourcePileBehavior : public StorageBehavior {
public:
    // One horizontal layer of the grid.
    class Layer {
    public:
        Layer(ResourcePileBehavior* storage, bool isOrderly) : storage(storage), isOrderly(isOrderly) {}

        int Capacity() const { return static_cast<int>(emptySlots.size() + fullSlots.size()); }
        int Count() const { return static_cast<int>(fullSlots.size()); }
        bool IsFull() const { return emptySlots.empty(); }
        bool IsEmpty() const { return fullSlots.empty(); }

        // Puts the item into a free slot (the first when orderly, else a random one); placed at
        // the slot's pose only when instant. Null when the layer has no free slot.
        SlotPtr Store(ResourceBehavior* item, bool instant);
        // The newest item of the type, its slot freed (appended to the free list).
        ResourceBehavior* Withdraw(ResourceType type, SlotPtr* freed = nullptr);
        // The slot take-one would empty: the oldest when orderly, else a random one.
        SlotPtr PickToTake() const;
        // Frees that slot and returns its item.
        ResourceBehavior* TakeOne();
        ResourceBehavior* Release(const SlotPtr& slot);
        void Clear();
        void Swap(ResourceType newType, ResourceType prevType);
        int CountType(ResourceType type) const;

        ResourcePileBehavior* storage;
        std::vector<SlotPtr> emptySlots;
        std::vector<SlotPtr> fullSlots;  // newest first
        bool isOrderly;
    };

    bool IsFull() const override;
    bool IsEmpty() override;
    int Capacity() const override;
    int Count() const override;

    bool Store(ResourceBehavior* item) override;
    bool StoreInstant(ResourceBehavior* item) override;
    bool StoreInstant(const std::vector<ResourceBehavior*>& items) override;
    ResourceBehavior* Withdraw(ResourceType type) override;
    ResourceBehavior* WithdrawFromTop() override;

    void SwapResources(ResourceType newResource, ResourceType prevResource) override;
    int CountType(ResourceType type) const override;
    void Fill(ResourceType type) override;
    void Clear() override;

    void Awake() override;

    const std::vector<Layer>& Layers() const { return layers; }
    int CurrentLayerId() const { return currentLayerId; }
    bool IsBuilt() const { return built; }
    // Builds the grid now if it is not built yet (the creation step schedules it).
    void BuildGrid();

    // A contents record (no pile of the game has one): every store adds the item's type to it
    // and every Withdraw takes it off; WithdrawFromTop and Clear leave it.
    void SetContentsRecord(std::shared_ptr<ResourcePileSave> record) { contents = std::move(record); }
    ResourcePileSave* ContentsRecord() const { return contents.get(); }
    // The types of every item, layer by layer from the bottom, newest first within a layer.
    std::vector<ResourceType> GetSnapShot() const;
    // A pooled item of each type in order, stored in place, until the pile is full.
    void StoreAll(const std::vector<ResourceType>& types);

    template <class V>
    void Fields(V& v) {
        StorageBehavior::Fields(v);
    }

protected:
    void AdjustMovementPosition(engine::Vector3 shift) override;

private:
    // The layer currentLayerId, or the last one when the pile is full; null before the build.
    Layer* TopLayer();
    // Stores without events; the slot, or null when full.
    SlotPtr StoreOne(ResourceBehavior* item, bool instant);
    // After a withdrawal from a full pile its last layer is the one being filled again.
    void LeaveFullState();
    void StepDownIfTopEmpty();

    void RecordStored(ResourceType type) {
        if (contents) contents->AddResource(type);
    }

    std::vector<Layer> layers;
    int currentLayerId = 0;
    bool built = false;
    std::shared_ptr<ResourcePileSave> contents;
};

}  // namespace Brightwell::HarborFalcon
