/*
 * Gathers cases so that they can be completed, killed or waited for as one. AddTween hooks a
 * counter into the case's completion, and the collection's callback runs when that count reaches
 * the number of cases added. Killing a case does not complete it, so one killed early keeps the
 * callback from running.
 */
#include "framework/tween/TweenCaseCollection.h"

#include <utility>

namespace Brightwell {

void TweenCaseCollection::AddTween(const std::shared_ptr<TweenCase>& tweenCase) {
    if (!tweenCase) return;
    std::weak_ptr<bool> alive = alive_;
    // Appended to the case's own callbacks, so those set earlier still run. The weak flag expires
    // with the collection, so the hook does not touch a dead this.
    tweenCase->OnComplete([this, alive] {
        if (alive.lock()) OnTweenCaseComplete();
    });
    tweenCases.push_back(tweenCase);
    ++tweensCount;
}

bool TweenCaseCollection::IsComplete() const {
    for (const auto& c : tweenCases)
        if (!c->isCompleted) return false;
    return true;
}

void TweenCaseCollection::Complete() {
    for (const auto& c : tweenCases) c->Complete();
}

void TweenCaseCollection::Kill() {
    for (const auto& c : tweenCases) c->Kill();
}

void TweenCaseCollection::OnComplete(TweenCallback callback) {
    if (!callback) return;
    if (!onCompleteCallback) {
        onCompleteCallback = std::move(callback);
    } else {
        onCompleteCallback = [first = std::move(onCompleteCallback), second = std::move(callback)] {
            first();
            second();
        };
    }
}

void TweenCaseCollection::OnTweenCaseComplete() {
    ++completedTweensCount;
    if (completedTweensCount == tweensCount && onCompleteCallback) {
        // Moved out before the call, so the callback can set a new one without overwriting the
        // function being run.
        TweenCallback call = std::move(onCompleteCallback);
        onCompleteCallback = nullptr;
        call();
    }
}

TweenCaseCollection& operator+(TweenCaseCollection& collection, const std::shared_ptr<TweenCase>& tweenCase) {
    collection.AddTween(tweenCase);
    return collection;
}

}  // namespace Brightwell
