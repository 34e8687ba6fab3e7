#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A colour from start to result, per channel and not clamped, handed to a callback each pass.
class TweenCaseColor final : public TweenCase {
public:
    using TweenColorCallback = std::function<void(engine::Color)>;

    TweenCaseColor(engine::Color startValue, engine::Color resultValue, TweenColorCallback callback)
        : startValue(startValue), resultValue(resultValue), callback(std::move(callback)) {}

    engine::Color startValue;
    engine::Color resultValue;
    TweenColorCallback callback;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (callback) callback(engine::Color::LerpUnclamped(startValue, resultValue, Interpolate(state)));
    }
    void DefaultComplete() override {
        if (callback) callback(resultValue);
    }
};

}  // namespace Brightwell
