#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"
#include "framework/core/DuoFloat.h"

namespace Brightwell::HarborFalcon {

// The layout of a floor money stack: its footprint, one bill's size (x and z cut the footprint
// into slots, y is a layer's height), the random yaw of each slot, and what each layer holds.
class MoneyStackData final : public engine::DataAsset {
public:
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 moneyItemSize{1, 0.1f, 1};
    DuoFloat randomSlotRotationY;           // degrees
    std::vector<std::int32_t> layerValues;  // money in layer 0, 1, 2 ... when full

    engine::Vector3 Size() const { return size; }
    engine::Vector3 MoneyItemSize() const { return moneyItemSize; }
    const DuoFloat& RandomSlotRotationY() const { return randomSlotRotationY; }
    const std::vector<std::int32_t>& LayerValues() const { return layerValues; }

    template <class V>
    void Fields(V& v) {
        v("size", size);
        v("moneyItemSize", moneyItemSize);
        v("randomSlotRotationY", randomSlotRotationY);
        v("layerValues", layerValues);
    }
};

}  // namespace Brightwell::HarborFalcon
