#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

namespace test_support {

// Mesa's software GL leaks a little when SDL unloads it with its last GL window; holding video
// and the GL library for the whole run keeps the leak checker off Mesa's memory. When there is
// no video at all the tests that draw skip. One environment for the whole test program, however
// many of its files include this.
class KeepOffscreenVideo : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
};
[[maybe_unused]] inline ::testing::Environment* const kKeepOffscreenVideo =
    ::testing::AddGlobalTestEnvironment(new KeepOffscreenVideo);

}  // namespace test_support
