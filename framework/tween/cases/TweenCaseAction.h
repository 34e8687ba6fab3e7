#pragma once

#include <functional>
#include <utility>

#include "framework/tween/TweenCase.h"

namespace Brightwell {

// Hands start, result and the eased progress to an action each pass (1 at completion); the
// action does the interpolation itself.
template <class TValue>
class TweenCaseAction final : public TweenCase {
public:
    using TweenAction = std::function<void(TValue startValue, TValue resultValue, float progress)>;

    TweenCaseAction(TValue startValue, TValue resultValue, TweenAction action)
        : action(std::move(action)), startValue(startValue), resultValue(resultValue) {}

    TweenAction action;
    TValue startValue;
    TValue resultValue;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (action) action(startValue, resultValue, Interpolate(state));
    }
    void DefaultComplete() override {
        if (action) action(startValue, resultValue, 1.0f);
    }
};

}  // namespace Brightwell
