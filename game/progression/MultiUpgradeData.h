#pragma once

#include <string>

namespace Brightwell::HarborFalcon {

// One option of a multi-choice stage; the boat's part options build on it.
class MultiUpgradeData {
public:
    virtual ~MultiUpgradeData() = default;

    std::string preview;  // sprite name

    const std::string& Preview() const { return preview; }

    template <class V>
    void Fields(V& v) {
        v("preview", preview);
    }
};

}  // namespace Brightwell::HarborFalcon
