/*
 * Turns SDL events into calls on the static Input, and builds SDL events from plain positions and
 * key names. Feed passes left-button, motion, wheel, key and size events on to Input, and hands
 * quitting and fullscreen toggling back to the caller as a Request. The builders only return an
 * event and touch no input state, so it takes effect once it is passed to Feed. Key("a", true, 0)
 * fed this way reaches Input as "A", the name SDL gives that key code.
 */
#include "engine/platform/SdlInput.h"

#include <cctype>
#include <cmath>

#include "engine/input/Input.h"

namespace engine::platform {
namespace {

glm::vec2 At(Sint32 x, Sint32 y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

Sint32 Pixel(float v) {
    return static_cast<Sint32>(std::lround(v));
}

bool IsFullscreenKey(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // Either the layout's key code or the physical position is enough, so a remapped Enter still
    // counts.
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER ||
                       key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return key.sym == SDLK_F11 || key.scancode == SDL_SCANCODE_F11 || (alt && enter);
}

// The key code SDL's default keymap gives a scan code. SDL's own keymap is filled only once
// its video subsystem runs; without it, the keys whose codes are characters are named here
// and the rest carry their scan code, which SDL names the same way.
SDL_Keycode DefaultKeycode(SDL_Scancode code) {
    if (const SDL_Keycode mapped = SDL_GetKeyFromScancode(code); mapped != SDLK_UNKNOWN)
        return mapped;
    switch (code) {
        case SDL_SCANCODE_RETURN: return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB: return SDLK_TAB;
        case SDL_SCANCODE_SPACE: return SDLK_SPACE;
        case SDL_SCANCODE_DELETE: return SDLK_DELETE;
        // Sets SDL's scan code bit: F11, scan code 68, becomes 0x40000044, which equals SDLK_F11.
        default: return SDL_SCANCODE_TO_KEYCODE(code);
    }
}

}  // namespace

SdlInput::Request SdlInput::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_WINDOWEVENT:
            // SDL sends this for size changes made by the program as well as by the user;
            // SDL_WINDOWEVENT_RESIZED would miss the former.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Input::SetScreenSize(e.window.data1, e.window.data2);
            return Request::None;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(At(e.button.x, e.button.y));
            return Request::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(At(e.button.x, e.button.y));
            return Request::None;
        case SDL_MOUSEMOTION:
            Input::PointerMove(At(e.motion.x, e.motion.y));
            return Request::None;
        case SDL_MOUSEWHEEL: {
            float dy = e.wheel.preciseY;
            // Flipped scrolling arrives with its sign reversed, so a reported -1 becomes 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            Input::Wheel(dy);
            return Request::None;
        }
        case SDL_KEYDOWN:
            // Dropping auto-repeat keeps a held F11 from toggling fullscreen over and over.
            if (e.key.repeat) return Request::None;
            Input::KeyDown(SDL_GetKeyName(e.key.keysym.sym));
            // Input has already seen the key by now, so a fullscreen shortcut also counts as an
            // ordinary key press.
            return IsFullscreenKey(e.key.keysym) ? Request::ToggleFullscreen : Request::None;
        case SDL_KEYUP:
            Input::KeyUp(SDL_GetKeyName(e.key.keysym.sym));
            return Request::None;
        default:
            return Request::None;
    }
}

SDL_Event SdlInput::MouseButton(bool down, glm::vec2 p) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = Pixel(p.x);
    e.button.y = Pixel(p.y);
    return e;
}

SDL_Event SdlInput::MouseMotion(glm::vec2 p, glm::vec2 previous) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = Pixel(p.x);
    e.motion.y = Pixel(p.y);
    // Subtracting rounded positions keeps the steps in line with x: 10.4 to 10.6 gives 11 - 10 =
    // 1.
    e.motion.xrel = e.motion.x - Pixel(previous.x);
    e.motion.yrel = e.motion.y - Pixel(previous.y);
    return e;
}

std::optional<SDL_Event> SdlInput::Key(const std::string& name, bool down, Uint16 mod) {
    SDL_Keysym key{};
    key.scancode = SDL_GetScancodeFromName(name.c_str());
    // Longer and empty names give 0 and so take the scan code path, as does a single space (0x20).
    const unsigned char c = name.size() == 1 ? static_cast<unsigned char>(name[0]) : 0;
    if (c >= 0x21 && c < 0x7F) {
        // A printable character is its own key code, lower case as a keyboard sends it.
        key.sym = std::tolower(c);
    } else {
        // Only this path can fail; a character such as "?" makes an event even when no scan code
        // bears its name.
        if (key.scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
        key.sym = DefaultKeycode(key.scancode);
    }
    key.mod = mod;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym = key;
    return e;
}

}  // namespace engine::platform
