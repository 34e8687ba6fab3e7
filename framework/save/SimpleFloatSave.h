#pragma once

#include "framework/save/ISaveObject.h"

namespace Brightwell {

// One float kept next to the save records. It is deliberately not serialisable: registering it
// for the file is refused, so a save that holds one cannot be written (and says so).
class SimpleFloatSave : public ISaveObject {
public:
    static constexpr bool kSerializable = false;

    float value = 0.0f;

    float Value() const { return value; }
    void SetValue(float v) { value = v; }

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

}  // namespace Brightwell
