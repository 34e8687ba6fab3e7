#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// The experience of the whole game (one record, "Experience"). The controller changes it in
// place, so there is nothing to copy in before a write.
class ExperienceSave : public ISaveObject {
public:
    std::int32_t currentLevel = 1;
    std::int32_t currentExperiencePoints = 0;  // cumulative, never spent

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("currentLevel", currentLevel);
        v("currentExperiencePoints", currentExperiencePoints);
    }
};

}  // namespace Brightwell::HarborFalcon
