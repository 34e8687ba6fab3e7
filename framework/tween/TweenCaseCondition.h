#pragma once

#include <functional>
#include <utility>

#include "framework/tween/TweenCase.h"

namespace Brightwell {

// Asks its callback every pass; the callback calls Complete() on the case once its condition
// holds.
class TweenCaseCondition final : public TweenCase {
public:
    using TweenConditionCallback = std::function<void(TweenCaseCondition*)>;

    explicit TweenCaseCondition(TweenConditionCallback callback) : callback(std::move(callback)) {
        duration = kEndless;
    }

    TweenConditionCallback callback;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (callback) callback(this);
    }
    void DefaultComplete() override {}
};

}  // namespace Brightwell
