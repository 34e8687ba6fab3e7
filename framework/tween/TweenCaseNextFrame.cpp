/*
 * Runs a callback after a number of passes of one loop. StartTween fixes the target frame, Invoke
 * compares it with that loop's counter on each pass and requests completion, and DefaultComplete
 * makes the call. The three kinds differ only in their loop and the counter they read.
 */
#include "framework/tween/TweenCaseNextFrame.h"

#include <utility>

#include "framework/tween/Tween.h"

namespace Brightwell {

TweenCaseNextFrame::TweenCaseNextFrame(TweenCallback callback, int framesOffset)
    : callback(std::move(callback)), framesOffset(framesOffset) {
    // Keeps elapsed time from completing the case before the frame test does.
    duration = kEndless;
}

std::shared_ptr<TweenCase> TweenCaseNextFrame::StartTween() {
    // Set before the case enters its loop, and not in the constructor, where the pure virtual
    // CurrentFrame cannot be called. Counter 41 with offset 2 gives 43.
    resultFrame = CurrentFrame() + framesOffset;
    return TweenCase::StartTween();
}

void TweenCaseNextFrame::Invoke(float) {
    if (CheckFrameState()) Complete();
}

void TweenCaseNextFrame::DefaultComplete() {
    // Taken out first: the callback may start new cases or even drop this one.
    TweenCallback call = std::move(callback);
    // A moved-from std::function has an unspecified value; clearing it makes a repeated completion
    // do nothing.
    callback = nullptr;
    if (call) call();
}

TweenCaseUpdateNextFrame::TweenCaseUpdateNextFrame(TweenCallback callback, int framesOffset)
    : TweenCaseNextFrame(std::move(callback), framesOffset) {
    // Must match the counter read below, or the case would wait on another loop's passes.
    tweenType = TweenType::Update;
}
// Less-or-equal also accepts a target already passed, as with offset 0.
bool TweenCaseUpdateNextFrame::CheckFrameState() { return resultFrame <= Tween::UpdateFramesCount(); }
int TweenCaseUpdateNextFrame::CurrentFrame() const { return Tween::UpdateFramesCount(); }

TweenCaseFixedUpdateNextFrame::TweenCaseFixedUpdateNextFrame(TweenCallback callback, int framesOffset)
    : TweenCaseNextFrame(std::move(callback), framesOffset) {
    tweenType = TweenType::FixedUpdate;
}
// The offset counts fixed passes here, not rendered frames.
bool TweenCaseFixedUpdateNextFrame::CheckFrameState() { return resultFrame <= Tween::FixedUpdateFramesCount(); }
int TweenCaseFixedUpdateNextFrame::CurrentFrame() const { return Tween::FixedUpdateFramesCount(); }

TweenCaseLateUpdateNextFrame::TweenCaseLateUpdateNextFrame(TweenCallback callback, int framesOffset)
    : TweenCaseNextFrame(std::move(callback), framesOffset) {
    tweenType = TweenType::LateUpdate;
}
bool TweenCaseLateUpdateNextFrame::CheckFrameState() { return resultFrame <= Tween::LateUpdateFramesCount(); }
int TweenCaseLateUpdateNextFrame::CurrentFrame() const { return Tween::LateUpdateFramesCount(); }

}  // namespace Brightwell
