#pragma once

#include <memory>

#include "framework/tween/TweenCase.h"

namespace Brightwell {

// Calls its callback once its loop's pass counter reaches the frame it was started in plus
// framesOffset. A pass raises its counter before it advances cases, so offset 1 started after
// the runner's pass of a frame fires in the next frame; started before it, in that same pass.
class TweenCaseNextFrame : public TweenCase {
public:
    TweenCaseNextFrame(TweenCallback callback, int framesOffset);

    TweenCallback callback;
    int resultFrame = 0;
    int framesOffset = 1;

    std::shared_ptr<TweenCase> StartTween() override;
    bool Validate() override { return true; }
    void Invoke(float) override;
    void DefaultComplete() override;
    virtual bool CheckFrameState() = 0;

protected:
    // The pass counter of the loop this kind runs in.
    virtual int CurrentFrame() const = 0;
};

class TweenCaseUpdateNextFrame final : public TweenCaseNextFrame {
public:
    TweenCaseUpdateNextFrame(TweenCallback callback, int framesOffset);
    bool CheckFrameState() override;

protected:
    int CurrentFrame() const override;
};

class TweenCaseFixedUpdateNextFrame final : public TweenCaseNextFrame {
public:
    TweenCaseFixedUpdateNextFrame(TweenCallback callback, int framesOffset);
    bool CheckFrameState() override;

protected:
    int CurrentFrame() const override;
};

class TweenCaseLateUpdateNextFrame final : public TweenCaseNextFrame {
public:
    TweenCaseLateUpdateNextFrame(TweenCallback callback, int framesOffset);
    bool CheckFrameState() override;

protected:
    int CurrentFrame() const override;
};

}  // namespace Brightwell
