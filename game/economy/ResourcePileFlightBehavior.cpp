/*
 * Moves items through the air to their storage slots, with the curve arithmetic done in a parallel
 * job. Update advances the clocks, lands finished flights, copies the rest into an input array and
 * schedules the job; LateUpdate waits for it and writes the poses to the transforms. While
 * isFlying is set, flightCases must keep its order because results are matched by index, so new
 * flights wait in newFlightCases and ended ones are only marked. liveBySlot counts the unmarked
 * flights of each slot, so ending a single flight goes with one call to Forget.
 */
#include "game/economy/ResourcePileFlightBehavior.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

engine::Ref<ResourcePileFlightBehavior> ResourcePileFlightBehavior::instance;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Closer than this the two rotations are interpolated linearly: the sine below would vanish.
constexpr float kSlerpThreshold = 0.9995f;

Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Quad(Vector3 a, Vector3 b, Vector3 c, float t) { return Lerp(Lerp(a, b, t), Lerp(b, c, t), t); }

}  // namespace

ResourcePileFlightBehavior::~ResourcePileFlightBehavior() {
    // The job reads this object's arrays: it must be over before they go.
    handle.Complete();
}

// The service that woke last is the current one. OnDestroy therefore clears the pointer only if it
// still refers to the object being destroyed.
void ResourcePileFlightBehavior::Awake() { instance = this; }

void ResourcePileFlightBehavior::OnDisable() {
    // No late pass will come for a job scheduled this frame.
    FinishRunningJob();
}

void ResourcePileFlightBehavior::OnDestroy() {
    FinishRunningJob();
    if (instance.Get() == this) instance = nullptr;
}

// --- The frame --------------------------------------------------------------------------------

void ResourcePileFlightBehavior::Update() {
    // Picks up a job that no late pass has finished. It must come before Advance, which reorders
    // the list the results are matched against.
    FinishRunningJob();
    Advance(engine::Time::DeltaTime());
    if (flightCases.empty()) return;
    Gather();
    ScheduleJob();
}

void ResourcePileFlightBehavior::LateUpdate() { FinishRunningJob(); }

void ResourcePileFlightBehavior::FinishRunningJob() {
    if (!isFlying) return;
    CompleteJob();
    ApplyResults();
}

// Call only while no results are pending, since it lengthens flightCases. Marked flights are
// dropped without Forget because whoever marked them has already called it.
void ResourcePileFlightBehavior::Merge() {
    for (ItemFlightCase& c : newFlightCases)
        if (!c.removeMark) flightCases.push_back(std::move(c));
    newFlightCases.clear();
}

// Works in two passes: the first updates the clocks and compacts the list, the second lands or
// returns the items that came out of it. Callbacks run in the second pass only, when flights may
// be added or removed freely.
void ResourcePileFlightBehavior::Advance(float dt) {
    Merge();
    settled.clear();
    size_t kept = 0;
    for (size_t i = 0; i < flightCases.size(); ++i) {
        ItemFlightCase& c = flightCases[i];
        bool keep = false;
        if (!c.removeMark) {
            StorageBehavior* storage = c.storage.Get();
            ResourceBehavior* item = c.item.Get();
            if (!storage) {
                // The destination is gone: its item must not hang in the air forever.
                Forget(c.slot.get());
                settled.push_back({nullptr, c.slot, c.item, false});
            } else if (!item) {
                // Nothing left to move into that slot.
                Forget(c.slot.get());
            } else {
                // The w parts carry the clock: key1.w is the elapsed time and key2.w the duration.
                // With a duration of 0.5 and steps of 0.2, the flight goes on at 0.2 and 0.4 and
                // lands on the third step, as 0.6 is past the end.
                float& elapsed = c.data.key1.w;
                const float duration = c.data.key2.w;
                // A flight without duration lands now, even while time stands still.
                if (duration > 0 && elapsed + dt <= duration) {
                    elapsed += dt;
                    keep = true;
                } else {
                    Forget(c.slot.get());
                    settled.push_back({c.storage, c.slot, c.item, true});
                }
            }
        }
        if (!keep) continue;
        // Survivors slide down over the dropped entries in one pass and keep their order. The test
        // avoids moving an element onto itself.
        if (kept != i) flightCases[kept] = std::move(c);
        ++kept;
    }
    flightCases.resize(kept);
    isMarked = false;

    // Landings call out (landing reactions); the list is settled by now.
    for (Settled& s : settled) {
        ResourceBehavior* item = s.item.Get();
        if (s.lands) {
            StorageBehavior* storage = s.storage.Get();
            // A landing reaction earlier in this loop may have emptied the slot or given it
            // another item, so the pair is checked again before landing.
            if (storage && item && s.slot->Item() == item) Land(storage, *s.slot);
            continue;
        }
        // The slot lets go of the item before it returns to the pool, unless it already holds a
        // different one.
        if (s.slot->Item() == item) s.slot->item = nullptr;
        ReturnItem(item);
    }
    settled.clear();
}

