#pragma once

#include <functional>
#include <utility>

#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A float from start to result handed to a callback each pass (not clamped: overshooting
// curves overshoot).
class TweenCaseFloat final : public TweenCase {
public:
    using TweenFloatCallback = std::function<void(float)>;

    TweenCaseFloat(float startValue, float resultValue, TweenFloatCallback callback)
        : startValue(startValue), resultValue(resultValue), callback(std::move(callback)) {}

    float startValue;
    float resultValue;
    TweenFloatCallback callback;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (callback) callback(startValue + (resultValue - startValue) * Interpolate(state));
    }
    void DefaultComplete() override {
        if (callback) callback(resultValue);
    }
};

}  // namespace Brightwell
