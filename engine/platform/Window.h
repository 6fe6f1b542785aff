#pragma once
// The desktop window (SDL2) with its OpenGL 3.3 core context, and the event pump that feeds
// engine::Input and the loop's focus events. An offscreen window uses SDL's "offscreen"
// video driver with EGL: no display needed (for `--render` runs and render tests).
//
// A desktop window opens inside the usable area of its display, shrunk to fit with its
// portrait shape kept (WindowPlacement), remembers its size, place and fullscreen between
// runs (WindowSettings, in `settingsFile`), and goes fullscreen and back with F11 or
// Alt+Enter, with a window manager or, covering its display itself, without one.
//
//   std::string error;
//   auto window = platform::Window::Create({}, error);   // portrait 540x960
//   auto renderer = platform::Renderer::Create(*window, error);
//   while (window->PumpEvents()) { ...frame...; renderer->Render(&ui); window->Present(); }
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/WindowPlacement.h"

namespace engine {
struct Image;
}

namespace engine::platform {

struct WindowOptions {
    std::string title = "Brightmill";
    int width = 540;  // window size in screen units (pixels on a normal-DPI display)
    int height = 960;
    bool sizeGiven = false;  // the size was asked for: it wins over the remembered one
    bool offscreen = false;
    bool fullscreen = false;  // start fullscreen (a remembered fullscreen does too)
    // Where the window's size, place and fullscreen are remembered ("" = nowhere).
    std::string settingsFile;
    bool resizable = true;
    bool vsync = true;
    int frameCap = 60;  // frames per second when vsync is off or does not work (0 = none)
    // Samples of the renderer's framebuffer: 0 or 1 = none, -1 = 4 on a GPU and none on a
    // software rasteriser (llvmpipe spends a third of its frame on 4x multisampling).
    int msaa = -1;
};

class Window {
public:
    // Null with a message in `error` when no window or GL 3.3 context can be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the input frame (Input::BeginFrame) and handles every pending event: pointer,
    // wheel and keys to Input, focus changes to Loop::Focus, F11 / Alt+Enter to fullscreen.
    // False once the user asked to quit (the caller then runs Loop::Quit and exits).
    bool PumpEvents();
    // Shows the frame the renderer drew, then waits for the frame cap when vsync is off or
    // found not to work. Offscreen: nothing to show, no waiting.
    void Present();

    glm::ivec2 size() const;          // window size in screen units (what Input reports)
    glm::ivec2 drawableSize() const;  // framebuffer pixels (larger on high-DPI screens)
    bool offscreen() const { return options_.offscreen; }
    bool quitRequested() const { return quit_; }
    bool vsyncActive() const { return vsync_; }
    bool fullscreen() const;
    // Fullscreen on the window's display, and back to the size and place it had before.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // Keeps the screen saver from blanking the screen while the game runs.
    void SetKeepScreenOn(bool on);
    // The picture the desktop shows for the window (its task bar, its switcher).
    void SetIcon(const Image& icon);
    const WindowOptions& options() const { return options_; }

    // For the renderer (opaque here so that no SDL header leaks out).
    void* sdlWindow() const { return window_; }

private:
    Window() = default;
    void HandleEvent(const void* event);
    void UpdateFocus();
    // Records a size or place the window took while not fullscreen.
    void TrackGeometry(const void* event);
    // Once the window manager has put its frame around the window, the frame fits too.
    void FitFrame();
    void SaveSettingsWhenQuiet(bool now);

    WindowOptions options_;
    ScreenRect windowed_;          // content rect when not fullscreen
    bool covering_ = false;        // fullscreen without a window manager: borderless, display-sized
    bool frameFitted_ = false;
    int framesWaited_ = 0;         // for the window manager's frame
    bool settingsDirty_ = false;
    uint64_t settingsChangedAt_ = 0;  // SDL ticks
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool quit_ = false;
    bool vsync_ = false;
    bool hasFocus_ = true;
    bool minimized_ = false;
    bool focused_ = true;  // what the loop was last told
    uint64_t lastPresent_ = 0;
    int presentCount_ = 0;
    double vsyncProbeSeconds_ = 0;
};

}  // namespace engine::platform
