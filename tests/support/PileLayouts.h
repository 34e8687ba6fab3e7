#pragma once

// The storage layouts tests build by hand instead of loading authored ones.
#include <memory>

#include "game/economy/ChaoticPilePositionsData.h"
#include "game/economy/ResourcePileData.h"

namespace test_support {

// A carried stack: one 0.4 x 0.3 x 0.4 cell a floor, `floors` floors high.
inline std::shared_ptr<Brightwell::HarborFalcon::ResourcePileData> StackLayout(int floors) {
    auto d = std::make_shared<Brightwell::HarborFalcon::ResourcePileData>();
    d->dimensions = {0.4f, 0.3f * static_cast<float>(floors), 0.4f};
    d->resourceDimensions = {0.4f, 0.3f, 0.4f};
    return d;
}

// A grid pile: four 0.5 cells a floor, `floors` floors high.
inline std::shared_ptr<Brightwell::HarborFalcon::ResourcePileData> GridLayout(int floors) {
    auto d = std::make_shared<Brightwell::HarborFalcon::ResourcePileData>();
    d->dimensions = {1, 0.5f * static_cast<float>(floors), 1};
    d->resourceDimensions = {0.5f, 0.5f, 0.5f};
    return d;
}

// `count` places of a chaotic pile in a column, `step` apart from 0.1 up, the column as high as
// all of them.
inline std::shared_ptr<Brightwell::HarborFalcon::ChaoticPilePositionsData> ColumnPositions(int count,
                                                                                           float step = 0.25f) {
    auto d = std::make_shared<Brightwell::HarborFalcon::ChaoticPilePositionsData>();
    for (int i = 0; i < count; ++i) d->resourcePositions.push_back({{0, 0.1f + step * static_cast<float>(i), 0}, {}});
    d->height = step * static_cast<float>(count);
    return d;
}

}  // namespace test_support
