#pragma once

#include <memory>
#include <vector>

#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A group of cases with one callback for when all of them have completed.
class TweenCaseCollection {
public:
    TweenCaseCollection() = default;
    TweenCaseCollection(const TweenCaseCollection&) = delete;
    TweenCaseCollection& operator=(const TweenCaseCollection&) = delete;

    std::vector<std::shared_ptr<TweenCase>> tweenCases;
    TweenCallback onCompleteCallback;
    int completedTweensCount = 0;
    int tweensCount = 0;

    const std::vector<std::shared_ptr<TweenCase>>& TweenCases() const { return tweenCases; }

    void AddTween(const std::shared_ptr<TweenCase>& tweenCase);
    // True when every collected case has completed (also when there are none).
    bool IsComplete() const;
    void Complete();
    void Kill();
    void OnComplete(TweenCallback callback);
    // Hooked into every collected case's completion; the collection's callback runs when the
    // last one completes.
    void OnTweenCaseComplete();

private:
    // The cases' completion hooks hold this weakly: a collection nobody keeps simply stops
    // counting, and cases never keep their collection (which keeps them) alive.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

TweenCaseCollection& operator+(TweenCaseCollection& collection, const std::shared_ptr<TweenCase>& tweenCase);

}  // namespace Brightwell
