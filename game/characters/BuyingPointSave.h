#pragma once

#include "framework/save/SimpleIntSave.h"

namespace Brightwell::HarborFalcon {

// The saved progress of one buying point: the money paid so far (`value`) and whether the
// price was paid in full. Cleared after every completed purchase, so it only ever holds a
// partial payment (or, for a boat zone, a payment whose part is not chosen yet).
class BuyingPointSave : public SimpleIntSave {
public:
    bool isBought = false;

    bool IsBought() const { return isBought; }
    void Reset() {
        value = 0;
        isBought = false;
    }

    template <class V>
    void Fields(V& v) {
        SimpleIntSave::Fields(v);
        v("isBought", isBought);
    }
};

}  // namespace Brightwell::HarborFalcon
