#pragma once

#include <cstdint>
#include <vector>

#include "game/progression/UpgradeSavableObject.h"

namespace Brightwell::HarborFalcon {

// The saved level of a multi-choice upgrade plus the option chosen at each purchase: entry i
// belongs to the purchase that raised the level from i to i + 1.
class MultiChoiceUpgradeSavableObject : public UpgradeSavableObject {
public:
    MultiChoiceUpgradeSavableObject() = default;
    // Option 0 for every level from 0 to `level` inclusive.
    explicit MultiChoiceUpgradeSavableObject(std::int32_t level);

    std::vector<std::int32_t> choices;

    void AddChoice(std::int32_t choice) { choices.push_back(choice); }
    // The option of the purchase from `upgradeLevel`, or -1 when that purchase was not made.
    std::int32_t GetChoice(std::int32_t upgradeLevel) const;
    // Empties the choices; the level is not touched.
    void Reset() { choices.clear(); }
    // Records option 0 until there is one choice per level up to `level`: for jumps that skip
    // the purchases (developer and test operations).
    void FillChoicesUpTo(std::int32_t level);

    template <class V>
    void Fields(V& v) {
        UpgradeSavableObject::Fields(v);
        v("choices", choices);
    }
};

}  // namespace Brightwell::HarborFalcon
