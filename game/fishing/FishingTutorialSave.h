#pragma once

#include <cstdint>

#include "game/progression/TutorialBaseSave.h"

namespace Brightwell::HarborFalcon::Fishing {

// The fishing tutorial's saved state, "TUTORIAL:Fishing": every tutorial's record and, after
// it, the steps already sent to analytics. The fishing offer keeps its flag of the free first
// offer here too.
class FishingTutorialSave : public TutorialBaseSave {
public:
    static constexpr const char* SAVE_NAME = "TUTORIAL:Fishing";

    std::int32_t lastAnalyticsProgressSent = -1;
    bool isRVUsed = false;

    template <class V>
    void Fields(V& v) {
        TutorialBaseSave::Fields(v);
        v("lastAnalyticsProgressSent", lastAnalyticsProgressSent);
        v("isRVUsed", isRVUsed);
    }
};

}  // namespace Brightwell::HarborFalcon::Fishing
