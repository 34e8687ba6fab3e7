#pragma once

#include <cstdint>
#include <vector>

#include "framework/save/ISaveObject.h"

namespace Brightwell {

// The store's older record: the same members. Kept so an old file's unlocks can be carried over.
struct StoreSaveData {
    std::vector<std::int32_t> unlockedProductsIds;
    std::int32_t selectedCharacterSkinId = 0;
    std::int32_t selectedEnvironmentSkinId = 0;
};

// The save record "store": the unlocked product ids in unlock order (no duplicates) and the
// selected product of the player-skin type and of any other type; 0 until a selection.
class StoreSave : public ISaveObject {
public:
    std::vector<std::int32_t> unlockedProductsIds;
    std::int32_t selectedCharacterSkinId = 0;
    std::int32_t selectedEnvironmentSkinId = 0;

    void Flush() override {}

    void MigrateFromOldSave(const StoreSaveData& old) { unlockedProductsIds = old.unlockedProductsIds; }

    template <class V>
    void Fields(V& v) {
        v("unlockedProductsIds", unlockedProductsIds);
        v("selectedCharacterSkinId", selectedCharacterSkinId);
        v("selectedEnvironmentSkinId", selectedEnvironmentSkinId);
    }
};

}  // namespace Brightwell
