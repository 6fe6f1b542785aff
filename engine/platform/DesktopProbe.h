#pragma once
// What the desktop around the game's window can do that SDL does not say.
namespace engine::platform {

class DesktopProbe {
  public:
    // A window manager runs on the window's display: it acts on fullscreen requests and
    // draws the window's frame. On X11 a bare server (a kiosk, a test display) has none,
    // and a fullscreen request there changes nothing but SDL's idea of the window's size.
    // Other video drivers always have one. `sdlWindow` is an SDL_Window*.
    static bool HasWindowManager(void* sdlWindow);
};

}  // namespace engine::platform
