#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/GlDialect.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// The game's one window with an OpenGL 3.3 core context (GL functions through libepoxy).
// Portrait by default, resizable and high-DPI aware, so the drawable size in pixels can
// differ from the window size: rendering uses DrawableSize(). The offscreen variant uses
// SDL's offscreen video driver (EGL, no display needed) for screenshots and tests. Asked for
// GlProfile::Es30, the context is OpenGL ES 3.0 instead, as on a phone.
class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    using EventListener = std::function<void(const SDL_Event&)>;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current. False, with the reason logged, when
    // SDL video, the window or a GL 3.3 core context (ES 3.0 with Es30) cannot be had;
    // nothing is left open.
    bool Create(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight,
                bool offscreen = false, GlProfile profile = GlProfile::Core33);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    bool IsOffscreen() const { return offscreen_; }
    GlProfile Profile() const { return profile_; }

    // Drains the event queue, handing every event to the listener (input hooks in here).
    // True once the user asked to quit (closed the window); it stays true.
    bool PollEvents();
    bool QuitRequested() const { return quitRequested_; }
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }

    // Clears colour, depth and stencil of the whole drawable.
    void Clear(const Color& color);
    // Shows the frame. Paced to the display: by vsync where the driver blocks on it,
    // otherwise by sleeping out the rest of the refresh interval (never when offscreen).
    void Present();

    PixelSize DrawableSize() const;  // pixels, for the GL viewport
    PixelSize Size() const;          // window coordinates, for pointer input
    int RefreshRate() const { return refreshRate_; }
    bool VSync() const { return vsync_; }
    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInitialised_ = false;
    bool offscreen_ = false;
    GlProfile profile_ = GlProfile::Core33;
    bool vsync_ = false;
    bool quitRequested_ = false;
    int refreshRate_ = 60;
    std::uint64_t lastPresent_ = 0;
    EventListener listener_;
};

}  // namespace engine
