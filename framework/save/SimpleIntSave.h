#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell {

// One saved integer (the saved counters use it).
class SimpleIntSave : public ISaveObject {
public:
    std::int32_t value = 0;

    std::int32_t Value() const { return value; }
    void SetValue(std::int32_t v) { value = v; }

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

}  // namespace Brightwell
