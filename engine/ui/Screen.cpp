/*
 * Keeps the screen's size, density and safe area in one process-wide state shared by the static
 * getters and setters. Reset puts the defaults back and is registered with ProcessState.
 */
#include "engine/ui/Screen.h"

#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    bool hasSafeArea = false;
    Rect safeArea;
};

// The local static is built on first use, so initialisers elsewhere can query the screen at any
// point of start-up.
ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    S().width = width;
    S().height = height;
}

float Screen::Dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) {
    if (dpi > 0) S().dpi = dpi;
}

Rect Screen::SafeArea() {
    const ScreenState& s = S();
    // A set area stays as given when the size changes; the fallback follows the size.
    if (s.hasSafeArea) return s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::SetSafeArea(Rect area) {
    S().hasSafeArea = true;
    S().safeArea = area;
}
void Screen::ClearSafeArea() { S().hasSafeArea = false; }

ScreenOrientation Screen::Orientation() {
    return S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::Reset() { S() = ScreenState{}; }

namespace {
// Exists for its initialiser, which registers Reset during static initialisation.
const bool kStateRegistered = engine::ProcessState::Register("Screen", &Screen::Reset, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
