/*
 * Owns one SDL window and its OpenGL context from creation to teardown, and runs the steps of a
 * frame around them: draining events, clearing, swapping and pacing. Create takes SDL video,
 * window and context in that order and Close gives them back in reverse, so a failure halfway can
 * hand over to Close. With no window open, Clear and Present do nothing and PollEvents just
 * returns the quit flag. Sizes are asked of SDL on each call, so a resize needs no bookkeeping
 * here.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "engine/core/Log.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Create(const std::string& title, int width, int height, bool offscreen, GlProfile profile) {
    // Comes before the size check, so even a call refused for its size leaves no older window
    // open.
    Close();
    if (width <= 0 || height <= 0) {
        Log::ErrorF("Window: invalid size {}x{}", width, height);
        return false;
    }
    quitRequested_ = false;
    offscreen_ = offscreen;
    profile_ = profile;
    const bool es = profile == GlProfile::Es30;
    const char* const wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";

    // SDL runs one video driver per process. If video is already up, the hint below comes too
    // late, so any driver but the offscreen one is refused.
    if (offscreen && SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        if (!current || std::string_view(current) != "offscreen") {
            Log::ErrorF("Window: cannot open an offscreen window: SDL video already runs on '{}'",
                        current ? current : "?");
            return false;
        }
    }
    // The driver hint is read only when video starts (overriding SDL_VIDEODRIVER); reset it
    // afterwards so it does not leak into a later visible window of the same process.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initResult != 0) {
        Log::ErrorF("Window: SDL video could not start: {}", SDL_GetError());
        return false;
    }
    // From here on each failure must go through Close, which uses this flag to balance the one
    // SDL_InitSubSystem above; SDL counts those calls.
    videoInitialised_ = true;

    // Attributes are process-wide and read at creation: values left by an earlier window are
    // dropped first, and the new ones are set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::ErrorF("Window: could not open a {}x{} window: {}", width, height, SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::ErrorF("Window: no {} context: {}", wanted, SDL_GetError());
        Close();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        Log::ErrorF("Window: could not make the OpenGL context current: {}", SDL_GetError());
        Close();
        return false;
    }
    // The version is ten times the major number plus the minor: 3.3 is 33, ES 3.0 is 30. Asking
    // needs a current context.
    const int glVersion = epoxy_gl_version();
    // A driver may answer the other kind of context than asked for: the shaders would not fit it.
    if (GlContextIsEs() != es || glVersion < (es ? 30 : 33)) {
        Log::ErrorF("Window: OpenGL {}{}.{} found, {} needed", GlContextIsEs() ? "ES " : "", glVersion / 10,
                    glVersion % 10, wanted);
        Close();
        return false;
    }

    vsync_ = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (offscreen) SDL_GL_SetSwapInterval(0);
    refreshRate_ = 60;
    SDL_DisplayMode mode;
    // SDL reports 0 for an unknown rate; 60 then stands, which also keeps Present from dividing by
    // zero.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refreshRate_ = mode.refresh_rate;
    lastPresent_ = SDL_GetPerformanceCounter();

    const PixelSize drawable = DrawableSize();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::InfoF("Window: {}x{} ({}x{} pixels), OpenGL {}{}.{} on {}, {} Hz{}", width, height, drawable.width,
               drawable.height, es ? "ES " : "", glVersion / 10, glVersion % 10, renderer ? renderer : "?",
               refreshRate_, vsync_ ? ", vsync" : "");
    return true;
}

// Each part is released only if held and then cleared, so a second call, or one after a partial
// Create, releases nothing twice. The quit flag and the listener are kept.
void Window::Close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
        // The last SDL user in the process releases SDL's own state too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    vsync_ = false;
}

bool Window::PollEvents() {
    if (!window_) return quitRequested_;
    const Uint32 ownId = SDL_GetWindowID(window_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quitRequested_ = true;
        // While other SDL windows are open, closing this one sends no SDL_QUIT, so its own close
        // event counts as well.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == ownId &&
            event.window.event == SDL_WINDOWEVENT_CLOSE)
            quitRequested_ = true;
        if (listener_) listener_(event);
    }
    return quitRequested_;
}

void Window::Clear(const Color& color) {
    if (!window_) return;
    const PixelSize size = DrawableSize();
    glViewport(0, 0, size.width, size.height);
    glClearColor(color.r, color.g, color.b, color.a);
    GlClearDepth(1.0f);
    glClearStencil(0);
    // glClear obeys the write masks: a depth mask left off by earlier drawing would keep the old
    // depth values.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    if (offscreen_) return;
    // Some drivers accept vsync and still return at once (software GL, virtual displays):
    // without this the loop would spin a core at hundreds of frames per second.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const double interval = 1.0 / refreshRate_;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / frequency;
    // At 60 Hz the interval is 16.7 ms; if 5 ms have passed, 11.7 are left and the cast makes it
    // an 11 ms sleep. Where vsync has already blocked, little or nothing remains, and below 2 ms
    // there is no sleep.
    const double remainingMs = (interval - elapsed) * 1000.0;
    if (remainingMs >= 2.0) SDL_Delay(static_cast<Uint32>(remainingMs));
    lastPresent_ = SDL_GetPerformanceCounter();
}

PixelSize Window::DrawableSize() const {
    PixelSize size;
    if (window_) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

PixelSize Window::Size() const {
    PixelSize size;
    if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

}  // namespace engine
