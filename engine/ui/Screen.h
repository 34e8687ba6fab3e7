#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The screen the interface is laid out on: the drawable's size in pixels, its density and the
// part not covered by a notch. The platform layer sets it every frame from the window; tests
// set it directly. Headless runs keep the portrait default of the game window.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 96.0f;

    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Non-positive sizes are refused (the last good size stays).
    static void SetSize(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);
    // The whole screen unless a safe area was set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();
    // Portrait when the screen is at least as tall as it is wide, else landscape (left).
    static ScreenOrientation Orientation();
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScreenOrientation, {engine::ScreenOrientation::Unknown, "Unknown"},
                  {engine::ScreenOrientation::Portrait, "Portrait"},
                  {engine::ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                  {engine::ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
                  {engine::ScreenOrientation::LandscapeRight, "LandscapeRight"},
                  {engine::ScreenOrientation::AutoRotation, "AutoRotation"})
