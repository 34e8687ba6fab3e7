#pragma once

#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A delayed call: only its completion callback matters.
class TweenCaseDefault final : public TweenCase {
public:
    bool Validate() override { return true; }
    void Invoke(float) override {}
    void DefaultComplete() override {}
};

}  // namespace Brightwell
