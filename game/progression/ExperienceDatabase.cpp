/*
 * Answers which row belongs to a level, which level opens an item and how far a world lets the
 * player climb. Init numbers the rows and builds lockedItemsDict, which maps an item to its row
 * index, so it must run before the item queries and again after the rows change. Lookups by level
 * read the table directly and do not depend on it.
 */
#include "game/progression/ExperienceDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void ExperienceDatabase::Init() {
    // Cleared first so that a second Init does not report its own earlier entries as duplicates.
    lockedItemsDict.clear();
    for (size_t i = 0; i < experienceData.size(); ++i) {
        ExperienceLevelData& row = experienceData[i];
        row.SetLevel(static_cast<std::int32_t>(i) + 1);
        if (row.lockedItem == LockedByXPItem::None) continue;
        // The first row naming an item wins: if levels 3 and 7 both name it, it opens at 3 and the
        // later row is logged.
        if (lockedItemsDict.count(row.lockedItem)) {
            engine::Log::Error("Duplicate locked item found: " + engine::EnumToString(row.lockedItem));
            continue;
        }
        lockedItemsDict.emplace(row.lockedItem, static_cast<std::int32_t>(i));
    }
}

const ExperienceLevelData* ExperienceDatabase::GetDataForLevel(std::int32_t level) const {
    if (experienceData.empty()) {
        engine::Log::Error("[Experience Database] The level table is empty");
        return nullptr;
    }
    const std::int64_t last = static_cast<std::int64_t>(experienceData.size()) - 1;
    // Levels outside the table go to the nearest row: with 10 rows, level 0 gives the first and
    // level 11 the last. The 64-bit subtraction keeps the smallest int32 level from overflowing.
    const std::int64_t index = std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0, last);
    return &experienceData[static_cast<size_t>(index)];
}

const WorldExperienceData* ExperienceDatabase::GetWorldData(std::int32_t worldNumber) const {
    for (const WorldExperienceData& w : worldExperienceData)
        if (w.worldNumber == worldNumber) return &w;
    engine::Log::Error("[Experience Database] Data for world " + std::to_string(worldNumber) + " is not found");
    return nullptr;
}

std::int32_t ExperienceDatabase::GetMaxExpLevelForWorld(std::int32_t worldNumber) const {
    const WorldExperienceData* w = GetWorldData(worldNumber);
    return w ? w->maxExpLevel : 1;
}

std::int32_t ExperienceDatabase::GetMaxXpPointForWorld(std::int32_t worldNumber) const {
    const ExperienceLevelData* row = GetDataForLevel(GetMaxExpLevelForWorld(worldNumber));
    return row ? row->experienceRequired : 0;
}

bool ExperienceDatabase::IsExperienceLimitReached(std::int32_t expLevel, std::int32_t worldNumber) const {
    const WorldExperienceData* w = GetWorldData(worldNumber);
    // A world without data counts as capped, so no level is gained there.
    return !w || expLevel >= w->maxExpLevel;
}

bool ExperienceDatabase::IsIgnored(LockedByXPItem item) const {
    return std::find(ignoredItems.begin(), ignoredItems.end(), item) != ignoredItems.end();
}

const ExperienceLevelData* ExperienceDatabase::FindLockedItem(LockedByXPItem item) const {
    auto it = lockedItemsDict.find(item);
    // The index dates from Init, so it is checked against the table's present size before use.
    if (it == lockedItemsDict.end() || static_cast<size_t>(it->second) >= experienceData.size()) return nullptr;
    return &experienceData[static_cast<size_t>(it->second)];
}

bool ExperienceDatabase::IsItemUnlocked(LockedByXPItem item, std::int32_t currentLevel) const {
    if (item == LockedByXPItem::None || IsIgnored(item)) return true;
    if (const ExperienceLevelData* row = FindLockedItem(item)) return currentLevel >= row->Level;
    engine::Log::Error("Locked item is not found in dictionary: " + engine::EnumToString(item));
    return true;
}

std::int32_t ExperienceDatabase::GetRequiredLevel(LockedByXPItem item) const {
    if (IsIgnored(item)) return 0;
    if (const ExperienceLevelData* row = FindLockedItem(item)) return row->Level;
    engine::Log::Error("Locked item is not found in dictionary: " + engine::EnumToString(item));
    return 100;
}

}  // namespace Brightwell::HarborFalcon