// Takes a snapshot of all the job needs, so that worker threads touch no transforms, slots or
// storages. Entry i of the input belongs to flight i, and its result comes back at the same index.
void ResourcePileFlightBehavior::Gather() {
    const size_t n = flightCases.size();
    info.resize(n);
    resultInfo.resize(n);
    buffersHeld = true;
    // Flights into one storage tend to sit together: its pose is read once for them.
    const StorageBehavior* last = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    for (size_t i = 0; i < n; ++i) {
        const ItemFlightCase& c = flightCases[i];
        FlightData& d = info[i];
        d = c.data;
        if (const StorageBehavior* storage = c.storage.Get()) {
            if (storage != last) {
                const engine::Transform* t = storage->GetTransform();
                position = t->Position();
                rotation = t->Rotation();
                scale = t->LossyScale();
                last = storage;
            }
            d.storagePosition = position;
            d.storageRotation = rotation;
        }
        // Scaled as the storage is now (a carried stack squashes under landings), so the item
        // meets the slot where it will be drawn once it is parented there.
        d.adjustedLocalPos = Vector3::Scale(c.slot->adjustedLocalPos, scale);
        d.adjustedLocalRotation = c.slot->adjustedLocalRotation;
    }
}

void ResourcePileFlightBehavior::ScheduleJob() {
    const int n = static_cast<int>(std::min(info.size(), resultInfo.size()));
    if (n == 0) return;
    const FlightData* in = info.data();
    ResultData* out = resultInfo.data();
    // The job keeps raw pointers into both arrays, so neither may be resized or freed until
    // CompleteJob has returned.
    handle = engine::Jobs::ParallelForRange(n, RangeSize(n), [in, out](int begin, int end) {
        for (int i = begin; i < end; ++i) ComputeFlight(in[i], out[i]);
    });
    isFlying = true;
}

int ResourcePileFlightBehavior::RangeSize(int count) {
    // Each claim of a range costs the pool an atomic step shared by every thread; ranges of
    // one inner batch spend more time claiming than computing. Whole inner batches are handed
    // out a few ranges per thread instead.
    const bool pooled = engine::Jobs::IsInitialized() && !engine::Jobs::IsInline();
    const int threads = pooled ? engine::Jobs::WorkerCount() + 1 : 1;
    const int ranges = threads * kRangesPerThread;
    // Both divisions round up, so the ranges cover every flight. If there were 8 ranges and
    // batches of 4, 100 flights would give 13 per range, rounded up to 16.
    const int perRange = (count + ranges - 1) / ranges;
    const int batches = (perRange + kInnerBatch - 1) / kInnerBatch;
    return std::max(1, batches) * kInnerBatch;
}

void ResourcePileFlightBehavior::CompleteJob() {
    handle.Complete();
    handle = {};
}

