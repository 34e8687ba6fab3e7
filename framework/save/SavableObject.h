#pragma once

#include "framework/save/ISaveObject.h"

namespace Brightwell {

// An empty record: a placeholder that only marks a name as taken.
class SavableObject : public ISaveObject {
public:
    void Flush() override {}

    template <class V>
    void Fields(V&) {}
};

}  // namespace Brightwell
