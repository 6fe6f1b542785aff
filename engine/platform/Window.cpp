/*
 * Opens an SDL window with an OpenGL 3.3 context, passes its events on to Input and the loop,
 * paces the frames, and carries the window's place over from one run to the next. Create reads the
 * remembered settings, fits the window to the desktop and makes the context; after that the caller
 * alternates PumpEvents and Present. The rect in windowed_ ties the parts together: TrackGeometry
 * keeps it current while the window isn't fullscreen, SetFullscreen goes back to it, and
 * SaveSettingsWhenQuiet writes it to disk. An offscreen window skips placement, fullscreen, saving
 * and pacing.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopProbe.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/Image.h"

namespace engine::platform {
namespace {

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Frames that present faster than this with vsync on mean the driver ignores vsync.
constexpr double kVsyncProbeMinSeconds = 1.0 / 200.0;
// Presents 6 to 35 are summed, which makes 30 intervals. The first five are left out, among them
// the very first, whose interval counts as 0 because nothing was presented before it.
constexpr int kVsyncProbeFirst = 5, kVsyncProbeLast = 35;

// Counts the successful SDL_InitSubSystem calls that a Window still has to give back. SDL counts
// its subsystems too, so several windows can live at once and the last one gone shuts video down.
int& SdlUsers() {
    static int users = 0;
    return users;
}

// The smallest window a player can drag it down to, unless the display is smaller still.
constexpr glm::ivec2 kMinimumSize{270, 480};
// A size or place is written down once the window has kept it this long.
constexpr uint64_t kSettingsQuietMs = 500;
// How long after opening the window manager's frame is waited for.
constexpr int kFrameWaitFrames = 120;

// One area per display that SDL can describe, with the full bounds standing in where the usable
// ones can't be had. A display that gives neither is left out, so an index into this list need not
// be SDL's display index. When SDL reports an error instead of a count the list is empty, and
// callers must allow for that.
std::vector<ScreenRect> UsableAreas() {
    std::vector<ScreenRect> areas;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
        else if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

ScreenRect CurrentRect(SDL_Window* w) {
    ScreenRect r;
    SDL_GetWindowPosition(w, &r.x, &r.y);
    SDL_GetWindowSize(w, &r.w, &r.h);
    return r;
}

void Apply(SDL_Window* w, const ScreenRect& r) {
    SDL_SetWindowSize(w, r.w, r.h);
    SDL_SetWindowPosition(w, r.x, r.y);
}

std::string Describe(const ScreenRect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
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
    // Counted before the Window exists, because from here on each early return runs ~Window, which
    // gives back one count. The destructor tests the context and window handles, so a half-built
    // window is released correctly.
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

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own multisampled framebuffer; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.offscreen && options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The size and place: what was asked, else what the player left it at, fitted into the
    // usable area of its display.
    WindowSettings remembered;
    if (!options.offscreen && !options.settingsFile.empty()) remembered = WindowSettings::Load(options.settingsFile);
    glm::ivec2 size(options.width, options.height);
    // A size that was asked for replaces just the remembered size; the remembered position still
    // counts below.
    if (!options.sizeGiven && remembered.size) size = *remembered.size;
    // The centring markers stay in place for an offscreen window, or when no display could be
    // read. Otherwise Place gives real coordinates: 540x960 with no remembered position, in a
    // usable area of 1920x1040 at 0,0, opens at 690,40.
    ScreenRect rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    if (!options.offscreen) {
        const std::vector<ScreenRect> areas = UsableAreas();
        if (!areas.empty()) rect = WindowPlacement::Place(size, remembered.position, areas);
    }
    SDL_Window* sw = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.w, rect.h, flags);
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
    // epoxy gives ten times the major version plus the minor, so 31 means 3.1. It asks the current
    // context, hence the MakeCurrent before it.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ".";
        return nullptr;
    }
    // Read back from SDL, since rect may still hold the centring markers, which must not end up in
    // the settings file.
    w->windowed_ = CurrentRect(sw);
    if (!options.offscreen) {
        // The minimum never exceeds the size the window was opened with: on a small display that
        // shrank it to 225x400, the minimum is 225x400 too.
        const glm::ivec2 least = glm::min(kMinimumSize, glm::ivec2(rect.w, rect.h));
        SDL_SetWindowMinimumSize(sw, least.x, least.y);
        // A driver that refuses the swap interval leaves vsync_ false, and Present then uses the
        // frame cap from the first frame.
        w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!options.vsync) SDL_GL_SetSwapInterval(0);
        base::Log::Info("Window placed " + Describe(w->windowed_) +
                        (remembered.size || remembered.position ? " (as the player left it, fitted to the desktop)"
                                                                : " (fitted to the desktop)"));
        // Comes after windowed_ is filled and the window is placed, so leaving fullscreen has a
        // normal rect to go back to.
        if (options.fullscreen || remembered.fullscreen) w->SetFullscreen(true);
    }
    const glm::ivec2 s = w->size();
    // Gives Input a screen size right away, without waiting for a size event to be pumped.
    Input::SetScreenSize(s.x, s.y);
    base::Log::Info(std::string("Window ") + std::to_string(s.x) + "x" + std::to_string(s.y) +
                    " (" + SDL_GetCurrentVideoDriver() + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
    return w;
}

// The order matters: saving asks SDL for the window's fullscreen flag, so it needs the window
// alive, and the context goes before its window. Passing true skips the quiet time, so a move made
// just before closing is kept; with nothing changed, nothing is written.
Window::~Window() {
    if (window_ && !options_.offscreen) SaveSettingsWhenQuiet(true);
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
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test catches it.
    // covering_ stands for the borderless case, which SDL does not count as fullscreen.
    return covering_ || (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    if (options_.offscreen || on == fullscreen()) return;
    SDL_Window* w = Sdl(window_);
    if (on) windowed_ = CurrentRect(w);  // what leaving fullscreen goes back to
    if (DesktopProbe::HasWindowManager(window_)) {
        SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!on) Apply(w, windowed_);
    } else if (on) {
        // Nobody acts on a fullscreen request without a window manager (SDL would only
        // pretend to be fullscreen): the window becomes a borderless one over its display.
        SDL_Rect display;
        // SDL gives a negative index when it can't tell the display; the first one is used then.
        // If the bounds can't be read, the window stays as it is.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) != 0) return;
        // Set before the resize, so that TrackGeometry ignores the events it causes and windowed_
        // keeps the normal rect.
        covering_ = true;
        SDL_SetWindowBordered(w, SDL_FALSE);
        Apply(w, {display.x, display.y, display.w, display.h});
    } else {
        covering_ = false;
        Apply(w, windowed_);
        SDL_SetWindowBordered(w, SDL_TRUE);
    }
    base::Log::Info(on ? "Fullscreen" : "Windowed, " + Describe(windowed_));
    settingsDirty_ = true;
    settingsChangedAt_ = SDL_GetTicks64();
}

void Window::SetIcon(const Image& icon) {
    if (options_.offscreen || icon.width <= 0 || icon.height <= 0) return;
    // The surface borrows the icon's pixels, four bytes each, so a row of 64 pixels is 256 bytes.
    // The pixels must hold height such rows; SDL makes its own copy for the window, so the surface
    // can be freed at once.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(Sdl(window_), surface);
    SDL_FreeSurface(surface);
}

void Window::TrackGeometry(const void* ev) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
    // A fullscreen window's rect must not replace the one to return to.
    if (e.type != SDL_WINDOWEVENT || options_.offscreen || fullscreen()) return;
    if (e.window.event == SDL_WINDOWEVENT_MOVED) {
        windowed_.x = e.window.data1;
        windowed_.y = e.window.data2;
    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        windowed_.w = e.window.data1;
        windowed_.h = e.window.data2;
    } else {
        return;
    }
    settingsDirty_ = true;
    // Each further change restarts the quiet time, so a drag is written once, after it ends.
    settingsChangedAt_ = SDL_GetTicks64();
}

void Window::FitFrame() {
    if (frameFitted_ || options_.offscreen || fullscreen()) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Borders that are all zero count as not known yet, since the frame may still be on its way.
    const bool known = SDL_GetWindowBordersSize(Sdl(window_), &top, &left, &bottom, &right) == 0 &&
                       (top > 0 || left > 0 || bottom > 0 || right > 0);
    // Only calls without a known frame are counted. The 120th gives up for good, about two seconds
    // at 60 frames per second.
    if (!known && ++framesWaited_ < kFrameWaitFrames) return;
    frameFitted_ = true;
    if (!known) return;
    const std::vector<ScreenRect> areas = UsableAreas();
    if (areas.empty()) return;
    const ScreenRect now = CurrentRect(Sdl(window_));
    // Place runs again, now with the frame. In an area that starts at y 0, content at y 0 under a
    // 30-pixel title bar moves down to y 30.
    const ScreenRect fitted = WindowPlacement::Place({now.w, now.h}, glm::ivec2(now.x, now.y), areas,
                                                     FrameBorders{top, left, bottom, right});
    if (fitted == now) return;
    Apply(Sdl(window_), fitted);
    base::Log::Info("Window placed " + Describe(fitted) + " to show its frame");
}

void Window::SaveSettingsWhenQuiet(bool now) {
    if (!settingsDirty_ || options_.settingsFile.empty()) return;
    if (!now && SDL_GetTicks64() - settingsChangedAt_ < kSettingsQuietMs) return;
    WindowSettings s;
    s.position = glm::ivec2(windowed_.x, windowed_.y);
    s.size = glm::ivec2(windowed_.w, windowed_.h);
    s.fullscreen = fullscreen();
    // The flag below is cleared whatever Save returns, so an unwritable file costs one warning per
    // change and not one per frame.
    s.Save(options_.settingsFile);
    settingsDirty_ = false;
}

void Window::SetKeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Window::PumpEvents() {
    // Must come before the events, which belong to the input frame it starts.
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e);
    FitFrame();
    SaveSettingsWhenQuiet(false);
    return !quit_;
}

void Window::UpdateFocus() {
    const bool focused = hasFocus_ && !minimized_;
    // Minimising can bring both a minimise and a focus-lost event; the loop hears of the change
    // once.
    if (focused == focused_) return;
    focused_ = focused;
    // A press that was held when focus went must not stay stuck down.
    if (!focused && Input::GetMouseButton())
        SdlInput::Feed(SdlInput::MouseButton(false, Input::pointerTopLeft()));
    Loop::Get().Focus(focused);
}

void Window::HandleEvent(const void* ev) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
    // Runs before Feed, so the event is judged by the fullscreen state from before any toggle it
    // asks for.
    TrackGeometry(ev);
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
    // Window events go through Feed as well, because a size change there updates Input's screen
    // size.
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
        // 30 intervals totalling 0.06 s average 2 ms, below the 5 ms limit, so vsync is given up;
        // a 144 Hz display averages about 6.9 ms and keeps it.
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
            // Sleeps to about a millisecond before the deadline and spins for the rest, as a sleep
            // may overrun. At a cap of 60 with 6 ms used, 10.67 ms remain: it sleeps 9 and spins
            // the remainder. Waits of 2 ms or less are spun entirely.
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
            while (static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq <
                   period) {
            }
        }
        // Read again after the wait, so the next period starts here and not at the swap.
        lastPresent_ = SDL_GetPerformanceCounter();
        return;
    }
    lastPresent_ = now;
}

}  // namespace engine::platform
