#pragma once

#include <cstdint>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/port/LevelData.h"

namespace Brightwell::HarborFalcon {

// The records of every world, in any order; a world is found by its id.
class LevelDatabase final : public engine::DataAsset {
public:
    std::vector<LevelData> levels;

    const std::vector<LevelData>& Levels() const { return levels; }
    // The first record with that id; null (with an error) when there is none.
    const LevelData* GetLevel(std::int32_t levelId) const;

    template <class V>
    void Fields(V& v) {
        v("levels", levels);
    }
};

}  // namespace Brightwell::HarborFalcon