void ResourcePileFlightBehavior::ApplyResults() {
    // Still in the job state while the results are applied: a destination's reaction that
    // starts or ends flights must not reshape the list being walked.
    const size_t n = std::min(flightCases.size(), resultInfo.size());
    for (size_t i = 0; i < n; ++i) {
        ItemFlightCase& c = flightCases[i];
        // An earlier OnFlightFinished in this loop may have ended this flight.
        if (c.removeMark) continue;
        const ResultData& r = resultInfo[i];
        // The notified flag limits this to one call per flight, at the first result past the
        // threshold.
        if (!c.notified && r.position.w > kNotifyProgress) {
            c.notified = true;
            if (StorageBehavior* storage = c.storage.Get()) storage->OnFlightFinished();
        }
        // Tested again because the reaction just called can end this very flight or take its item
        // away.
        if (c.removeMark || !c.item) continue;
        c.itemTransform->SetPositionAndRotation(Xyz(r.position), r.rotation);
    }
    // From here on Append writes straight to flightCases, and the marked entries can be erased
    // without upsetting the indices.
    isFlying = false;
    ReleaseBuffers(false);
    if (isMarked) std::erase_if(flightCases, [](const ItemFlightCase& c) { return c.removeMark; });
    isMarked = false;
    Merge();
}

// Clearing keeps the capacity for the next frame; only freeMemory gives the memory back, by
// swapping with empty vectors.
void ResourcePileFlightBehavior::ReleaseBuffers(bool freeMemory) {
    // Released at most once per schedule: a second release finds nothing to do.
    if (buffersHeld) {
        info.clear();
        resultInfo.clear();
        buffersHeld = false;
    }
    if (freeMemory) {
        std::vector<FlightData>().swap(info);
        std::vector<ResultData>().swap(resultInfo);
    }
}

// --- The job ----------------------------------------------------------------------------------

float ResourcePileFlightBehavior::Progress(float elapsed, float duration) {
    if (!(duration > 0)) return 1.0f;
    float t = elapsed / duration;
    if (!(t > 0)) t = 0;  // NaN too
    if (t > 1) t = 1;
    // Eases in and out along a half cosine: a quarter of the time gives about 0.15 of the way,
    // half the time gives 0.5, and the full time gives 1.
    return (1.0f - std::cos(kPi * t)) * 0.5f;
}

