#include "game/tutorials/TutorialCamera.h"

#include <memory>
#include <utility>

#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

namespace {
std::vector<TutorialCamera::FocusRequest> g_requests;
bool g_paused = false;

void Run(const TutorialCamera::Callback& callback) {
    if (callback) callback();
}
}  // namespace

void TutorialCamera::Initialise() {}

void TutorialCamera::Focus(engine::Vector3 position, float freezeTime, Callback onStart, Callback onFocused,
                           Callback onFreezeTimeEnded, Callback onFinished, bool debug) {
    g_requests.push_back({position, freezeTime, debug});
    Run(onStart);
    auto rest = [onFocused = std::move(onFocused), onFreezeTimeEnded = std::move(onFreezeTimeEnded),
                 onFinished = std::move(onFinished)] {
        Run(onFocused);
        Run(onFreezeTimeEnded);
        Run(onFinished);
    };
    // The arrival comes a frame later, as a real focus's does; without a runner there is no
    // frame to wait for.
    if (Tween::Instance())
        Tween::NextFrame(std::move(rest));
    else
        rest();
}

void TutorialCamera::Pause() { g_paused = true; }
void TutorialCamera::Resume() { g_paused = false; }
bool TutorialCamera::IsPaused() { return g_paused; }

const std::vector<TutorialCamera::FocusRequest>& TutorialCamera::Requests() { return g_requests; }

void TutorialCamera::ResetState() {
    g_requests.clear();
    g_paused = false;
}

}  // namespace Brightwell::HarborFalcon
