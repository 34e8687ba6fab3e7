#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon::Fishing {

// The fishing tutorial's saved state, "TUTORIAL:Fishing". The fishing offer keeps its flag of
// the free first offer here too.
class FishingTutorialSave : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "TUTORIAL:Fishing";

    bool isActive = false;
    bool isFinished = false;
    std::int32_t progress = 0;
    std::int32_t lastAnalyticsProgressSent = -1;
    bool isRVUsed = false;

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("isActive", isActive);
        v("isFinished", isFinished);
        v("progress", progress);
        v("lastAnalyticsProgressSent", lastAnalyticsProgressSent);
        v("isRVUsed", isRVUsed);
    }
};

}  // namespace Brightwell::HarborFalcon::Fishing
