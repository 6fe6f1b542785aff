#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "base/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"

namespace engine::platform {
namespace {

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Frames that present faster than this with vsync on mean the driver ignores vsync.
constexpr double kVsyncProbeMinSeconds = 1.0 / 200.0;
constexpr int kVsyncProbeFirst = 5, kVsyncProbeLast = 35;

int& SdlUsers() {
    static int users = 0;
    return users;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // Offscreen forces SDL's offscreen driver; a window takes whatever the environment says.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot open a window: ") + SDL_GetError() + ".";
        if (!options.offscreen)
            error +=
                " There seems to be no display here; run with --headless to play without a "
                "window (add --render for screenshots).";
        return nullptr;
    }
    ++SdlUsers();
    std::unique_ptr<Window> w(new Window());
    w->options_ = options;
    // Without a display SDL falls back to a driver that shows nothing; a player would get an
    // invisible game. Only accept that when asked for (offscreen, or SDL_VIDEODRIVER set).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && !std::getenv("SDL_VIDEODRIVER") &&
        (driver == "offscreen" || driver == "dummy")) {
        error =
            "Cannot open a window: no display was found. Run with --headless to play without a "
            "window (add --render for screenshots).";
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own multisampled framebuffer; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.offscreen) {
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* sw = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!sw) {
        error = std::string("Cannot open a window: ") + SDL_GetError() + ".";
        if (!options.offscreen) error += " Run with --headless to play without a window.";
        return nullptr;  // the destructor releases SDL
    }
    w->window_ = sw;
    SDL_GLContext ctx = SDL_GL_CreateContext(sw);
    if (!ctx) {
        error = std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError() + ".";
        return nullptr;
    }
    w->context_ = ctx;
    SDL_GL_MakeCurrent(sw, ctx);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ".";
        return nullptr;
    }
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(sw, 270, 480);
        w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!options.vsync) SDL_GL_SetSwapInterval(0);
    }
    const glm::ivec2 s = w->size();
    Input::SetScreenSize(s.x, s.y);
    base::Log::Info(std::string("Window ") + std::to_string(s.x) + "x" + std::to_string(s.y) +
                    " (" + SDL_GetCurrentVideoDriver() + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(Sdl(window_));
    if (SdlUsers() > 0) {
        --SdlUsers();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return {w, h};
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    if (options_.offscreen || on == fullscreen()) return;
    SDL_SetWindowFullscreen(Sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetKeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Window::PumpEvents() {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e);
    return !quit_;
}

void Window::UpdateFocus() {
    const bool focused = hasFocus_ && !minimized_;
    if (focused == focused_) return;
    focused_ = focused;
    // A press that was held when focus went must not stay stuck down.
    if (!focused && Input::GetMouseButton())
        SdlInput::Feed(SdlInput::MouseButton(false, Input::pointerTopLeft()));
    Loop::Get().Focus(focused);
}

void Window::HandleEvent(const void* ev) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                hasFocus_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                hasFocus_ = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimized_ = false;
                break;
            default:
                break;
        }
        UpdateFocus();
    }
    switch (SdlInput::Feed(e)) {
        case SdlInput::Request::Quit:
            quit_ = true;
            break;
        case SdlInput::Request::ToggleFullscreen:
            ToggleFullscreen();
            break;
        case SdlInput::Request::None:
            break;
    }
}

void Window::Present() {
    if (options_.offscreen) return;
    SDL_GL_SwapWindow(Sdl(window_));
    const uint64_t now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double since = lastPresent_ ? static_cast<double>(now - lastPresent_) / freq : 0.0;
    // Some drivers accept a swap interval and ignore it: measure the first frames and fall
    // back to the frame cap when they come faster than any real display refreshes.
    if (vsync_ && presentCount_ < kVsyncProbeLast) {
        ++presentCount_;
        if (presentCount_ > kVsyncProbeFirst) vsyncProbeSeconds_ += since;
        if (presentCount_ == kVsyncProbeLast &&
            vsyncProbeSeconds_ / (kVsyncProbeLast - kVsyncProbeFirst) < kVsyncProbeMinSeconds) {
            vsync_ = false;
            base::Log::Info("Vsync has no effect here; capping the frame rate instead");
        }
    }
    // A minimised window may swap without waiting for any display: cap it too.
    if ((!vsync_ || minimized_) && options_.frameCap > 0 && lastPresent_) {
        const double period = 1.0 / options_.frameCap;
        if (since < period) {
            const double wait = period - since;
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
            while (static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq <
                   period) {
            }
        }
        lastPresent_ = SDL_GetPerformanceCounter();
        return;
    }
    lastPresent_ = now;
}

}  // namespace engine::platform
