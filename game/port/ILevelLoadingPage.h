#pragma once

#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// The page that covers a level switch, as the level load drives it: the load shows the page,
// waits until it is opaque, and hides it once the new level is up. The HUD's loading page
// (UILoading) is the one; the load finds it among the registered pages.
class ILevelLoadingPage {
public:
    virtual ~ILevelLoadingPage() = default;
    // Called when the panel is opaque, and when it has faded out (before the page closes).
    virtual void SetCallbacks(TweenCallback fadeInCallback, TweenCallback fadeOutCallback) = 0;
};

}  // namespace Brightwell::HarborFalcon
