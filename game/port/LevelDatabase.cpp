/*
 * Finds a world's record by scanning levels; the returned pointer points into that vector and
 * dangles once it reallocates.
 */
#include "game/port/LevelDatabase.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

const LevelData* LevelDatabase::GetLevel(std::int32_t levelId) const {
    for (const LevelData& level : levels)
        if (level.levelID == levelId) return &level;
    engine::Log::ErrorF("[Level]: Level with {} id is missing!", levelId);
    return nullptr;
}

}  // namespace Brightwell::HarborFalcon
