#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// The single service that moves items into storages. Every flying item follows a curve from
// where it was to its slot, turning to the slot's rotation, and the slot is read again every
// frame so that an item lands on a stack that walks away. The poses of all flights are
// computed in one parallel job: scheduled in Update, completed in LateUpdate. While the job
// runs the case list is frozen: new flights wait in a side list and removals only mark.
class ResourcePileFlightBehavior : public engine::Component {
public:
    // The job's input element: plain floats only.
    struct FlightData {
        engine::Vector4 key1;  // xyz: first control offset (destination's frame); w: elapsed seconds
        engine::Vector4 key2;  // xyz: second control offset; w: duration in seconds
        engine::Vector3 startPosition;
        engine::Quaternion startRotation;
        engine::Vector3 storagePosition;  // the destination this frame
        engine::Quaternion storageRotation;
        engine::Vector3 adjustedLocalPos;  // the slot this frame, times the destination's scale
        engine::Quaternion adjustedLocalRotation;
    };
    // The job's output element.
    struct ResultData {
        engine::Vector4 position;  // xyz: world position; w: eased progress
        engine::Quaternion rotation;
    };
    struct ItemFlightCase {
        engine::Ref<StorageBehavior> storage;
        StorageSlotPtr slot;
        engine::Ref<ResourceBehavior> item;
        // The item's transform, read only while `item` is alive: it lives exactly as long as
        // the item, and the copy out of 10,000 results per frame cannot afford the detour.
        engine::Transform* itemTransform = nullptr;
        FlightData data;
        // The destination heard that this flight is nearly done.
        bool notified = false;
        // Dropped once the running job is complete; never posed again.
        bool removeMark = false;

        void Clone(const ItemFlightCase& other) { *this = other; }
    };

    // The grain of the job: ranges handed to the threads are whole multiples of it.
    static constexpr int kInnerBatch = 4;
    // Ranges per thread of the pool: enough to even out threads that start late.
    static constexpr int kRangesPerThread = 8;
    // Eased progress past which the destination is told the flight is nearly done.
    static constexpr float kNotifyProgress = 0.9f;

    // The service in the scene (the last one created), or null.
    static ResourcePileFlightBehavior* Instance() { return instance.Get(); }

    ~ResourcePileFlightBehavior() override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the flight of the slot's item into the slot. A missing destination deactivates
    // the item instead. A slot already flown into is re-aimed: its old flight ends.
    virtual void Fly(StorageBehavior* storage, const StorageSlotPtr& slot);
    // A live flight (in either list) targets the slot.
    virtual bool Has(const StorageSlot* slot) const;
    // Ends the first live flight that targets the slot; the item stays where it is. While the
    // job runs the flight is only marked, and unlinked in the late pass.
    virtual void Remove(const StorageSlot* slot);
    // The flight into the slot now moves the slot's current item.
    virtual void ChangeItem(const StorageSlot* slot);
    // Ends every flight into the storage; their items go back to their pools at full size.
    virtual void Clear(StorageBehavior* storage);
    // Flights being computed (those started during the running job not yet among them).
    virtual int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsFlying() const { return isFlying; }
    int PendingCount() const { return static_cast<int>(newFlightCases.size()); }
    const std::vector<ItemFlightCase>& FlightCases() const { return flightCases; }

    // Level teardown: drops every flight of the service and frees its job buffers.
    static void Clear();

    // The landing: the item is parented under the destination at the slot's adjusted pose with
    // a scale of one, the slot stops being still, and the item plays its landing reaction when
    // the destination has it on.
    static void Land(StorageBehavior* storage, StorageSlot& slot);

    // The job's arithmetic for one flight (pure; any thread).
    static void ComputeFlight(const FlightData& in, ResultData& out);
    // The eased progress of a flight: slow start, slow end. A flight without duration is done.
    static float Progress(float elapsed, float duration);
    // Flights per range handed to a thread for a job of `count` flights on the current pool.
    static int RangeSize(int count);

protected:
    // Called by the static Clear on the instance.
    virtual void DropAll();

    // The frame's steps, apart so that a benchmark can time them one by one.
    // Update: merge the side list, advance every flight by dt and land those that are done.
    void Advance(float dt);
    // Update: the main-thread copy of every flight's poses into the job's input.
    void Gather();
    // Update: starts the job over the input.
    void ScheduleJob();
    // LateUpdate: waits for the job.
    void CompleteJob();
    // LateUpdate: the main-thread copy of the results onto the items, the progress
    // notifications, the release of the buffers, the unlinking of marked flights, the merge.
    void ApplyResults();

private:
    void Merge();
    // Appends to the list the job is not reading.
    void Append(ItemFlightCase&& flight);
    // Counts a flight as no longer live (marked or unlinked).
    void Forget(const StorageSlot* slot);
    ItemFlightCase* FindLive(const StorageSlot* slot);
    void FinishRunningJob();
    void ReleaseBuffers(bool freeMemory);
    static void ReturnItem(ResourceBehavior* item);

    std::vector<ItemFlightCase> flightCases;
    std::vector<ItemFlightCase> newFlightCases;
    // The job's arrays. Their memory is kept from frame to frame (only the contents live for one
    // frame), so a steady flow of flights allocates nothing.
    std::vector<FlightData> info;
    std::vector<ResultData> resultInfo;
    bool buffersHeld = false;
    engine::JobHandle handle;
    bool isFlying = false;
    bool isMarked = false;
    // Live (unmarked) flights per slot: the storages ask on every withdrawal, most often about
    // a slot nothing flies to.
    std::unordered_map<const StorageSlot*, int> liveBySlot;
    // Landings and returns of one Advance, run after the list is settled (they call out).
    struct Settled {
        engine::Ref<StorageBehavior> storage;
        StorageSlotPtr slot;
        engine::Ref<ResourceBehavior> item;
        bool lands;
    };
    std::vector<Settled> settled;

    static engine::Ref<ResourcePileFlightBehavior> instance;
};

}  // namespace Brightwell::HarborFalcon
