/*
 * Turns the pile data into a flat list of slots, one per grid cell, centred on the storage's
 * origin in x and z and rising from y 0. Both setters store a range and run the same rebuild,
 * which clears the old contents first. Missing data or a bad cell size leaves the list empty.
 */
#include "game/economy/SimpleEntityStorageBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void SimpleEntityStorageBehavior::SetStorageCapacity(int count) { SetStorageCapacity(DuoInt(count, count)); }

void SimpleEntityStorageBehavior::SetStorageCapacity(DuoInt range) {
    customHeight = range;
    CalculateData();
}

void SimpleEntityStorageBehavior::CalculateData() {
    if (!slots.empty()) Clear();
    slots.clear();
    nextAvailableSlotId = 0;
    SetShmiak(true);
    // Drawn anew on each rebuild, but it sets the height only while isCustomHeight is on.
    customHeightValue = customHeight.RandomBetween();

    const ResourcePileData* d = Data();
    if (!d) {
        engine::Log::ErrorF("[Carried Stack]: '{}' has no pile data; it holds nothing.", GetGameObject()->Name());
        return;
    }
    const Vector3 D = d->Dimensions();
    const Vector3 R = d->ResourceDimensions();
    // Negated comparisons, so that a NaN size is refused too.
    if (!(R.x > 0) || !(R.y > 0) || !(R.z > 0)) {
        engine::Log::ErrorF("[Carried Stack]: '{}' has a cell size that is not positive; it holds nothing.",
                            GetGameObject()->Name());
        return;
    }
    const float H = isCustomHeight ? R.y * static_cast<float>(customHeightValue) : D.y;
    const int nx = CellCount(D.x, R.x);
    const int ny = CellCount(H, R.y);
    const int nz = CellCount(D.z, R.z);
    if (nx == 0 || ny == 0 || nz == 0) return;
    // Cells stretch to use up the leftover: a width of 1 with 0.3 wide items gives 3 columns of
    // 0.333.
    const float w = D.x / static_cast<float>(nx);
    const float h = H / static_cast<float>(ny);
    const float dz = D.z / static_cast<float>(nz);
    slots.reserve(static_cast<size_t>(nx * ny * nz));
    // The list index is i * nz * nx + j * nx + k: with 3 columns and 2 rows, slot 7 is column 1,
    // row 0, floor 1.
    for (int i = 0; i < ny; ++i) {
        for (int j = 0; j < nz; ++j) {
            for (int k = 0; k < nx; ++k) {
                auto slot = std::make_shared<Slot>();
                slot->gridPos = {k, i, j};
                slot->SetRestPose({-D.x / 2 + w * (static_cast<float>(k) + 0.5f), h * (static_cast<float>(i) + 0.5f),
                                   -D.z / 2 + dz * (static_cast<float>(j) + 0.5f)},
                                  RandomSlotRotation());
                slots.push_back(std::move(slot));
            }
        }
    }
}

}  // namespace Brightwell::HarborFalcon