// The position is a cubic Bezier curve, built by blending two quadratic ones. Progress 0 gives the
// start and 1 the target. The target is computed from the storage's current pose, so the curve
// follows a storage that moves.
void ResourcePileFlightBehavior::ComputeFlight(const FlightData& in, ResultData& out) {
    const Quaternion& sr = in.storageRotation;
    const Vector3 target = in.storagePosition + sr * in.adjustedLocalPos;
    const Vector3 c1 = in.startPosition + sr * Xyz(in.key1);
    const Vector3 c2 = target + sr * Xyz(in.key2);
    const float p = Progress(in.key1.w, in.key2.w);

    const Vector3 q1 = Quad(in.startPosition, c1, c2, p);
    const Vector3 q2 = Quad(c1, c2, target, p);
    const Vector3 position = q1 + (q2 - q1) * p;

    const Quaternion& a = in.startRotation;
    Quaternion b = sr * in.adjustedLocalRotation;
    float d = Quaternion::Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping the sign makes the item turn
    // the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    Quaternion rotation;
    if (d < kSlerpThreshold) {
        const float theta0 = std::acos(d);
        const float theta = theta0 * p;
        // sin(acos(d)) without a second call; d < 0.9995 keeps it well above zero.
        const float s1 = std::sin(theta) / std::sqrt(1.0f - d * d);
        // At p = 1 the angle equals theta0, so s1 is 1 and s0 is d - d = 0: exactly the slot's
        // rotation.
        const float s0 = std::cos(theta) - d * s1;
        rotation = {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
    } else {
        rotation =
            Quaternion{a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p, a.z + (b.z - a.z) * p, a.w + (b.w - a.w) * p}
                .Normalized();
    }
    out.position = {position.x, position.y, position.z, p};
    out.rotation = rotation;
}

// --- Operations -------------------------------------------------------------------------------

void ResourcePileFlightBehavior::Append(ItemFlightCase&& flight) {
    // Counted at once even when the flight goes to the side list, so Has and Remove find it during
    // a job.
    ++liveBySlot[flight.slot.get()];
    (isFlying ? newFlightCases : flightCases).push_back(std::move(flight));
}

void ResourcePileFlightBehavior::Forget(const StorageSlot* slot) {
    auto it = liveBySlot.find(slot);
    if (it == liveBySlot.end()) return;
    if (--it->second <= 0) liveBySlot.erase(it);
}

// The map lookup spares a scan of both lists when the slot has no flight. Do not keep the returned
// pointer across an append or erase, which may move the elements.
ResourcePileFlightBehavior::ItemFlightCase* ResourcePileFlightBehavior::FindLive(const StorageSlot* slot) {
    if (!Has(slot)) return nullptr;
    for (ItemFlightCase& c : flightCases)
        if (!c.removeMark && c.slot.get() == slot) return &c;
    for (ItemFlightCase& c : newFlightCases)
        if (!c.removeMark && c.slot.get() == slot) return &c;
    return nullptr;
}

void ResourcePileFlightBehavior::Fly(StorageBehavior* storage, const StorageSlotPtr& slot) {
    if (!slot) return;
    ResourceBehavior* item = slot->Item();
    if (!storage) {
        // With no destination the item is just hidden; it is not returned to the pool.
        if (item) item->GetGameObject()->SetActive(false);
        return;
    }
    if (!item) return;
    // Switched off, the service would never move it.
    if (!IsActiveAndEnabled()) {
        Land(storage, *slot);
        return;
    }
    // One flight per slot: a slot flown into again takes the newer flight.
    if (Has(slot.get())) Remove(slot.get());

    const ResourcePileData* d = storage->Data();
    const engine::Transform* t = storage->GetTransform();
    const engine::Transform* it = item->GetTransform();
    const Vector3 target = t->TransformPoint(slot->adjustedLocalPos);
    const Vector3 start = it->Position();
    float duration = 0;
    if (d) {
        const float speed = d->Speed();
        if (speed > 0 && std::isfinite(speed)) {
            // Measured once, in a straight line to where the slot is now; a storage that moves
            // later changes the path but not the duration.
            duration = Vector3::Distance(start, target) / speed;
        } else {
            engine::Log::ErrorF("[Item Flight]: '{}' has a flight speed that is not positive; its items land at once.",
                                storage->GetGameObject()->Name());
        }
    }
    if (!std::isfinite(duration)) duration = 0;

    ItemFlightCase flight;
    flight.storage = storage;
    flight.slot = slot;
    flight.item = item;
    flight.itemTransform = item->GetTransform();
    const Vector3 k1 = d ? d->Key1().RandomBetween() : Vector3::Zero();
    const Vector3 k2 = d ? d->Key2().RandomBetween() : Vector3::Zero();
    flight.data.key1 = {k1.x, k1.y, k1.z, 0};
    flight.data.key2 = {k2.x, k2.y, k2.z, duration};
    flight.data.startPosition = start;
    flight.data.startRotation = it->Rotation();
    Append(std::move(flight));
}

bool ResourcePileFlightBehavior::Has(const StorageSlot* slot) const { return liveBySlot.count(slot) != 0; }

void ResourcePileFlightBehavior::Remove(const StorageSlot* slot) {
    if (!Has(slot)) return;
    for (size_t i = 0; i < flightCases.size(); ++i) {
        ItemFlightCase& c = flightCases[i];
        if (c.removeMark || c.slot.get() != slot) continue;
        Forget(slot);
        // During a job the entry stays in place as a marked one, because erasing it would pair the
        // later flights with the wrong results.
        if (isFlying) {
            c.removeMark = true;
            isMarked = true;
        } else {
            flightCases.erase(flightCases.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
    // The job never reads the side list: its flights go at once.
    for (size_t i = 0; i < newFlightCases.size(); ++i) {
        if (newFlightCases[i].removeMark || newFlightCases[i].slot.get() != slot) continue;
        Forget(slot);
        newFlightCases.erase(newFlightCases.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Swaps the item in mid-flight while the clock and curve carry on. The cached transform must
// change together with the item. If the slot is now empty, the next Advance drops the flight.
void ResourcePileFlightBehavior::ChangeItem(const StorageSlot* slot) {
    ItemFlightCase* c = FindLive(slot);
    if (!c) return;
    ResourceBehavior* item = slot->Item();
    c->item = item;
    c->itemTransform = item ? item->GetTransform() : nullptr;
}

// Ends the flights into this storage and returns their items to the pool. The slots themselves are
// not changed here.
void ResourcePileFlightBehavior::Clear(StorageBehavior* storage) {
    if (!storage) return;
    std::vector<engine::Ref<ResourceBehavior>> items;
    // The predicate has side effects: it calls Forget and collects the item, so it must run once
    // per flight, as std::erase_if does.
    auto ends = [&](ItemFlightCase& c) {
        if (c.removeMark || c.storage.Get() != storage) return false;
        Forget(c.slot.get());
        items.push_back(c.item);
        return true;
    };
    if (isFlying) {
        for (ItemFlightCase& c : flightCases) {
            if (!ends(c)) continue;
            c.removeMark = true;
            isMarked = true;
        }
    } else {
        std::erase_if(flightCases, ends);
    }
    std::erase_if(newFlightCases, ends);
    // Deactivating calls out; the lists are settled first.
    for (const engine::Ref<ResourceBehavior>& item : items) ReturnItem(item.Get());
}

// Leaves out flights waiting in the side list and includes marked ones until they are erased.
int ResourcePileFlightBehavior::Count() const { return static_cast<int>(flightCases.size()); }

void ResourcePileFlightBehavior::Clear() {
    if (ResourcePileFlightBehavior* service = instance.Get()) service->DropAll();
}

void ResourcePileFlightBehavior::DropAll() {
    // Waits for the job but discards its results, because the flights they belong to are about to
    // go. Items are neither landed nor returned to the pool.
    if (isFlying) {
        CompleteJob();
        isFlying = false;
    }
    flightCases.clear();
    newFlightCases.clear();
    liveBySlot.clear();
    settled.clear();
    isMarked = false;
    ReleaseBuffers(true);
}

void ResourcePileFlightBehavior::ReturnItem(ResourceBehavior* item) {
    if (!item) return;
    item->ReturnToPool();
    // Resets the scale so that the next user of the pooled item does not inherit a changed size.
    item->GetTransform()->SetLocalScale(Vector3::One());
}

void ResourcePileFlightBehavior::Land(StorageBehavior* storage, StorageSlot& slot) {
    ResourceBehavior* item = slot.Item();
    if (!storage || !item) return;
    engine::Transform* t = item->GetTransform();
    // Parenting comes first because the pose that follows is relative to the storage.
    t->SetParent(storage->GetTransform(), false);
    t->SetLocalPosition(slot.adjustedLocalPos);
    t->SetLocalRotation(slot.adjustedLocalRotation);
    t->SetLocalScale(Vector3::One());
    // Marks the item as landed before OnStored is called, so a reaction already sees the slot's
    // final state.
    slot.isStill = false;
    if (storage->Shmiak()) item->OnStored();
}

}  // namespace Brightwell::HarborFalcon
