/*
 * Decides whether a window manager runs by looking for the property that one leaves on the X11
 * root window.
 */
#include "engine/platform/DesktopProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::platform {

bool DesktopProbe::HasWindowManager(void* sdlWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL fills in the window info only if the caller has first set the version it was built with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // A window manager that follows the desktop conventions names its check window on the
    // root window.
    Display* display = info.info.x11.display;
    // True looks up the atom without creating it: a name no client has interned cannot be on the
    // root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)sdlWindow;
    return true;
#endif
}

}  // namespace engine::platform
