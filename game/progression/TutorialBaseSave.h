#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// The saved state of one tutorial. The tutorial changes it in place, so there is nothing to
// copy in before a write. It sits below the fishing spot because the fishing tutorial's record,
// which the spot's offer reads, extends it.
class TutorialBaseSave : public ISaveObject {
public:
    bool isActive = false;      // started
    bool isFinished = false;    // done or skipped
    std::int32_t progress = 0;  // the step to resume at

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("isActive", isActive);
        v("isFinished", isFinished);
        v("progress", progress);
    }
};

}  // namespace Brightwell::HarborFalcon
