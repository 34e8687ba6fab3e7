#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// Which world the game is in (one record, "level"). Changed in place by the level load, so
// nothing is copied in before a write.
class GlobalLevelSave : public ISaveObject {
public:
    std::int32_t currentLevelNumber = 1;
    std::int32_t maxAllowedLevel = 1;  // kept for old files; nothing reads it

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("currentLevelNumber", currentLevelNumber);
        v("maxAllowedLevel", maxAllowedLevel);
    }
};

// One world's own progress, saved under the name of its scene.
class LevelSave : public ISaveObject {
public:
    std::int32_t openedPier = 0;  // the last dock offered for opening

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("openedPier", openedPier);
    }
};

}  // namespace Brightwell::HarborFalcon
