#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldRule.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/UnlockedXPItemData.h"

namespace Brightwell::HarborFalcon {

// One row of the level table: reaching the level (its cumulative points) pays the reward and
// opens the locked item.
struct ExperienceLevelData {
    std::int32_t experienceRequired = 0;
    LockedByXPItem lockedItem = LockedByXPItem::None;
    std::vector<UnlockedXPItemData> unlockedBonusItems;
    std::int32_t moneyReward = 0;

    // Not authored: row index + 1, set when the database is prepared.
    std::int32_t Level = 0;
    void SetLevel(std::int32_t level) { Level = level; }

    template <class V>
    void Fields(V& v) {
        // The level table gives no default but the bonus items' empty list: a row without one
        // of the others is a data error, not a level reached at 0 points.
        v("experienceRequired", experienceRequired, engine::FieldRule::Required);
        v("lockedItem", lockedItem, engine::FieldRule::Required);
        v("unlockedBonusItems", unlockedBonusItems);
        v("moneyReward", moneyReward, engine::FieldRule::Required);
    }
};

// The highest experience level a world allows.
struct WorldExperienceData {
    std::int32_t worldNumber = 0;
    std::int32_t maxExpLevel = 0;

    template <class V>
    void Fields(V& v) {
        v("worldNumber", worldNumber, engine::FieldRule::Required);
        v("maxExpLevel", maxExpLevel, engine::FieldRule::Required);
    }
};

// The level table (row i is level i + 1), the per-world caps and the items that are never
// locked.
class ExperienceDatabase final : public engine::DataAsset {
public:
    std::vector<ExperienceLevelData> experienceData;
    std::vector<LockedByXPItem> ignoredItems;
    std::vector<WorldExperienceData> worldExperienceData;

    const std::vector<ExperienceLevelData>& ExperienceData() const { return experienceData; }

    // Numbers the rows and maps each locked item to the first row naming it (a duplicate is
    // logged).
    void Init();

    // Row `level` - 1, clamped to the table; null only for an empty table (logged).
    const ExperienceLevelData* GetDataForLevel(std::int32_t level) const;
    // The world's row, or null with "[Experience Database] Data for world {n} is not found".
    const WorldExperienceData* GetWorldData(std::int32_t worldNumber) const;
    // The world's cap; 1 for a world without a row.
    std::int32_t GetMaxExpLevelForWorld(std::int32_t worldNumber) const;
    // The points of the cap level's row: the most a player holds in that world.
    std::int32_t GetMaxXpPointForWorld(std::int32_t worldNumber) const;
    // A world without a row counts as reached.
    bool IsExperienceLimitReached(std::int32_t expLevel, std::int32_t worldNumber) const;

    // None and ignored items are open; an item the table does not name is logged and open.
    bool IsItemUnlocked(LockedByXPItem item, std::int32_t currentLevel) const;
    // 0 for ignored items; an item the table does not name (None included) is logged and 100.
    std::int32_t GetRequiredLevel(LockedByXPItem item) const;
    // The row that opens the item, or null.
    const ExperienceLevelData* FindLockedItem(LockedByXPItem item) const;

    template <class V>
    void Fields(V& v) {
        v("experienceData", experienceData, engine::FieldRule::Required);
        v("ignoredItems", ignoredItems, engine::FieldRule::Required);
        v("worldExperienceData", worldExperienceData, engine::FieldRule::Required);
    }

private:
    bool IsIgnored(LockedByXPItem item) const;

    std::map<LockedByXPItem, std::int32_t> lockedItemsDict;  // item -> row index
};

}  // namespace Brightwell::HarborFalcon
